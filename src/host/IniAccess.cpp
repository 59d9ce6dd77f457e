#include "host/IniAccess.h"

#include "host/IniText.h"
#include "host/NameOnDisk.h"
#include "host/WriteFailureReason.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryFile>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

// A held lock older than this belongs to a writer that hung or died on another machine;
// a write takes milliseconds.
constexpr std::chrono::seconds kStaleLockTime{10};
// How long a replacement that Windows refuses while another process has the file open
// is tried again; well inside the stale lock time, so no other writer takes the lock.
constexpr std::chrono::seconds kReplaceRetryTime{2};

const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// The file's text and how it was written, so that untouched lines go back byte for byte.
struct FileText {
    QString text;
    bool byteOrderMark = false;
    bool utf8 = true; // else the 8-bit code page of hand-edited files
};

// What the file that replaces the office file keeps of it, as it was when it was read.
struct Ownership {
    bool exists = false;
#ifndef Q_OS_WIN
    mode_t permissions = 0; // read, write and execute for owner, group and others
    gid_t group = 0;
#endif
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
IniFileError failure(const QString& path, const QString& what, const QString& reason)
{
    return IniFileError(path, what, reason);
}

IniFileError failure(const QString& path, const char* what, const QString& reason)
{
    return failure(path, QLatin1String(what), reason);
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The office file, found from the name given: the name itself when it is a regular file
// (or nothing yet, for a write to make), else the file its one symbolic link names, when
// that is a regular file. A program folder may link to the office file kept elsewhere (a
// package keeps it among the system's configuration); the office file lies in a folder
// the office's agents may all write, so a link found there may be anyone's, and
// following it would read or write a file the office never meant. The link is read once,
// here; from then on only the office file's own name is used.
QString officeFile(const QString& given)
{
    const NameLook name = lookAtName(given);
    if (!name.failure.isEmpty())
        throw failure(given, "cannot be read", name.failure);
    if (name.kind == NameKind::Missing || name.kind == NameKind::RegularFile)
        return given;
    if (name.kind != NameKind::SymbolicLink)
        throw failure(given, "is not a regular file");

    QString reason;
    const QString target = symbolicLinkTarget(given, reason);
    if (!reason.isEmpty())
        throw failure(given, "cannot be read", reason);
    QString office = QFileInfo(target).isRelative() ? QFileInfo(given).path() + QLatin1Char('/') + target : target;
    const NameLook named = lookAtName(office);
    if (named.kind == NameKind::RegularFile)
        return office;
    if (named.kind == NameKind::Missing)
        throw failure(given, QStringLiteral("links to %1, which does not exist").arg(office));
    if (!named.failure.isEmpty())
        throw failure(given, QStringLiteral("links to %1, which cannot be read").arg(office), named.failure);
    if (named.kind == NameKind::SymbolicLink)
        throw failure(given, QStringLiteral("links to %1, which is a symbolic link itself").arg(office));
    throw failure(given, QStringLiteral("links to %1, which is not a regular file").arg(office));
}

// Opens the office file by its own name, following no link: one put in the file's place
// since its name was checked is refused here, before anything is read through it.
// Nothing when the file is not there and may be made.
bool openOfficeFile(QFile& file, const QString& office, bool mayBeMissing, Ownership& ownership)
{
#ifdef Q_OS_WIN
    // Only administrators make links here, and the check of the name stands.
    file.setFileName(office);
    if (!file.open(QIODevice::ReadOnly)) {
        if (mayBeMissing && !file.exists())
            return false;
        throw failure(office, "cannot be read", file.errorString());
    }
    ownership = Ownership{true};
#else
    // Not blocking, so that a pipe put in the file's place does not hang the run.
    const int descriptor =
        ::open(QFile::encodeName(office).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        if (error == ENOENT && mayBeMissing)
            return false;
        if (error == ELOOP)
            throw failure(office, "has become a symbolic link; the office file must be a regular file");
        throw failure(office, "cannot be read", systemReason(error));
    }
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(descriptor);
        throw failure(office, "is not a regular file");
    }
    ownership = Ownership{true, static_cast<mode_t>(opened.st_mode & 0777), opened.st_gid};
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        throw failure(office, "cannot be read", file.errorString());
    }
#endif
    return true;
}

FileText readText(const QString& office, bool mayBeMissing, Ownership& ownership)
{
    QFile file;
    if (!openOfficeFile(file, office, mayBeMissing, ownership))
        return FileText{};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw failure(office, "cannot be read", file.errorString());
    if (bytes.contains('\0'))
        throw failure(office, "is not a text file");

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

// The new file takes the place of the old one for every agent of the office: it keeps
// the old one's permissions and belongs to its group, which is what lets the others
// write it (the temporary file is the writer's alone, in the writer's own group unless
// the folder passes its group on). A file that is new gets what the writer's umask gives.
// Only the permissions are kept, never a set-ID bit of the old file.
void keepOwnership(QTemporaryFile& file, const QString& office, const Ownership& replaced)
{
#ifndef Q_OS_WIN
    mode_t permissions = replaced.permissions;
    if (!replaced.exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        permissions = 0666 & ~mask;
    }
    if (::fchmod(file.handle(), permissions) != 0)
        throw failure(office, "cannot be written with its permissions kept", systemReason(errno));
    struct stat created {};
    if (!replaced.exists || ::fstat(file.handle(), &created) != 0 || created.st_gid == replaced.group)
        return;
    if (::fchown(file.handle(), static_cast<uid_t>(-1), replaced.group) != 0)
        throw failure(office, "cannot be written with its group kept", systemReason(errno));
#else
    // The new file takes its folder's access rules, as every file made there does.
    Q_UNUSED(file);
    Q_UNUSED(office);
    Q_UNUSED(replaced);
#endif
}

void syncToDisk(QTemporaryFile& file, const QString& office)
{
#ifdef Q_OS_WIN
    const int synced = ::_commit(file.handle());
#else
    const int synced = ::fsync(file.handle());
#endif
    if (synced != 0)
        throw failure(office, "could not be written to disk", systemReason(errno));
}

// Writes the new text into a file of its own beside the office file, synced to disk,
// then renames it over the office file's name. The rename replaces whatever has that
// name by then and follows no link, and a crash leaves either the old file or the new.
// (QSaveFile would do the same, but it follows a link it finds at the name when it
// opens, and writes beside the file the link leads to.)
void replaceFile(const QString& office, const QByteArray& bytes, const Ownership& replaced)
{
    const QFileInfo info(office);
    QString written;
    {
        QTemporaryFile out(info.path() + QLatin1Char('/') + info.fileName() + QStringLiteral(".XXXXXX"));
        if (!out.open())
            throw failure(office, "cannot be written", out.errorString());
        if (out.write(bytes) != bytes.size() || !out.flush())
            throw failure(office, "cannot be written", out.errorString());
        keepOwnership(out, office, replaced);
        syncToDisk(out, office);
        written = out.fileName();
        // QTemporaryFile's close() keeps the file open, and Windows moves no file that
        // is open: the file is let go here, whole, and renamed below.
        out.setAutoRemove(false);
    }
    // Windows refuses to replace a file that another process has open at that moment (an
    // agent's pta reading the settings, a virus scanner, the indexer) and calls it access
    // denied; the moment passes, so the rename is tried again for a while before the
    // refusal is believed. Linux renames over an open file, so there the first answer stands.
    const auto givingUpAt = std::chrono::steady_clock::now() + kReplaceRetryTime;
    std::error_code error;
    for (;;) {
        fs::rename(QFileInfo(written).filesystemFilePath(), info.filesystemFilePath(), error);
        if (error != std::errc::permission_denied || std::chrono::steady_clock::now() >= givingUpAt)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (error) {
        QFile::remove(written);
        throw failure(office, "could not be replaced", QString::fromStdString(error.message()));
    }
}

} // namespace

IniAccess::IniAccess(std::chrono::milliseconds lockTimeout) : m_lockTimeout(lockTimeout)
{
}

QString IniAccess::ReadValue(const QString& path, const QString& section, const QString& key) const
{
    const QString office = officeFile(path);
    Ownership ownership;
    QString value = parse(office, readText(office, false, ownership).text).value(section, key).value_or(QString());
    if (m_readObserver)
        m_readObserver(section, key, value);
    return value;
}

void IniAccess::WriteValue(const QString& path, const QString& section, const QString& key, const QString& value)
{
    // The lock and the replacement belong beside the office file, where the agents may write.
    const QString office = officeFile(path);
    const QFileInfo info(office);
    // A file nobody may write is read-only also for a user whom the system would let
    // replace it. One that others may write (the agents of the office's group) this user
    // may not.
    constexpr QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (info.exists() && !(info.permissions() & anyWrite))
        throw failure(office, "is read-only");
    if (info.exists() && !info.isWritable())
        throw failure(office, "cannot be written by this user");

    const QString lockName = office + QStringLiteral(".lock");
    QLockFile lock(lockName);
    lock.setStaleLockTime(kStaleLockTime);
    if (!lock.tryLock(m_lockTimeout)) {
        if (lock.error() == QLockFile::LockFailedError)
            throw failure(office, "is locked by another writer");
        throw failure(office, "cannot be locked for writing", writeFailureReason(lockName));
    }

    // Read afresh under the lock, so that no other writer's value is lost.
    Ownership ownership;
    FileText file = readText(office, true, ownership);
    IniText ini = parse(office, file.text);
    ini.setValue(section, key, value);
    if (ini.text() == file.text)
        return;
    file.text = ini.text();
    replaceFile(office, encode(office, file), ownership);
}
