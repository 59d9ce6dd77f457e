/*
 * Claims a session name for a local server in a fixed order: the name is checked, then what stands
 * at its path, then a probe connection tells a live server from a dead socket, and only after that
 * does the server listen. Each obstacle ends in a SessionClaimError, so a normal return means the
 * server is listening.
 */
#include "SessionClaim.h"
#include "SessionPlace.h"

#include "link/PeerCredentials.h"
#include "link/SessionName.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace {

constexpr int kProbeTimeoutMs = 1000;

// Marked noreturn so that the switch cases ending in it neither fall through nor owe a return
// value.
[[noreturn]] void refuse(const QString& text)
{
    throw SessionClaimError(text.toStdString());
}

// A live socket under the name: ours to leave alone. Returns whether a dead one was
// found (and removed).
bool clearTheWay(const QString& name)
{
    QLocalSocket probe;
    probe.connectToServer(sessionSocketPath(name));
    if (probe.waitForConnected(kProbeTimeoutMs)) {
        // Asked before abort(), which closes the socket and leaves no descriptor to ask about.
        const bool ours = isPeerOfThisUser(probe.socketDescriptor());
        probe.abort();
        if (ours)
            refuse(QStringLiteral("a training terminal already serves the session \"%1\"").arg(name));
        refuse(QStringLiteral("the session \"%1\" is held by a process of another user; "
                              "choose another name with --session")
                   .arg(name));
    }
    switch (probe.error()) {
    case QLocalSocket::ServerNotFoundError:
        return false;
    case QLocalSocket::ConnectionRefusedError:
        if (!QLocalServer::removeServer(sessionSocketPath(name)))
            refuse(QStringLiteral("cannot remove the dead socket of the session \"%1\"").arg(name));
        return true;
    case QLocalSocket::SocketTimeoutError:
        refuse(QStringLiteral("a process holds the session \"%1\" but does not answer").arg(name));
    default:
        refuse(QStringLiteral("cannot use the session \"%1\": %2").arg(name, probe.errorString()));
    }
}

} // namespace

bool claimSession(QLocalServer& server, const QString& name)
{
    if (!isValidSessionName(name))
        refuse(QStringLiteral("the session name \"%1\" is not valid: use at most 64 letters, "
                              "digits, \".\", \"_\" and \"-\"")
                   .arg(name));
    refuseWhatIsNoSocketOfOurs(name);
    const bool removedDeadSocket = clearTheWay(name);
    // Has to precede listen(): the access option takes effect when the socket is created.
    server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server.listen(sessionSocketPath(name)))
        refuse(QStringLiteral("cannot serve the session \"%1\": %2").arg(name, server.errorString()));
    return removedDeadSocket;
}
