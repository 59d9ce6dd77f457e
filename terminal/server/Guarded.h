#pragma once

#include <cstdio>
#include <exception>
#include <utility>

// Every entry point that Qt calls in the terminal (a key, a connection, a timer) runs
// its body here, so that no failure crosses Qt's event dispatch: the terminal reports
// it and keeps serving.
template <typename Body>
void guarded(const char* what, Body&& body) noexcept
{
    try {
        std::forward<Body>(body)();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "training-terminal: %s failed: %s\n", what, failure.what());
    } catch (...) {
        std::fprintf(stderr, "training-terminal: %s failed\n", what);
    }
}
