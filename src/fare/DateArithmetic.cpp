#include "fare/DateArithmetic.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "host/ScriptUtil.h"
#include "link/HostDateText.h"

#include <QDate>
#include <QLocale>

#include <stdexcept>

QString AddDay(RunContext& run, const QString& hostDate)
{
    return directTrap(*run.scriptUI, Err::AddDay, [&] {
        // A text whose month is not one the host writes is no date at all: the
        // follow-up element must not be dated by a guess, so the run stops here.
        const int month = hostMonthNumber(QStringView(hostDate).mid(2, 3));
        if (month == 0)
            throw std::invalid_argument("not a host month");

        ScriptUtil& util = run.scriptUtil();
        const QString completed = util.CompleteDate(hostDate);
        bool dayOk = false;
        bool yearOk = false;
        const int day = completed.left(2).toInt(&dayOk);
        const int year = 2000 + completed.right(2).toInt(&yearOk);
        const QDate date(year, month, day);
        if (!dayOk || !yearOk || !date.isValid())
            throw std::invalid_argument("the day does not exist in its month");

        const QString next = QLocale().toString(date.addDays(1), ScriptUtil::ShortDateFormat());
        return util.ToHostDate(next);
    });
}
