#include "fare/PTATotalRemark.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "dialog/FrmPTA.h"
#include "records/MCOInfo.h"
#include "records/PNRInfo.h"

#include <QPlainTextEdit>

#include <stdexcept>

QString composePTATotalRemark(const MCOInfo& mco)
{
    QString remark = mco.strFare;
    if (!mco.strEquivalentFare.isEmpty())
        remark += QStringLiteral("/EQUIV ") + mco.strEquivalentFare;
    if (!mco.strTaxList.isEmpty()) {
        QString taxes = mco.strTaxList;
        remark += QStringLiteral("/TAX ") + taxes.replace(QLatin1Char(';'), QStringLiteral(", "));
    }
    return remark;
}

void BuildPTATotalRemark(RunContext& run)
{
    directTrap(*run.scriptUI, Err::PTATotalRemark, [&] {
        run.pnrInfo->strRMPTATotal = composePTATotalRemark(*run.mcoInfo);
        if (!run.frmPTA)
            throw std::logic_error("the PTA dialog is not loaded");
        run.frmPTA->txtPTA->setPlainText(run.pnrInfo->strRMPTATotal);
    });
}
