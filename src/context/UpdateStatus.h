#pragma once

class QString;

// How the run shows the agent that it works on the host: a wait cursor over the dialog
// and the step it is at in the dialog's status bar. The steps use it without knowing
// the dialog.
class UpdateStatus {
public:
    virtual void showBusy() = 0;
    // The step whose entry goes out next, while the windows keep painting.
    virtual void showStep(const QString& step) = 0;
    virtual void showIdle() = 0;

protected:
    UpdateStatus() = default;
    ~UpdateStatus() = default;
    UpdateStatus(const UpdateStatus&) = default;
    UpdateStatus& operator=(const UpdateStatus&) = default;
};
