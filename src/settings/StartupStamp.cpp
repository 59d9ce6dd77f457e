#include "settings/StartupStamp.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "host/HostSession.h"
#include "host/ScriptUtil.h"
#include "host/SettingStore.h"
#include "host/transactions/TransPV.h"
#include "link/TransactionKeys.h"

#include <QDate>
#include <QLocale>

namespace {

const QString kApplication = QStringLiteral("PTAStartup");
const QString kSection = QStringLiteral("Values");
const QString kDateKey = QStringLiteral("Date");
const QString kOfficeKey = QStringLiteral("OfficeID");

// The user's short date, with the year in four digits so it reads back in its century.
QString shortDateText(const QDate& day)
{
    return QLocale().toString(day, ScriptUtil::ShortDateFormat());
}

// A stored day that cannot be read (the locale changed, the store was damaged) is not
// today: the office is asked again and the stamp written afresh, rather than every run
// failing on it from then on.
bool isToday(const QString& stored, const QDate& today)
{
    return QLocale().toDate(stored, ScriptUtil::ShortDateFormat()) == today;
}

} // namespace

void CheckStartupStamp(RunContext& run)
{
    checkingTrap(*run.scriptUI, Err::StartupStamp, [&] {
        SettingStore& store = run.settingStore();
        const QString date = store.GetValue(kApplication, kSection, kDateKey);
        run.strTerminalOfficeID = store.GetValue(kApplication, kSection, kOfficeKey);
        if (date.isEmpty() || !isToday(date, run.scriptUtil().today())) {
            run.tell(QStringLiteral("office check: PV sent, the stamp is not of today"));
            SendPVTransaction(run);
        } else
            run.tell(
                QStringLiteral("office check: the stamp of today is used, office %1").arg(run.strTerminalOfficeID));
    });
}

void SendPVTransaction(RunContext& run)
{
    checkingTrap(*run.scriptUI, Err::SendPV, [&] {
        const TransPV pv;
        const QString response = run.hostSession->SendEntryEx(QStringLiteral("PV"));
        const ParamList result = pv.ParseResponse(response);
        run.strTerminalOfficeID = ScriptUtil::ItemToText(result.Item(TransactionKeys::strKeyOfficeID));
        // A refused PV names no office: this run reads the shared sections only, and the
        // next one asks again rather than the whole day going without the office's own.
        if (run.strTerminalOfficeID.isEmpty())
            return;
        SettingStore& store = run.settingStore();
        store.SaveValue(kApplication, kSection, kOfficeKey, run.strTerminalOfficeID);
        store.SaveValue(kApplication, kSection, kDateKey, shortDateText(run.scriptUtil().today()));
    });
}
