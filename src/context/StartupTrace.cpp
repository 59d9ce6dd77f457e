/*
 * Writes timing and memory lines to a trace file that an environment variable names. The factory
 * opens the file and hands it to the trace object, which closes it when destroyed; with no usable
 * path there is no object, so callers must expect null.
 */
#include "context/StartupTrace.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

#include <link.h>

namespace {

// Scans the process status for its peak resident size; -1 means the file or the line was not
// there.
long peakKilobytes()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long peak = -1;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            // strtol skips the leading blanks and stops at the unit, so "VmHWM:   5120 kB" gives
            // 5120.
            peak = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return peak;
}

long long steadyMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

std::unique_ptr<StartupTrace> StartupTrace::fromEnvironment()
{
    const char* path = std::getenv("PTA_STARTUP_TRACE");
    if (!path || !*path)
        return nullptr;
    std::FILE* file = std::fopen(path, "w");
    if (!file)
        return nullptr;
    // Line buffering pushes each line out at its newline; with full buffering, a killed process
    // would lose the lines still held.
    std::setvbuf(file, nullptr, _IOLBF, 0);
    return std::unique_ptr<StartupTrace>(new StartupTrace(file));
}

StartupTrace::~StartupTrace()
{
    std::fclose(m_file);
}

void StartupTrace::stamp(const char* what)
{
    std::fprintf(m_file, "%lld %ld %s\n", steadyMicroseconds(), peakKilobytes(), what);
}

void StartupTrace::stamp(const char* what, const char* detail)
{
    std::fprintf(m_file, "%lld %ld %s %s\n", steadyMicroseconds(), peakKilobytes(), what, detail);
}

void StartupTrace::finish()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* file) {
            // The program itself and the kernel's vDSO come without a file name.
            if (info->dlpi_name && *info->dlpi_name)
                std::fprintf(static_cast<std::FILE*>(file), "library %s\n", info->dlpi_name);
            // Zero keeps the iteration going; another value would stop it after this object.
            return 0;
        },
        m_file);
    stamp("start-up done");
}
