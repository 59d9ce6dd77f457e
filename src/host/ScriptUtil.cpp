#include "host/ScriptUtil.h"

#include "link/SessionName.h"

#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

ScriptUtil::ScriptUtil(std::function<QDate()> today) : m_today(std::move(today))
{
}
ScriptUtil::~ScriptUtil() = default;

QString ScriptUtil::Field(const QString& text, qint16 n, const QString& delimiter)
{
    if (n < 1)
        return QString();
    if (delimiter.isEmpty())
        return n == 1 ? text : QString();
    const QStringList pieces = text.split(delimiter);
    return n <= pieces.size() ? pieces.at(n - 1) : QString();
}

QString ScriptUtil::ItemToText(const ParamItem& item)
{
    if (!item.value())
        return QString();
    return std::visit(
        [](const auto& value) -> QString {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, QString>)
                return value;
            else if constexpr (std::is_same_v<T, bool>)
                return value ? QStringLiteral("True") : QStringLiteral("False");
            else if constexpr (std::is_same_v<T, qint16>)
                return QString::number(value);
            else
                return QString();
        },
        *item.value());
}

bool ScriptUtil::ItemToFlag(const ParamItem& item)
{
    if (!item.value())
        return false;
    return std::visit(
        [](const auto& value) -> bool {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, QString>) {
                if (value.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                    return true;
                bool isNumber = false;
                const int number = value.trimmed().toInt(&isNumber);
                return isNumber && number != 0;
            } else if constexpr (std::is_same_v<T, bool>) {
                return value;
            } else if constexpr (std::is_same_v<T, qint16>) {
                return value != 0;
            } else {
                return false;
            }
        },
        *item.value());
}

QStringList ScriptUtil::ItemToArray(const ParamItem& item)
{
    if (!item.value())
        return {};
    const QStringList* array = std::get_if<QStringList>(&*item.value());
    return array ? *array : QStringList();
}

namespace {

// How long a run that has just made its lock may take to write its name into it.
constexpr int kLockWritingMs = 200;

// Whether the lock names a process that holds it. Qt has already judged a lock that
// names one (its process is gone: stale, and taken over); what is left names a live
// run or nobody. A run writes its name right after making the file, so an empty
// file is looked at twice before it counts as nobody's.
bool lockHasOwner(const QLockFile& lock)
{
    qint64 pid = 0;
    QString host, application;
    if (lock.getLockInfo(&pid, &host, &application))
        return true;
    QThread::msleep(kLockWritingMs);
    return lock.getLockInfo(&pid, &host, &application);
}

} // namespace

bool ScriptUtil::StartUpCheck()
{
    const QString session = currentSessionName();
    if (!isValidSessionName(session))
        return false; // attaching will fail and say so
    // Only the user's own runtime directory: in a shared one another user could put a
    // lock of that name first and end every run.
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (directory.isEmpty())
        return false;
    auto lock = std::make_unique<QLockFile>(directory + QStringLiteral("/pta-") + session + QStringLiteral(".lock"));
    // A run holds the lock as long as it lives; a crashed run's lock is stale
    // because its process is gone, whatever its age.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_runLock = std::move(lock);
        return false;
    }
    // Only a lock held by a live run stops this one; a lock that cannot be taken
    // for any other reason must not keep the agent from working.
    if (lock->error() != QLockFile::LockFailedError)
        return false;
    if (lockHasOwner(*lock))
        return true;
    // No owner can be read from it (a crash or a full disk left it empty or cut
    // short): nobody holds it. Where it cannot even be removed, run without it.
    if (lock->removeStaleLockFile() && lock->tryLock(0))
        m_runLock = std::move(lock);
    return false;
}
