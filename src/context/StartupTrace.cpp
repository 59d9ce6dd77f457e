/*
 * Writes the start-up trace to a file the object owns until its destruction, flushing after each
 * stamp so that a killed process loses no finished line.
 */
#include "context/StartupTrace.h"

#include "context/ProcessFigures.h"

#include <chrono>
#include <cstdlib>

namespace {

long long steadyMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

std::unique_ptr<StartupTrace> StartupTrace::fromEnvironment()
{
    const char* path = std::getenv("PTA_STARTUP_TRACE");
    // An unset or empty variable, like a file that cannot be opened, means no trace.
    if (!path || !*path)
        return nullptr;
    std::FILE* file = std::fopen(path, "w");
    if (!file)
        return nullptr;
    return std::unique_ptr<StartupTrace>(new StartupTrace(file));
}

StartupTrace::~StartupTrace()
{
    std::fclose(m_file);
}

void StartupTrace::stamp(const char* what)
{
    std::fprintf(m_file, "%lld %ld %s\n", steadyMicroseconds(), peakResidentKilobytes(), what);
    std::fflush(m_file);
}

void StartupTrace::stamp(const char* what, const char* detail)
{
    std::fprintf(m_file, "%lld %ld %s %s\n", steadyMicroseconds(), peakResidentKilobytes(), what, detail);
    std::fflush(m_file);
}

void StartupTrace::finish()
{
    // The libraries come first because a reader waiting for the trace takes the "start-up done"
    // line as its end; that stamp's flush writes them out too.
    listLoadedLibraries(m_file);
    stamp("start-up done");
}
