#pragma once

#include <cstdio>
#include <memory>

// Where a start spends its time and memory, for the benchmark and the start-up guard.
// Only a start with PTA_STARTUP_TRACE naming a file keeps one: each stamp is one line,
// written at once (the benchmark ends pta as soon as its dialog is mapped),
//
//   <steady clock in microseconds> <peak resident kilobytes> <what has just happened>
//
// and the end of the start adds a "library PATH" line per shared object then loaded.
class StartupTrace final {
public:
    // The trace the environment asks for, or none.
    static std::unique_ptr<StartupTrace> fromEnvironment();
    ~StartupTrace();
    StartupTrace(const StartupTrace&) = delete;
    StartupTrace& operator=(const StartupTrace&) = delete;

    void stamp(const char* what);
    void stamp(const char* what, const char* detail);
    // The shared objects loaded now, then the line "start-up done".
    void finish();

private:
    explicit StartupTrace(std::FILE* file) : m_file(file) {}
    std::FILE* m_file;
};
