#pragma once

#include <exception>

// A failure that no error trap of the run may hold back or give a script error's text
// of its own: it travels straight to the top level that runs, which knows what to do
// with it. The end of the run is one; a broken link to the terminal session another.
class UntrappableFailure : public std::exception {};
