#include "host/IniAccess.h"

#include "host/IniText.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#ifdef Q_OS_WIN
#include <io.h>
#else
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

IniFileError failure(const QString& path, const char* what)
{
    return IniFileError(QStringLiteral("%1: %2").arg(path, QLatin1String(what)).toStdString());
}

FileText readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw failure(path, "cannot be read");
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw failure(path, "cannot be read");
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
        throw failure(file.fileName(), "could not be written to disk");
}

} // namespace

IniAccess::IniAccess(std::chrono::milliseconds lockTimeout) : m_lockTimeout(lockTimeout) {}

QString IniAccess::ReadValue(const QString& path, const QString& section, const QString& key) const
{
    const QString value = IniText(readText(path).text).value(section, key).value_or(QString());
    if (m_readObserver)
        m_readObserver(section, key, value);
    return value;
}

void IniAccess::WriteValue(const QString& path, const QString& section, const QString& key,
                           const QString& value)
{
    const QFileInfo info(path);
    // A file nobody may write is read-only also for a user whom the system would let
    // replace it.
    constexpr QFile::Permissions anyWrite =
        QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (info.exists() && (!info.isWritable() || !(info.permissions() & anyWrite)))
        throw failure(path, "is read-only");

    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(kStaleLockTime);
    if (!lock.tryLock(m_lockTimeout))
        throw failure(path, lock.error() == QLockFile::LockFailedError
                                ? "is locked by another writer"
                                : "cannot be locked for writing");

    FileText file = info.exists() ? readText(path) : FileText{};
    IniText ini(file.text);
    ini.setValue(section, key, value);
    if (ini.text() == file.text)
        return;
    file.text = ini.text();
    const QByteArray bytes = encode(path, file);

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw failure(path, "cannot be written");
    if (out.write(bytes) != bytes.size() || !out.flush())
        throw failure(path, "cannot be written");
    syncToDisk(out);
    if (!out.commit())
        throw failure(path, "could not be replaced");
}
