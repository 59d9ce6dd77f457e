/*
 * Asks the Windows process API for the peak working set and the loaded modules.
 */
#include "context/ProcessFigures.h"

#include <QString>

#include <vector>

#include <windows.h>

#include <psapi.h>

long peakResidentKilobytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    return static_cast<long>(counters.PeakWorkingSetSize / 1024);
}

void listLoadedLibraries(std::FILE* file)
{
    const HANDLE process = ::GetCurrentProcess();
    std::vector<HMODULE> modules(256);
    DWORD needed = 0;
    for (;;) {
        const auto room = static_cast<DWORD>(modules.size() * sizeof(HMODULE));
        if (!::EnumProcessModules(process, modules.data(), room, &needed))
            return;
        // needed is the size in bytes of the whole list, even when room was too small: with 8-byte
        // handles, 300 modules need 2400 against the first 2048, so the vector grows to 300 and
        // the call is repeated.
        if (needed <= room)
            break;
        modules.resize(needed / sizeof(HMODULE));
    }
    // Drops the unused null handles, for which GetModuleFileNameW would give the program's own
    // path.
    modules.resize(needed / sizeof(HMODULE));
    const HMODULE program = ::GetModuleHandleW(nullptr);
    for (const HMODULE module : modules) {
        if (module == program)
            continue;
        wchar_t path[MAX_PATH * 4];
        const DWORD length = ::GetModuleFileNameW(module, path, static_cast<DWORD>(std::size(path)));
        if (length > 0)
            std::fprintf(file, "library %s\n", qUtf8Printable(QString::fromWCharArray(path, static_cast<int>(length))));
    }
}
