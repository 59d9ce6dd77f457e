/*
 * Looks at what occupies the session's socket path before anything connects to it or removes it,
 * and throws unless it is a socket owned by the effective user.
 */
#include "SessionPlace.h"

#include "SessionClaim.h"

#include "link/SessionName.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

void refuseWhatIsNoSocketOfOurs(const QString& name)
{
    const QByteArray path = QFile::encodeName(sessionSocketPath(name));
    // lstat() does not follow a symbolic link, so a link is refused as no socket even when it
    // points to one.
    struct stat found {};
    if (::lstat(path.constData(), &found) != 0)
        return;
    if (!S_ISSOCK(found.st_mode))
        throw SessionClaimError(QStringLiteral("%1 is no socket; choose another name with --session")
                                    .arg(QFile::decodeName(path))
                                    .toStdString());
    if (found.st_uid != ::geteuid())
        throw SessionClaimError(QStringLiteral("the session \"%1\" is held by a process of another user; "
                                               "choose another name with --session")
                                    .arg(name)
                                    .toStdString());
}
