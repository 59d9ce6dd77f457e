#include "dialog/SentTexts.h"

#include "context/RunContext.h"
#include "dialog/FieldVerification.h"
#include "dialog/FrmPTA.h"
#include "host/transactions/RMStringSplitter.h"
#include "host/transactions/TransFM.h"
#include "link/EntryLimits.h"
#include "link/TransactionKeys.h"
#include "records/MCOInfo.h"
#include "records/PNRInfo.h"
#include "update/EnterPNRElements.h"
#include "update/NewElements.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The longest host date an option element carries: DDMMMYY.
constexpr int kLongestHostDate = 7;

const QString kPWCTPrefix = QStringLiteral("PWCT ");

// What is left of the host's entry for the text of an element whose entry, with the
// text empty, is `rest`. Each element goes out followed by ";".
int entryRoom(qsizetype rest)
{
    return EntryLimits::kEntry - static_cast<int>(rest) - 1;
}

// A remark longer than one element is cut into several, which go out together in one
// host entry so that the host takes the whole remark or none of it; `rest` is the
// remark's text around the agent's.
int splitRemarkRoom(RunContext& run, const QString& rest)
{
    const qsizetype associations = CreateRMElement(run, rest).size() - QStringLiteral("RM").size() - rest.size();
    const qsizetype longest =
        RMStringSplitter::longestTextWithin(entryRoom(0), associations, rest.startsWith(QLatin1Char('*')));
    return static_cast<int>(longest - rest.size());
}

int ptaTotalRoom(RunContext& run)
{
    return splitRemarkRoom(run, PTATotalRemarkText(run, QString()));
}

bool bookingHoldsPWCT(RunContext& run)
{
    return !run.pnrInfo->strRMPWCTNumber.isEmpty();
}

// The booking's own PWCT remark is changed in place, in one element that is never cut;
// a new one is a remark like any other.
int pwctRoom(RunContext& run)
{
    if (bookingHoldsPWCT(run))
        return EntryLimits::kRemarkText - static_cast<int>(kPWCTPrefix.size());
    return splitRemarkRoom(run, kPWCTPrefix);
}

int queueRoom()
{
    // QE/office/queue, alone, with no ";" after it; the verification lets only an
    // office of its one length through.
    return EntryLimits::kEntry - static_cast<int>(QStringLiteral("QE//").size()) - kOfficeIDLength;
}

// A new FM element for the whole MCO carries the most besides the commission.
int commissionRoom(RunContext& run)
{
    ParamList input;
    input.Add(TransactionKeys::strKeyPasID, kAdultType);
    input.Add(TransactionKeys::strKeyText, QString());
    input.Add(TransactionKeys::strKeyPasAsso, run.mcoInfo->strPasAsso);
    input.Add(TransactionKeys::strKeySegAsso, run.mcoInfo->strSegAsso);
    return entryRoom(TransFM().BuildEntry(input).size());
}

int opTextRoom()
{
    return entryRoom(QStringLiteral("OP/").size() + kLongestHostDate);
}

SentText line(QLineEdit* field, const char* name, std::optional<int> room = std::nullopt)
{
    return SentText{field, QString::fromLatin1(name), field->text(), room};
}

} // namespace

std::vector<SentText> textsThisOKSends(RunContext& run)
{
    FrmPTA& form = ptaForm(run);
    std::vector<SentText> texts;
    // The PTA total remark always goes in.
    texts.push_back({form.txtPTA, QStringLiteral("PTA Total"), form.txtPTA->toPlainText(), ptaTotalRoom(run), true});
    // The PWCT remark is created, or changed when its text is no longer the booking's
    // own; left as it is, it is not sent.
    SentText pwct = line(form.txtPWCT, "PWCT", pwctRoom(run));
    pwct.maySplit = !bookingHoldsPWCT(run);
    if (!bookingHoldsPWCT(run) || pwct.text.trimmed() != run.pnrInfo->strRMPWCTAction)
        texts.push_back(pwct);
    // An office goes into the TK element, the queue placement and the acknowledgement
    // remark; without one there is no queue placement either.
    if (!form.txtQueueingOfficeID->text().trimmed().isEmpty()) {
        texts.push_back(line(form.txtQueueingOfficeID, "Office ID"));
        texts.push_back(line(form.txtQueueCat, "Number/Category", queueRoom()));
    }
    // The document, the agent's own numbers and the commission go into the FO, FV, FM
    // and FP elements of every PTA.
    texts.push_back(line(form.txtAirlinePrefix, "MCO Number"));
    texts.push_back(line(form.txtMCONumber, "MCO Number"));
    texts.push_back(line(form.txtCarrier, "Airline"));
    texts.push_back(line(form.txtCityCode, "City Code"));
    texts.push_back(line(form.txtCommission, "Commission", commissionRoom(run)));
    texts.push_back(line(form.txtIATANumber, "IATA Number"));
    texts.push_back(line(form.txtFormOfPayment, "Form of Payment"));
    // The back-office remark goes in whenever it holds something, whatever the BT box says.
    if (!form.txtRMBORInfo->text().trimmed().isEmpty())
        texts.push_back(line(form.txtRMBORInfo, "RM* Info"));
    // The OP text only with the follow-up element; a box start-up switched off for this
    // booking is unchecked.
    if (form.chkOP->isChecked())
        texts.push_back(line(form.txtOPText, "OP Text", opTextRoom()));
    return texts;
}

std::vector<FieldRoom> hostRooms(RunContext& run)
{
    FrmPTA& form = ptaForm(run);
    return {{form.txtPTA, ptaTotalRoom(run)},
            {form.txtPWCT, pwctRoom(run)},
            {form.txtQueueCat, queueRoom()},
            {form.txtCommission, commissionRoom(run)},
            {form.txtOPText, opTextRoom()}};
}
