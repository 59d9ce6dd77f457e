#pragma once

#include <QString>

#include <stdexcept>

class QLocalServer;

class SessionClaimError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Makes server listen on the session's socket, for this user only. A terminal already
// serving the name, an invalid name, anything under the name that is no socket of this
// user, or a socket that cannot be made fail
// (SessionClaimError, with a text for the person who started the terminal). A socket
// file left by a crashed terminal (it refuses connections) is removed first; the
// answer says whether that happened.
bool claimSession(QLocalServer& server, const QString& name);
