#include "pnr/OptionPWCTInfo.h"

#include "dialog/FrmPTA.h"
#include "fare/DateArithmetic.h"
#include "host/ScriptUtil.h"
#include "host/transactions/TransElementRead.h"
#include "link/TransactionKeys.h"
#include "run/RunContext.h"
#include "run/Traps.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

void switchOptionOff(FrmPTA& form)
{
    form.chkOP->setChecked(false);
    form.chkOP->setEnabled(false);
    form.txtOPText->setEnabled(false);
    form.lblOPText->setEnabled(false);
}

bool bookingHoldsOption(RunContext& run, const QString& day)
{
    const TransElementRead reader(*run.hostSession);
    bool found = false;
    for (qint16 i = 0, count = reader.OPCount(); i < count; ++i) {
        ParamList list;
        list.Add(TransactionKeys::intKeyIndex, i);
        reader.ReadOP(list);
        if (ScriptUtil::ItemToText(list.Item(TransactionKeys::strKeyElement)).contains(day))
            found = true;
    }
    return found;
}

} // namespace

void ReadOptionInfo(RunContext& run)
{
    directTrap(*run.scriptUI, Err::OptionInfo, [&] {
        const QString& firstTravelDate = run.tstGeneral->strFirstTravelDate;
        if (firstTravelDate.isEmpty() || bookingHoldsOption(run, AddDay(run, firstTravelDate)))
            switchOptionOff(*run.frmPTA);
    });
}

void ReadPWCTInfo(RunContext& run)
{
    directTrap(*run.scriptUI, Err::PWCTInfo, [&] {
        const TransElementRead reader(*run.hostSession);
        const QString& chosenSegments = run.mcoInfo->strSegAsso;
        for (qint16 i = 0, count = reader.RemarkCount(); i < count; ++i) {
            ParamList list;
            list.Add(TransactionKeys::intKeyIndex, i);
            reader.ReadRemark(list);
            const QString text = ScriptUtil::ItemToText(list.Item(TransactionKeys::strKeyText));
            const QString segments = ScriptUtil::ItemToText(list.Item(TransactionKeys::strKeySegAsso));
            if (text.left(4).trimmed() != QLatin1String("PWCT"))
                continue;
            if (segments.isEmpty() || segments == chosenSegments || chosenSegments.isEmpty()) {
                run.pnrInfo->strRMPWCTNumber = ScriptUtil::ItemToText(list.Item(TransactionKeys::strKeyElementNr));
                run.pnrInfo->strRMPWCTAction = text.mid(4).trimmed();
                return;
            }
        }
    });
}
