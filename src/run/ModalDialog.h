#pragma once

#include "run/RunContext.h"
#include "run/RunEnded.h"

#include <QDialog>

// Shows the dialog modally and gives its result. A handler inside the dialog's own
// event loop may have ended the run; then nothing after the dialog runs.
inline int execModal(RunContext& run, QDialog& dialog)
{
    const int result = dialog.exec();
    if (run.isEnded())
        throw RunEnded();
    return result;
}
