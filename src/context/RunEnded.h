#pragma once

#include "host/UntrappableFailure.h"

// Thrown once the run has ended (in order or at once), so that nothing after the
// ending statement runs. Error traps let it pass; the Qt boundary swallows it.
class RunEnded final : public UntrappableFailure {
public:
    const char* what() const noexcept override { return "run ended"; }
};
