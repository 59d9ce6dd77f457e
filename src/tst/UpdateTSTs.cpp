/*
 * Sends one update entry to the host for each TST in the run's collection that has a number. The
 * record and the run's general fields go into a parameter list, the builder makes the entry text
 * from it, and the parsed answer shows whether the host took it. A refusal ends the loop, so the
 * TSTs before it have been updated and those after it have not.
 */
#include "tst/UpdateTSTs.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "context/UpdateStatus.h"
#include "host/HostSession.h"
#include "host/ScriptUtil.h"
#include "host/transactions/TransTQT.h"
#include "host/transactions/TransTSTUpdate.h"
#include "link/TransactionKeys.h"
#include "records/TSTCollection.h"
#include "records/TSTGeneral.h"
#include "records/TSTInfo.h"

#include <algorithm>

namespace {

// Up to this length an entry goes through the plain send.
constexpr qsizetype kPlainEntryLimit = 75;

// The taxes from "SEK120YQ;SEK55SE;", up to the first empty one; a TST without taxes
// sends one empty entry.
QStringList taxArray(const QString& taxList)
{
    QStringList taxes;
    // Fields count from 1. The closing ";" leaves an empty third field in the example above, which
    // ends the loop; after trimming, a field of blanks ends it too.
    for (qint16 n = 1;; ++n) {
        const QString tax = ScriptUtil::Field(taxList, n, QStringLiteral(";")).trimmed();
        if (tax.isEmpty())
            break;
        taxes.append(tax);
    }
    return taxes.isEmpty() ? QStringList{QString()} : taxes;
}

QString updateEntry(RunContext& run, TSTInfo& tst)
{
    // The default is written into the record itself and stays there after the entry is sent.
    if (tst.strFareIndicator.isEmpty())
        tst.strFareIndicator = QStringLiteral("F");
    const TSTGeneral& general = *run.tstGeneral;
    ParamList input;
    input.Add(TransactionKeys::strKeyTSTNum, tst.strTSTNum);
    input.Add(TransactionKeys::strKeyFare, tst.strFare);
    input.Add(TransactionKeys::strKeyFareIndicator, tst.strFareIndicator);
    input.Add(TransactionKeys::strKeyEquivFare, tst.strEquivalentFare);
    input.Add(TransactionKeys::strKeyTaxArray, taxArray(tst.strTaxList));
    input.Add(TransactionKeys::blnKeyPTA, true);
    // The run's own not-valid-after date is never sent; below it only decides whether the validity
    // part is added.
    input.Add(TransactionKeys::strKeyNotValidAfter, general.strFirstTravelDate);
    const TransTSTUpdate builder;
    QString entry = builder.EntryHead(input) + QLatin1Char('/') + builder.EntryBody(input);
    if (!tst.strXFTax.isEmpty())
        entry += QStringLiteral("/C+PD XF ") + tst.strXFTax;
    // Without a first travel date (open segments only) there is no date to set, and
    // the host refuses an empty one.
    if (!general.strNotValidAfterDate.isEmpty() && !general.strFirstTravelDate.isEmpty())
        entry += QLatin1Char('/') + builder.EntryValidity(input);
    return entry;
}

} // namespace

void UpdateTSTs(RunContext& run)
{
    checkingTrap(*run.scriptUI, Err::UpdateTST, [&] {
        run.updateStatus().showBusy();
        // Counts with the same test as the loop, so the steps end at the total: three TSTs, one
        // without a number, show "1 of 2" and "2 of 2".
        const auto updated = std::count_if(run.tstCollection().begin(), run.tstCollection().end(),
                                           [](const TSTInfo& tst) { return !tst.strTSTNum.isEmpty(); });
        qsizetype place = 0;
        for (TSTInfo& tst : run.tstCollection()) {
            if (tst.strTSTNum.isEmpty())
                continue;
            run.updateStatus().showStep(QStringLiteral("Updating the TSTs (%1 of %2)...").arg(++place).arg(updated));
            // An entry of exactly 75 characters still takes the plain send; one of 76 goes through
            // SendEntryEx.
            const QString entry = updateEntry(run, tst);
            const QString response = entry.size() > kPlainEntryLimit ? run.hostSession->SendEntryEx(entry)
                                                                     : run.hostSession->SendEntry(entry);
            // Either flag counts as success: the answer may show a single TST or the TST list.
            const ParamList result = TransTQT().ParseResponse(response);
            if (!ScriptUtil::ItemToFlag(result.Item(TransactionKeys::blnKeyTST))
                && !ScriptUtil::ItemToFlag(result.Item(TransactionKeys::blnKeyTSTList)))
                raiseScriptError(*run.scriptUI, Err::UpdateTST.rejected());
        }
    });
}
