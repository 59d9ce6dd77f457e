#include "runlog/RunLog.h"

#include "host/Prompt.h"
#include "runlog/CardNumberMask.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

#include <cstdio>

namespace {

// "run-" and the start in UTC, so the files sort by their names in the order the runs
// started, whatever the clock's time zone did in between.
QString newFileName()
{
    return QStringLiteral("run-%1-%2.log")
        .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")))
        .arg(QCoreApplication::applicationPid());
}

void keepLatest(QDir folder, int kept)
{
    QStringList runs = folder.entryList({QStringLiteral("run-*.log")}, QDir::Files, QDir::Name);
    while (runs.size() > kept)
        folder.remove(runs.takeFirst());
}

} // namespace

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
    log->write(startLine);
    return log;
}

void RunLog::write(const QString& text)
{
    QString lines = promptDisplayText(maskCardNumbers(text));
    // Every line after the first is indented, so an event's lines stay together.
    lines.replace(QLatin1Char('\n'), QStringLiteral("\n    "));
    const QString stamp = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
    m_file.write((stamp + QLatin1Char(' ') + lines + QLatin1Char('\n')).toUtf8());
    m_file.flush();
}
