#include "runlog/RunLog.h"

#include "runlog/CardNumberMask.h"
#include "runlog/RunLogFormat.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kSecondsAnHour = 3600;
constexpr int kSecondsAMinute = 60;

QString offsetText(int seconds, const QString& separator)
{
    const int magnitude = std::abs(seconds);
    return QStringLiteral("%1%2%3%4")
        .arg(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(magnitude / kSecondsAnHour, 2, 10, QLatin1Char('0'))
        .arg(separator)
        .arg(magnitude % kSecondsAnHour / kSecondsAMinute, 2, 10, QLatin1Char('0'));
}

// "run-", the start in local time with its offset from UTC (the clock the lines inside
// use) and the process, so a help desk finds an agent's run by the time the agent saw.
QString newFileName()
{
    const QDateTime now = QDateTime::currentDateTime();
    return QStringLiteral("run-%1%2-%3.log")
        .arg(now.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")),
             offsetText(now.offsetFromUtc(), QString()))
        .arg(QCoreApplication::applicationPid());
}

void keepLatest(QDir folder, int kept)
{
    QStringList runs = folder.entryList({QStringLiteral("run-*.log")}, QDir::Files, QDir::Name);
    while (runs.size() > kept)
        folder.remove(runs.takeFirst());
}

} // namespace

QString RunLog::timeText(const QDateTime& local)
{
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
           + offsetText(local.offsetFromUtc(), QStringLiteral(":"));
}

std::unique_ptr<RunLog> RunLog::start(const QString& folder, const QString& startLine)
{
    QDir directory(folder);
    if (!directory.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "pta: cannot create the run log folder %s\n", qPrintable(folder));
        return nullptr;
    }
    // The log holds bookings: it is the user's own.
    QFile::setPermissions(directory.absolutePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    keepLatest(directory, kRunsKept - 1);
    std::unique_ptr<RunLog> log(new RunLog(directory.filePath(newFileName())));
    if (!log->m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Text)) {
        std::fprintf(stderr, "pta: cannot write the run log %s: %s\n", qPrintable(log->filePath()),
                     qPrintable(log->m_file.errorString()));
        return nullptr;
    }
    log->m_file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    log->write(RunLogFormat::kVersionLine + QString::number(RunLogFormat::kVersion));
    log->write(startLine);
    return log;
}

void RunLog::write(const QString& text)
{
    QString lines = maskCardNumbers(text);
    // Every line after the first is indented, so an event's lines stay together.
    lines.replace(QLatin1Char('\n'), QLatin1Char('\n') + RunLogFormat::kIndent);
    m_file.write((timeText(QDateTime::currentDateTime()) + QLatin1Char(' ') + lines + QLatin1Char('\n')).toUtf8());
    m_file.flush();
}
