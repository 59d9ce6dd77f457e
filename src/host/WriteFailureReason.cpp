#include "host/WriteFailureReason.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// 0 when this user may write the path, else the system's error.
int writeAccessError(const QString& path)
{
#ifdef Q_OS_WIN
    const int refused = ::_waccess(reinterpret_cast<const wchar_t*>(path.utf16()), 2);
#else
    const int refused = ::access(QFile::encodeName(path).constData(), W_OK);
#endif
    return refused == 0 ? 0 : errno;
}

} // namespace

QString writeFailureReason(const QString& file)
{
    int error = writeAccessError(file);
    if (error == 0 || error == ENOENT) {
        // A writer makes the folders that are not there yet: the nearest one that is
        // there says why it cannot.
        QString folder = QFileInfo(file).absolutePath();
        while ((error = writeAccessError(folder)) == ENOENT) {
            const QString parent = QFileInfo(folder).absolutePath();
            if (parent == folder)
                break;
            folder = parent;
        }
        // A file where a folder belongs: Linux says so for the path below it, Windows
        // only that the path is not there.
        if (error == 0 && !QFileInfo(folder).isDir())
            error = ENOTDIR;
        if (error == 0) {
            const QStorageInfo disk(folder);
            error = disk.isValid() && disk.bytesAvailable() <= 0 ? ENOSPC : EIO;
        }
    }
    return QString::fromLocal8Bit(std::strerror(error));
}
