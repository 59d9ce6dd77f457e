#include "host/IniAccess.h"

#include "host/IniText.h"
#include "host/WriteFailureReason.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A held lock older than this belongs to a writer that hung or died on another machine;
// a write takes milliseconds.
constexpr std::chrono::seconds kStaleLockTime{10};

const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// The file's text and how it was written, so that untouched lines go back byte for byte.
struct FileText {
    QString text;
    bool byteOrderMark = false;
    bool utf8 = true; // else the 8-bit code page of hand-edited files
};

IniFileError failure(const QString& path, const QString& what)
{
    return IniFileError(path, what);
}

IniFileError failure(const QString& path, const char* what)
{
    return failure(path, QLatin1String(what));
}

// What went wrong and the system's own reason ("No space left on device").
IniFileError failure(const QString& path, const char* what, const QString& reason)
{
    return IniFileError(path, QLatin1String(what), reason);
}

FileText readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw failure(path, "cannot be read", file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw failure(path, "cannot be read", file.errorString());
    if (bytes.contains('\0'))
        throw failure(path, "is not a text file");

    FileText result;
    if (bytes.startsWith(kUtf8Bom)) {
        result.byteOrderMark = true;
        bytes.remove(0, kUtf8Bom.size());
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    result.text = utf8.decode(bytes);
    if (utf8.hasError()) {
        result.utf8 = false;
        result.text = QString::fromLatin1(bytes);
    }
    return result;
}

QByteArray encode(const QString& path, const FileText& file)
{
    const QByteArray mark = file.byteOrderMark ? kUtf8Bom : QByteArray();
    if (file.utf8)
        return mark + file.text.toUtf8();
    QStringEncoder latin1(QStringEncoder::Latin1);
    const QByteArray bytes = latin1.encode(file.text);
    if (latin1.hasError())
        throw failure(path, "cannot hold the characters of the new value");
    return mark + bytes;
}

void syncToDisk(QSaveFile& file)
{
#ifdef Q_OS_WIN
    const int synced = ::_commit(file.handle());
#else
    const int synced = ::fsync(file.handle());
#endif
    if (synced != 0)
        throw failure(file.fileName(), "could not be written to disk", QString::fromLocal8Bit(std::strerror(errno)));
}

// The file as INI text. A line that is none of what an INI file holds means the file was
// cut or spoilt: reading it as if the keys were missing would show empty fields, and
// writing to it would keep the damage. The line is named by its number and what is wrong
// with it, never quoted: the file may be anything, and the message reaches the run log.
IniText parse(const QString& path, const QString& text)
{
    IniText ini(text);
    if (const std::optional<IniText::StrayLine> stray = ini.firstStrayLine())
        throw failure(
            path, QStringLiteral("line %1 is no section, key or comment: %2").arg(stray->number).arg(stray->problem));
    return ini;
}

// The new file takes the place of the old one for every agent of the office: it must
// belong to the old one's group, which is what lets the others write it. The file's mode
// QSaveFile copies; the group it leaves to the system, which gives the writer's own group
// unless the folder passes its group on (set-group-ID).
void keepGroup(QSaveFile& file, const QFileInfo& replaced)
{
#ifndef Q_OS_WIN
    struct stat created {};
    if (!replaced.exists() || ::fstat(file.handle(), &created) != 0 || created.st_gid == replaced.groupId())
        return;
    if (::fchown(file.handle(), static_cast<uid_t>(-1), replaced.groupId()) != 0)
        throw failure(replaced.filePath(), "cannot be written with its group kept",
                      QString::fromLocal8Bit(std::strerror(errno)));
#else
    Q_UNUSED(file);
    Q_UNUSED(replaced);
#endif
}

} // namespace

IniAccess::IniAccess(std::chrono::milliseconds lockTimeout) : m_lockTimeout(lockTimeout)
{
}

QString IniAccess::ReadValue(const QString& path, const QString& section, const QString& key) const
{
    QString value = parse(path, readText(path).text).value(section, key).value_or(QString());
    if (m_readObserver)
        m_readObserver(section, key, value);
    return value;
}

void IniAccess::WriteValue(const QString& linkOrFile, const QString& section, const QString& key, const QString& value)
{
    // The folder may link to an INI kept elsewhere (a package keeps it among the
    // system's configuration): the lock and the replacement belong beside the file
    // itself, where the agents may write.
    const QFileInfo given(linkOrFile);
    const QString path = given.exists() ? given.canonicalFilePath() : linkOrFile;
    const QFileInfo info(path);
    // A file nobody may write is read-only also for a user whom the system would let
    // replace it. One that others may write (the agents of the office's group) this user
    // may not.
    constexpr QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (info.exists() && !(info.permissions() & anyWrite))
        throw failure(path, "is read-only");
    if (info.exists() && !info.isWritable())
        throw failure(path, "cannot be written by this user");

    const QString lockName = path + QStringLiteral(".lock");
    QLockFile lock(lockName);
    lock.setStaleLockTime(kStaleLockTime);
    if (!lock.tryLock(m_lockTimeout)) {
        if (lock.error() == QLockFile::LockFailedError)
            throw failure(path, "is locked by another writer");
        throw failure(path, "cannot be locked for writing", writeFailureReason(lockName));
    }

    FileText file = info.exists() ? readText(path) : FileText{};
    IniText ini = parse(path, file.text);
    ini.setValue(section, key, value);
    if (ini.text() == file.text)
        return;
    file.text = ini.text();
    const QByteArray bytes = encode(path, file);

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw failure(path, "cannot be written", out.errorString());
    if (out.write(bytes) != bytes.size() || !out.flush())
        throw failure(path, "cannot be written", out.errorString());
    keepGroup(out, info);
    syncToDisk(out);
    if (!out.commit())
        throw failure(path, "could not be replaced", out.errorString());
}
