#pragma once

#include "context/ErrorDefinitions.h"
#include "context/RunEnded.h"
#include "host/FileError.h"
#include "host/ScriptUI.h"

#include <exception>
#include <utility>

// The error traps a procedure wraps its body in. Whatever the body held (host objects,
// parameter lists) is released by unwinding before the trap acts. An untrappable
// failure (the end of the run, a broken link to the terminal) passes every one of them
// unchanged.

[[noreturn]] inline void raiseScriptError(ScriptUI& ui, const ErrorDef& error, const QString& details = QString())
{
    ui.RaiseError(error.number(), kScriptTitle, error.text, error.style, details);
}

// What the help desk needs beside the error's own text: a file that could not be read
// or written says which and why. Other failures carry nothing more.
inline QString failureDetails(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const FileError& fileFailure) {
        return QString::fromUtf8(fileFailure.what());
    } catch (...) {
        return QString();
    }
}

// Checking trap: an unexpected failure becomes the procedure's own error; a script
// error already pending (raised deeper down or by the body) travels on unchanged.
template <typename Body>
decltype(auto) checkingTrap(ScriptUI& ui, const ErrorDef& own, Body&& body)
{
    try {
        return std::forward<Body>(body)();
    } catch (const UntrappableFailure&) {
        throw;
    } catch (...) {
        if (ui.ErrorNumber() == 0)
            raiseScriptError(ui, own, failureDetails(std::current_exception()));
        ui.ReRaise();
    }
}

// Direct trap: whatever failed, the procedure raises its own error at once.
template <typename Body>
decltype(auto) directTrap(ScriptUI& ui, const ErrorDef& own, Body&& body)
{
    try {
        return std::forward<Body>(body)();
    } catch (const UntrappableFailure&) {
        throw;
    } catch (...) {
        raiseScriptError(ui, own, failureDetails(std::current_exception()));
    }
}

// Re-raising trap: whatever failed, the procedure's own error replaces any pending
// one and travels on with the source that raised it, as ReRaise gives it.
template <typename Body>
decltype(auto) reRaisingTrap(ScriptUI& ui, const ErrorDef& own, const QString& source, Body&& body)
{
    try {
        return std::forward<Body>(body)();
    } catch (const UntrappableFailure&) {
        throw;
    } catch (...) {
        ui.ReRaise(own.number(), source, own.text);
    }
}

// Swallowing trap: whatever failed, the run goes on with the body's work cut short
// and nothing shown. The failure's pending error is cleared, so that a later, different
// failure of the run is shown with its own text.
template <typename Body>
void swallowingTrap(ScriptUI& ui, Body&& body)
{
    try {
        std::forward<Body>(body)();
    } catch (const UntrappableFailure&) {
        throw;
    } catch (...) {
        ui.ClearError();
    }
}
