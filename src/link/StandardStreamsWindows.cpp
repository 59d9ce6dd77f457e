/*
 * Gives a windowed program its parent's console for those standard streams that have no handle,
 * and switches output to binary. Each stream is set twice, because the C runtime's FILE and the
 * Win32 standard handle are separate records.
 */
#include "link/StandardStreams.h"

#include <cstdio>
#include <initializer_list>

#include <fcntl.h>
#include <io.h>

#include <windows.h>

namespace {

bool unset(DWORD stream)
{
    const HANDLE handle = ::GetStdHandle(stream);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE;
}

} // namespace

void reachStartingConsole()
{
    // Asked before AttachConsole, which may itself set the standard handles; afterwards a missing
    // stream could look like a redirected one.
    const bool input = unset(STD_INPUT_HANDLE);
    const bool output = unset(STD_OUTPUT_HANDLE);
    const bool error = unset(STD_ERROR_HANDLE);
    if ((!input && !output && !error) || !::AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (output && std::freopen("CONOUT$", "w", stdout))
        ::SetStdHandle(STD_OUTPUT_HANDLE, ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                                        nullptr, OPEN_EXISTING, 0, nullptr));
    if (error && std::freopen("CONOUT$", "w", stderr))
        ::SetStdHandle(STD_ERROR_HANDLE, ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                                       nullptr, OPEN_EXISTING, 0, nullptr));
    // The headless terminal reads the console's lines (StandardInput).
    if (input && std::freopen("CONIN$", "r", stdin))
        ::SetStdHandle(STD_INPUT_HANDLE, ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                                       nullptr, OPEN_EXISTING, 0, nullptr));
}

void writeStandardStreamsAsIs()
{
    // Flushed first, so that text already buffered goes out under the old mode. freopen opens in
    // text mode, so this belongs after reachStartingConsole.
    for (std::FILE* stream : {stdout, stderr}) {
        std::fflush(stream);
        ::_setmode(::_fileno(stream), _O_BINARY);
    }
}
