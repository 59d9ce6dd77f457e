/*
 * Compares the user at the other end of a named pipe with the user of this process, both as SID
 * strings read from the process tokens. The pipe gives a process id, the id a token, the token a
 * SID. A step that fails leaves its optional empty, and the check then answers false.
 */
#include "link/PeerCredentialsWindows.h"
#include "link/PeerCredentials.h"

#include <QByteArray>

#include <windows.h>

#include <sddl.h>

std::optional<quint32> peerProcessId(qintptr pipe)
{
    const auto handle = reinterpret_cast<HANDLE>(pipe);
    DWORD flags = 0;
    if (!::GetNamedPipeInfo(handle, &flags, nullptr, nullptr, nullptr))
        return std::nullopt;
    ULONG processId = 0;
    // The flags tell which end this handle is, and the question goes to the opposite one.
    const BOOL known = (flags & PIPE_SERVER_END) != 0 ? ::GetNamedPipeClientProcessId(handle, &processId)
                                                      : ::GetNamedPipeServerProcessId(handle, &processId);
    if (!known || processId == 0)
        return std::nullopt;
    return static_cast<quint32>(processId);
}

std::optional<QString> userOfProcess(quint32 processId)
{
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process)
        return std::nullopt;
    HANDLE token = nullptr;
    const BOOL opened = ::OpenProcessToken(process, TOKEN_QUERY, &token);
    ::CloseHandle(process);
    if (!opened)
        return std::nullopt;
    // The first call has no buffer and just reports the size needed, which varies with the length
    // of the SID.
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    QByteArray buffer(static_cast<qsizetype>(size), '\0');
    std::optional<QString> user;
    if (size > 0 && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        LPWSTR text = nullptr;
        if (::ConvertSidToStringSidW(reinterpret_cast<const TOKEN_USER*>(buffer.constData())->User.Sid, &text)) {
            user = QString::fromWCharArray(text);
            ::LocalFree(text);
        }
    }
    ::CloseHandle(token);
    return user;
}

bool isPeerOfThisUser(qintptr pipe, const ProcessUserLookup& userOf)
{
    const std::optional<quint32> peer = peerProcessId(pipe);
    if (!peer)
        return false;
    const std::optional<QString> peerUser = userOf(*peer);
    const std::optional<QString> ownUser = userOf(static_cast<quint32>(::GetCurrentProcessId()));
    // Two empty optionals would compare equal, so both users must be known before they are
    // compared.
    return peerUser && ownUser && *peerUser == *ownUser;
}

bool isPeerOfThisUser(qintptr connection)
{
    return isPeerOfThisUser(connection, userOfProcess);
}
