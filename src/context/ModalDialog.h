#pragma once

#include "context/RunContext.h"
#include "context/RunEnded.h"

#include <QDialog>

// Shows the dialog modally, placed on the screen like every window of the run, and
// gives its result. A handler inside the dialog's own event loop may end the run: the
// dialog then closes, and nothing after it runs. While an entry of the run is out at
// the host (the wait's check), the close box waits, like every other input.
int execModal(RunContext& run, QDialog& dialog);
