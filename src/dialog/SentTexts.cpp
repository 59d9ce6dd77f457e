#include "dialog/SentTexts.h"

#include "context/RunContext.h"
#include "dialog/FieldVerification.h"
#include "dialog/FrmPTA.h"
#include "host/transactions/RMStringSplitter.h"
#include "host/transactions/TransFM.h"
#include "host/transactions/TransFO.h"
#include "host/transactions/TransFP.h"
#include "link/EntryLimits.h"
#include "link/TransactionKeys.h"
#include "records/MCOInfo.h"
#include "records/PNRInfo.h"
#include "records/TSTCollection.h"
#include "records/TSTInfo.h"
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

// The passenger association of the FP, FV and FM elements: the MCO's, its infant's or a
// TST's; the longest leaves the text the least room.
QString longestPassengerAssociation(RunContext& run)
{
    QString longest = run.mcoInfo->strPasAsso;
    const auto keepLonger = [&](const QString& association) {
        if (association.size() > longest.size())
            longest = association;
    };
    keepLonger(run.mcoInfo->strINFPasAsso);
    for (const TSTInfo& tst : run.tstCollection())
        keepLonger(tst.strPasAsso);
    return longest;
}

// An FP, FV or FM element's entry with its text empty, with the passenger type and the
// association that carry the most.
ParamList typedElementWithoutText(RunContext& run)
{
    ParamList input;
    input.Add(TransactionKeys::strKeyPasID, kAdultType);
    input.Add(TransactionKeys::strKeyText, QString());
    input.Add(TransactionKeys::strKeyPasAsso, longestPassengerAssociation(run));
    input.Add(TransactionKeys::strKeySegAsso, run.mcoInfo->strSegAsso);
    return input;
}

int commissionRoom(RunContext& run)
{
    return entryRoom(TransFM().BuildEntry(typedElementWithoutText(run)).size());
}

// The FP element carries the PTA's mark in front of the form of payment, and an LH
// office's behind it; the office may still change before OK.
int formOfPaymentRoom(RunContext& run)
{
    ParamList input = typedElementWithoutText(run);
    input.Add(TransactionKeys::blnKeyPTA, true);
    input.Add(TransactionKeys::blnKeyLH, true);
    return entryRoom(TransFP().BuildEntry(input).size());
}

// The document number goes into the FO element whole: prefix, "-" and serial number,
// beside the agent's city code and IATA number at the lengths the verification allows.
int documentNumberRoom(RunContext& run)
{
    ParamList input;
    input.Add(TransactionKeys::strKeyPasID, kAdultType);
    input.Add(TransactionKeys::strKeyMPDNumber, QStringLiteral("-"));
    input.Add(TransactionKeys::strKeyIATANumber, QString(kIATANumberLength, QLatin1Char('0')));
    input.Add(TransactionKeys::strKeyCity, QString(kCityCodeLength, QLatin1Char('A')));
    input.Add(TransactionKeys::strKeyPasAsso, longestPassengerAssociation(run));
    input.Add(TransactionKeys::strKeySegAsso, run.mcoInfo->strSegAsso);
    return entryRoom(TransFO().BuildEntry(input).size());
}

int opTextRoom()
{
    return entryRoom(QStringLiteral("OP/").size() + kLongestHostDate);
}

// The back-office information goes in as one back-office remark: "*" and the text.
constexpr int kRMBORInfoRoom = EntryLimits::kRemarkText - 1;

SentText line(QLineEdit* field, const char* name, int room)
{
    return SentText{field, QString::fromLatin1(name), field->text(), room};
}

SentText typedUpTo(SentText text)
{
    text.roomLimitsTyping = true;
    return text;
}

// A text the dialog may send, and whether this OK sends it.
struct Candidate {
    SentText text;
    bool sentNow;
};

std::vector<Candidate> candidates(RunContext& run)
{
    FrmPTA& form = ptaForm(run);
    std::vector<Candidate> texts;
    // The PTA total remark always goes in.
    texts.push_back(
        {typedUpTo({form.txtPTA, QStringLiteral("PTA Total"), form.txtPTA->toPlainText(), ptaTotalRoom(run), true}),
         true});
    // The PWCT remark is created, or changed when its text is no longer the booking's
    // own; left as it is, it is not sent.
    SentText pwct = typedUpTo(line(form.txtPWCT, "PWCT", pwctRoom(run)));
    pwct.maySplit = !bookingHoldsPWCT(run);
    texts.push_back({pwct, !bookingHoldsPWCT(run) || pwct.text.trimmed() != run.pnrInfo->strRMPWCTAction});
    // An office goes into the TK element, the queue placement and the acknowledgement
    // remark; without one there is no queue placement either.
    const bool office = !form.txtQueueingOfficeID->text().trimmed().isEmpty();
    texts.push_back({line(form.txtQueueingOfficeID, "Office ID", kOfficeIDLength), office});
    texts.push_back({typedUpTo(line(form.txtQueueCat, "Number/Category", queueRoom())), office});
    // The document, the agent's own numbers and the commission go into the FO, FV, FM
    // and FP elements of every PTA.
    const int documentNumber = documentNumberRoom(run);
    texts.push_back(
        {line(form.txtAirlinePrefix, "MCO Number", documentNumber - static_cast<int>(form.txtMCONumber->text().size())),
         true});
    texts.push_back(
        {line(form.txtMCONumber, "MCO Number", documentNumber - static_cast<int>(form.txtAirlinePrefix->text().size())),
         true});
    texts.push_back({line(form.txtCarrier, "Airline", kAirlineCodeLength), true});
    texts.push_back({line(form.txtCityCode, "City Code", kCityCodeLength), true});
    texts.push_back({typedUpTo(line(form.txtCommission, "Commission", commissionRoom(run))), true});
    texts.push_back({line(form.txtIATANumber, "IATA Number", kIATANumberLength), true});
    // Typed by the agent when neither the MCO segment nor a chosen TST names one.
    texts.push_back({typedUpTo(line(form.txtFormOfPayment, "Form of Payment", formOfPaymentRoom(run))), true});
    // The back-office remark goes in whenever it holds something, whatever the BT box says.
    texts.push_back(
        {line(form.txtRMBORInfo, "RM* Info", kRMBORInfoRoom), !form.txtRMBORInfo->text().trimmed().isEmpty()});
    // The OP text only with the follow-up element; a box start-up switched off for this
    // booking is unchecked.
    texts.push_back({typedUpTo(line(form.txtOPText, "OP Text", opTextRoom())), form.chkOP->isChecked()});
    return texts;
}

std::vector<SentText> textsOf(RunContext& run, bool sentNowOnly)
{
    std::vector<SentText> texts;
    for (const Candidate& candidate : candidates(run))
        if (candidate.sentNow || !sentNowOnly)
            texts.push_back(candidate.text);
    return texts;
}

} // namespace

std::vector<SentText> textsTheDialogMaySend(RunContext& run)
{
    return textsOf(run, false);
}

std::vector<SentText> textsThisOKSends(RunContext& run)
{
    return textsOf(run, true);
}

std::vector<FieldRoom> hostRooms(RunContext& run)
{
    std::vector<FieldRoom> rooms;
    for (const SentText& text : textsTheDialogMaySend(run))
        if (text.roomLimitsTyping)
            rooms.push_back({text.field, text.room});
    return rooms;
}
