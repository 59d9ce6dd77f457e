#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

// The process at the other end of a connected named pipe: the server's from a client's
// end, the client's from the server's; empty when the handle is no pipe.
std::optional<quint32> peerProcessId(qintptr pipe);

// The user a process runs as, as the string form of the SID of its token; empty when
// the process cannot be asked (it is gone, or it belongs to a user whose processes this
// one may not open).
std::optional<QString> userOfProcess(quint32 processId);

// The check of isPeerOfThisUser with the way to learn a process's user given: a test
// plays a peer of another user through it, since every process under one wine prefix
// runs as the same user.
using ProcessUserLookup = std::function<std::optional<QString>(quint32 processId)>;
bool isPeerOfThisUser(qintptr pipe, const ProcessUserLookup& userOf);
