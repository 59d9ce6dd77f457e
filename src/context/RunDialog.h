#pragma once

#include <QDialog>

// A dialog the run holds and releases in its fixed order without knowing what it is.
class RunDialog : public QDialog {
public:
    using QDialog::QDialog;
    // Hides the dialog and deletes it once control is back in the event loop: the run
    // often ends from inside one of the dialog's own handlers.
    virtual void unload() = 0;
};
