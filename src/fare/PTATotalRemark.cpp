/*
 * Joins the summed fare, equivalent fare and taxes of MCOInfo into one remark and stores it in two
 * places, so it must run after those sums are complete.
 */
#include "fare/PTATotalRemark.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "records/MCOInfo.h"
#include "records/PNRInfo.h"
#include "records/PTAProposals.h"

QString composePTATotalRemark(const MCOInfo& mco)
{
    QString remark = mco.strFare;
    if (!mco.strEquivalentFare.isEmpty())
        remark += QStringLiteral("/EQUIV ") + mco.strEquivalentFare;
    if (!mco.strTaxList.isEmpty()) {
        // Copied because replace changes the string it is called on.
        QString taxes = mco.strTaxList;
        remark += QStringLiteral("/TAX ") + taxes.replace(QLatin1Char(';'), QStringLiteral(", "));
    }
    return remark;
}

void BuildPTATotalRemark(RunContext& run)
{
    directTrap(*run.scriptUI, Err::PTATotalRemark, [&] {
        run.pnrInfo->strRMPTATotal = composePTATotalRemark(*run.mcoInfo);
        run.ptaProposals.strPTATotal = run.pnrInfo->strRMPTATotal;
    });
}
