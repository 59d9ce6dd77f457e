/*
 * Asks the host for the booking's TSTs and has the right ones read into the run's records.
 * ListTSTs branches on the parsed answer: a single TST is read from the display already received,
 * a list of several goes through the selection dialog, and an answer that is neither raises a
 * script error. Chosen TSTs are displayed again by number, one at a time, and passed to
 * ReadTSTDisplay. deriveTripFields comes last because it works on the records as the reads leave
 * them.
 */
#include "tst/ListTSTs.h"

#include "context/FrmWorking.h"
#include "context/ModalDialog.h"
#include "context/RunContext.h"
#include "context/Traps.h"
#include "fare/FareTotals.h"
#include "fare/NumberForms.h"
#include "host/HostSession.h"
#include "host/ScriptUtil.h"
#include "host/transactions/TransTQT.h"
#include "link/TransactionKeys.h"
#include "records/MCOInfo.h"
#include "records/PNRInfo.h"
#include "records/TSTGeneral.h"
#include "tst/FrmSelectTST.h"
#include "tst/ReadTSTDisplay.h"

#include <stdexcept>

namespace {

// One parsed answer of the host. The raw display is kept beside the parsed values so that a single
// TST can be read without asking again.
struct TSTListing {
    bool single = false;
    bool list = false;
    qint16 count = 0;
    TSTRows rows;
    QString display;
};

qint16 countOf(const QString& text)
{
    bool isNumber = false;
    // Blanks around the number are allowed; an empty text, "2A" or a number above 32767 throws.
    const qint16 count = text.trimmed().toShort(&isNumber);
    if (!isNumber)
        throw std::invalid_argument("the TST count is not a whole number");
    return count;
}

TSTListing askForTSTs(RunContext& run)
{
    const TransTQT tqt;
    TSTListing listing;
    listing.display = run.hostSession->SendDisplayEntry(tqt.BuildEntry(ParamList()));
    const ParamList result = tqt.ParseResponse(listing.display);
    listing.single = ScriptUtil::ItemToFlag(result.Item(TransactionKeys::blnKeyTST));
    listing.list = ScriptUtil::ItemToFlag(result.Item(TransactionKeys::blnKeyTSTList));
    listing.count = countOf(ScriptUtil::ItemToText(result.Item(TransactionKeys::intKeyNoOfTST)));
    const auto column = [&](const QString& key) { return ScriptUtil::ItemToArray(result.Item(key)); };
    const QStringList segments = column(TransactionKeys::strKeyTSTSegmentItems);
    const QStringList numbers = column(TransactionKeys::strKeyTSTNumArrayItems);
    const QStringList passengers = column(TransactionKeys::strKeyPersonNbrArrayItems);
    const QStringList payments = column(TransactionKeys::strKeyFOPArrayItems);
    // Entry 0 is not used; the segments say how many rows there are.
    for (qsizetype i = 1; i < segments.size(); ++i) {
        // Entry 1 becomes row 0. A column shorter than the segments gives empty texts through
        // value(), which keeps the four lists equally long; SelectTSTs and readChosenTSTs index
        // them side by side and rely on that.
        listing.rows.segments.append(segments.at(i));
        listing.rows.numbers.append(numbers.value(i));
        listing.rows.passengers.append(passengers.value(i));
        listing.rows.formsOfPayment.append(payments.value(i));
    }
    return listing;
}

QString displayTST(RunContext& run, const QString& number)
{
    ParamList input;
    input.Add(TransactionKeys::strKeyTSTNum, number);
    return run.hostSession->SendDisplayEntry(TransTQT().BuildEntry(input));
}

// Reads the chosen TSTs in list order, those of the first chosen segment only.
void readChosenTSTs(RunContext& run, const TSTRows& rows)
{
    MCOInfo& mco = *run.mcoInfo;
    for (qsizetype i = 0; i < rows.numbers.size(); ++i) {
        if (!run.arrSelectedTSTs.contains(rows.numbers.at(i)))
            continue;
        const QString& segment = rows.segments.at(i);
        // An empty strSegAsso means that no segment has been settled yet, so a row without one
        // cannot take part.
        if (segment.isEmpty())
            continue;
        // The first chosen segment becomes the one that later rows must equal; a value already
        // here when the loop starts takes that role instead.
        if (mco.strSegAsso.isEmpty())
            mco.strSegAsso = segment;
        if (segment != mco.strSegAsso)
            continue;
        run.tstGeneral->strSegAsso = segment;
        ReadTSTDisplay(run, displayTST(run, rows.numbers.at(i)));
    }
}

void deriveTripFields(RunContext& run)
{
    MCOInfo& mco = *run.mcoInfo;
    const TSTGeneral& general = *run.tstGeneral;
    // Gives, for example, "XX123 12MAY NCE PAR"; an empty part still leaves its blank.
    mco.strFlightInfo = general.strFirstFlightNo + QLatin1Char(' ') + general.strFirstTravelDate + QLatin1Char(' ')
                        + run.pnrInfo->strOrigin + QLatin1Char(' ') + run.pnrInfo->strDestination;
    // A code already set is kept; otherwise "XX123" gives "XX".
    if (mco.strAirlineCode.isEmpty())
        mco.strAirlineCode = general.strFirstFlightNo.left(2);
    mco.strPasAsso = ScriptUtil::FormatAssociation(mco.strPasAsso);
    // An association such as "2+3" is dropped while "2" stays. This has to wait until the reads
    // are over, as readChosenTSTs compares rows with this field.
    if (mco.strSegAsso.contains(QLatin1Char('+')))
        mco.strSegAsso.clear();
    // The number is looked for after the first three characters: "EUR0.00" counts as zero, and the
    // total is then calculated, but only for a reissue.
    if (NumberForms::leadingNumberValue(QStringView(mco.strTotalFare).mid(3)) == 0 && mco.blnReissue)
        CalcTotalFare(run);
}

} // namespace

void ListTSTs(RunContext& run)
{
    checkingTrap(*run.scriptUI, Err::VerifyTQT, [&] {
        // Cleared before anything is read, so that values from earlier do not outlast this call.
        run.mcoInfo->blnInf = false;
        run.pnrInfo->blnFVExists = false;
        run.pnrInfo->blnFMExists = false;
        // The answer to this entry is not used here; the listing comes from the display entry that
        // follows.
        run.hostSession->SendEntry(TransTQT().TQTEntry());
        TSTListing listing = askForTSTs(run);
        if (listing.list && listing.count == 1) {
            if (listing.rows.numbers.isEmpty())
                throw std::invalid_argument("the TST list of one shows no row");
            // A list of one needs no choice: its TST is displayed by number and then handled as a
            // single one, without the dialog.
            listing.display = displayTST(run, listing.rows.numbers.first());
            listing.single = true;
            listing.list = false;
            listing.count = 1;
        }
        if (listing.list) {
            run.mcoInfo->blnMultTST = true;
            if (listing.count > 1) {
                FrmSelectTST dialog(run);
                SelectTSTs(run, dialog, listing.rows);
                run.arrSelectedTSTs = dialog.getStrArraySelectedTSTs();
                readChosenTSTs(run, listing.rows);
            }
        } else if (listing.single) {
            run.mcoInfo->blnMultTST = false;
            ReadTSTDisplay(run, listing.display);
        } else {
            raiseScriptError(*run.scriptUI, Err::NoActiveTST);
        }
        deriveTripFields(run);
    });
}

void SelectTSTs(RunContext& run, FrmSelectTST& dialog, const TSTRows& rows)
{
    directTrap(*run.scriptUI, Err::SelectTST, [&] {
        // Rows go in first: a value too long for its column throws here, while the working window
        // is still up.
        for (qsizetype i = 0; i < rows.numbers.size(); ++i)
            dialog.addTSTtoList(rows.numbers.at(i), rows.segments.at(i), rows.passengers.at(i),
                                rows.formsOfPayment.at(i));
        // The working window is destroyed before the dialog opens and a new one is made after OK,
        // so a pointer to the old one must not be kept across this call.
        run.frmWorking.reset();
        run.tell(QStringLiteral("TST selection shown with TSTs %1").arg(rows.numbers.join(QLatin1Char(','))));
        execModal(run, dialog);
        if (!dialog.blnOK()) {
            run.tell(QStringLiteral("TST selection cancelled"));
            run.endsBecause(QStringLiteral("the agent cancelled the TST selection"));
            run.endProgramNow();
        }
        run.tell(QStringLiteral("TST selection: TSTs %1 chosen").arg(dialog.getStrSelectedTSTs()));
        run.frmWorking = std::make_unique<FrmWorking>();
        run.frmWorking->showWorking();
    });
}
