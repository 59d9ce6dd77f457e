#include "tst/ReadTSTDisplay.h"
#include "tst/ReadTSTData.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "fare/AmountArithmetic.h"
#include "fare/DecimalSwap.h"
#include "fare/FareTotals.h"
#include "fare/NumberForms.h"
#include "pnr/NameFareInfo.h"
#include "records/MCOInfo.h"
#include "records/Settings.h"
#include "records/TSTCollection.h"
#include "records/TSTTotals.h"

namespace {

double amountOf(const QString& prefixed)
{
    return NumberForms::leadingNumberValue(QStringView(prefixed).mid(3));
}

// The first TST's total is kept apart from the sum of the later ones, so the amount can
// be split between two forms of payment. The sum goes to the host: "." as decimal point.
void splitTotalFare(RunContext& run)
{
    TSTTotals& totals = *run.tstTotals;
    if (totals.strTotalFareFirstTST.isEmpty()) {
        totals.strTotalFareFirstTST = totals.strTotalFare;
        return;
    }
    const double sum = amountOf(totals.strTotalFareLastTSTs) + amountOf(totals.strTotalFare);
    totals.strTotalFareLastTSTs =
        run.mcoInfo->strCurrency + symbolToHostPoint(NumberForms::plainNumberText(sum), run.settings->strSymbol);
}

} // namespace

void ReadTSTDisplay(RunContext& run, const QString& display)
{
    checkingTrap(*run.scriptUI, Err::ReadTQT, [&] {
        TSTInfo tst;
        ReadTSTData(run, display, tst);
        ReadNameInfo(run, tst);
        ReadFareInfo(run, tst);
        if (tst.intNoNames > 1)
            MultiplyTSTTotals(run, tst);
        splitTotalFare(run);
        AddTSTValues(run);
        const QString number = tst.strTSTNum;
        run.tstCollection().add(std::move(tst), number);
    });
}
