#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

// Another user, for tests that run as root and switch a child process to that user.
// This user's runtime folder is private (0700, as a login session makes it), so the
// other user's process gets a folder of its own to reach sockets through; the folder
// and whatever is left in it go with the object.
struct OtherUser {
    static constexpr uid_t kUid = 65534;
    static constexpr gid_t kGid = 65534;

    QTemporaryDir folder;

    OtherUser()
    {
        const QByteArray path = QFile::encodeName(folder.path());
        if (::chown(path.constData(), kUid, kGid) != 0 || ::chmod(path.constData(), 0700) != 0)
            folder.remove();
    }
    bool isValid() const { return folder.isValid() && QFile::exists(folder.path()); }
    QByteArray filePath(const char* name) const
    {
        return QFile::encodeName(folder.filePath(QString::fromLatin1(name)));
    }

    // In a forked child: becomes the other user, system calls only.
    static bool become() { return ::setgid(kGid) == 0 && ::setuid(kUid) == 0; }
};
