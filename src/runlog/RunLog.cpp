#include "runlog/RunLog.h"

#include "link/CardNumberMask.h"
#include "link/RunLogFormat.h"

#include <QCoreApplication>
#include <QDir>

#include "runlog/DiskRoom.h"
#include "runlog/LocalClock.h"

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
    const LocalTime now = localTimeAt(std::chrono::system_clock::now());
    const std::tm& t = now.parts;
    return QString::asprintf("run-%04d%02d%02d-%02d%02d%02d-%03d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                             t.tm_min, t.tm_sec, now.millisecond)
           + offsetText(now.utcOffsetSeconds, QString())
           + QStringLiteral("-%1.log").arg(QCoreApplication::applicationPid());
}

// The room kept free on the disk beyond the last line, so that a log cut by a full disk
// can still say so in its last line.
constexpr qint64 kCutLineRoom = 512;
// How much room a line's write takes ahead of the lines to come.
constexpr qint64 kReservedAhead = qint64{32} * 1024;

void keepLatest(QDir folder, int kept)
{
    QStringList runs = folder.entryList({QStringLiteral("run-*.log")}, QDir::Files, QDir::Name);
    while (runs.size() > kept)
        folder.remove(runs.takeFirst());
}

} // namespace

QString RunLog::timeText(std::chrono::system_clock::time_point at)
{
    const LocalTime local = localTimeAt(at);
    const std::tm& t = local.parts;
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d.%03d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                             t.tm_min, t.tm_sec, local.millisecond)
           + offsetText(local.utcOffsetSeconds, QStringLiteral(":"));
}

std::unique_ptr<RunLog> RunLog::start(const QString& folder, const QString& startLine, QString* failure)
{
    const auto fail = [failure](const QString& reason) -> std::unique_ptr<RunLog> {
        std::fprintf(stderr, "pta: %s; this run keeps no log\n", qUtf8Printable(reason));
        if (failure)
            *failure = reason;
        return nullptr;
    };
    QDir directory(folder);
    if (!directory.mkpath(QStringLiteral(".")))
        return fail(QStringLiteral("cannot create the run log folder %1").arg(folder));
    // The log holds bookings: it is the user's own.
    QFile::setPermissions(directory.absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    keepLatest(directory, kRunsKept - 1);
    std::unique_ptr<RunLog> log(new RunLog(directory.filePath(newFileName())));
    // Unbuffered: a line the disk refuses must not linger and come out after the line
    // that says the log was cut. Lines end in "\n" on every system, so that a log from
    // a Windows desk replays anywhere as it is.
    if (!log->m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                          QFile::ReadOwner | QFile::WriteOwner))
        return fail(QStringLiteral("cannot write the run log %1: %2").arg(log->filePath(), log->m_file.errorString()));
    log->write(RunLogFormat::kVersionLine + QString::number(RunLogFormat::kVersion));
    log->write(startLine);
    if (!log->cutReason().isEmpty()) {
        // Standard error has heard it from the cut already.
        if (failure)
            *failure = QStringLiteral("cannot write the run log %1: %2").arg(log->filePath(), log->cutReason());
        return nullptr;
    }
    return log;
}

void RunLog::write(const QString& text)
{
    if (m_cutReason.isEmpty())
        append(text);
}

void RunLog::append(const QString& text)
{
    QString lines = maskCardNumbers(text);
    // Every line after the first is indented, so an event's lines stay together.
    lines.replace(QLatin1Char('\n'), QLatin1Char('\n') + RunLogFormat::kIndent);
    const QString stamp = timeText(std::chrono::system_clock::now());
    const QByteArray bytes = (stamp + QLatin1Char(' ') + lines + QLatin1Char('\n')).toUtf8();
    if (m_cutReason.isEmpty()) {
        if (const std::optional<QString> refused = reserve(bytes.size())) {
            cut(*refused);
            return;
        }
    }
    if (m_file.write(bytes) != bytes.size() && m_cutReason.isEmpty())
        cut(m_file.errorString());
}

std::optional<QString> RunLog::reserve(qint64 bytes)
{
    const qint64 end = m_file.pos() + bytes + kCutLineRoom;
    if (end <= m_reservedUpTo)
        return std::nullopt;
    // Room taken beyond the end of the file without making it longer: a later line
    // that fits is written whatever else fills the disk meanwhile. A stretch ahead at a
    // time, since each taking costs the file system a journal write; on a disk too full
    // for the stretch, just what this line needs.
    std::optional<QString> refused;
    for (const qint64 upTo : {end + kReservedAhead, end}) {
        refused = takeRoom(m_file, upTo);
        if (!refused) {
            m_reservedUpTo = upTo;
            return std::nullopt;
        }
    }
    return refused;
}

void RunLog::cut(const QString& reason)
{
    m_cutReason = reason;
    std::fprintf(stderr, "pta: the run log %s is cut: %s; the rest of this run is not logged\n",
                 qUtf8Printable(filePath()), qUtf8Printable(reason));
    // Into the room kept for it.
    append(QStringLiteral("run log cut: %1; nothing after this line was logged")
               .arg(reason.left(static_cast<int>(kCutLineRoom) / 2)));
}
