#pragma once

#include <QtGlobal>

#include <sys/types.h>

#include <optional>

// The user id of the process at the other end of a connected local socket, as the
// kernel recorded it when that process connected (SO_PEERCRED); empty when the
// descriptor cannot tell.
std::optional<uid_t> peerUid(qintptr socketDescriptor);
