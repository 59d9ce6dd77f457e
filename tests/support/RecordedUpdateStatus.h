#pragma once

#include "context/UpdateStatus.h"

#include <QString>

// Where the updates of a run without a dialog show that they work: the test reads
// whether the wait cursor is up and which step the status bar names.
class RecordedUpdateStatus final : public UpdateStatus {
public:
    void showBusy() override { busy = true; }
    void showStep(const QString& shown) override { step = shown; }
    void showIdle() override { busy = false; }

    bool busy = false;
    QString step;
};
