/*
 * Compares the user id the kernel holds for a socket's peer with this process's effective one; a
 * failed or short getsockopt answer gives no id and so no match.
 */
#include "link/PeerCredentialsLinux.h"
#include "link/PeerCredentials.h"

#include <sys/socket.h>
#include <unistd.h>

std::optional<uid_t> peerUid(qintptr socketDescriptor)
{
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0
        || length != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

bool isPeerOfThisUser(qintptr connection)
{
    const std::optional<uid_t> uid = peerUid(connection);
    return uid && *uid == ::geteuid();
}
