#include "runlog/RunLog.h"

#include "host/Prompt.h"
#include "runlog/CardNumberMask.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>

namespace {

// "run-" and the start in UTC, so the files sort by their names in the order the runs
// started, whatever the clock's time zone did in between.
QString newFileName()
{
    return QStringLiteral("run-%1-%2.log")
        .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")))
        .arg(QCoreApplication::applicationPid());
}

// The room kept free on the disk beyond the last line, so that a log cut by a full disk
// can still say so in its last line.
constexpr qint64 kCutLineRoom = 512;

void keepLatest(QDir folder, int kept)
{
    QStringList runs = folder.entryList({QStringLiteral("run-*.log")}, QDir::Files, QDir::Name);
    while (runs.size() > kept)
        folder.remove(runs.takeFirst());
}

} // namespace

std::unique_ptr<RunLog> RunLog::start(const QString& folder, const QString& startLine,
                                      QString* failure)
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
    QFile::setPermissions(directory.absolutePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    keepLatest(directory, kRunsKept - 1);
    std::unique_ptr<RunLog> log(new RunLog(directory.filePath(newFileName())));
    // Unbuffered: a line the disk refuses must not linger and come out after the line
    // that says the log was cut.
    if (!log->m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Text
                              | QIODevice::Unbuffered,
                          QFile::ReadOwner | QFile::WriteOwner))
        return fail(QStringLiteral("cannot write the run log %1: %2")
                        .arg(log->filePath(), log->m_file.errorString()));
    log->write(startLine);
    if (!log->cutReason().isEmpty()) {
        // Standard error has heard it from the cut already.
        if (failure)
            *failure = QStringLiteral("cannot write the run log %1: %2")
                           .arg(log->filePath(), log->cutReason());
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
    QString lines = promptDisplayText(maskCardNumbers(text));
    // Every line after the first is indented, so an event's lines stay together.
    lines.replace(QLatin1Char('\n'), QStringLiteral("\n    "));
    const QString stamp = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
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
#ifdef Q_OS_LINUX
    // Room taken beyond the end of the file without making it longer: a later line
    // that fits is written whatever else fills the disk meanwhile.
    if (::fallocate(m_file.handle(), FALLOC_FL_KEEP_SIZE, m_file.pos(), bytes + kCutLineRoom) != 0
        && errno != EOPNOTSUPP && errno != ENOSYS)
        return QString::fromLocal8Bit(std::strerror(errno));
#else
    Q_UNUSED(bytes);
#endif
    return std::nullopt;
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
