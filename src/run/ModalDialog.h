#pragma once

#include "run/RunContext.h"
#include "run/RunEnded.h"

#include <QDialog>

// Shows the dialog modally and gives its result. A handler inside the dialog's own
// event loop may end the run: the dialog then closes, and nothing after it runs.
inline int execModal(RunContext& run, QDialog& dialog)
{
    const QMetaObject::Connection closing =
        QObject::connect(&run, &RunContext::finished, &dialog, [&dialog] { dialog.done(QDialog::Rejected); });
    const int result = dialog.exec();
    QObject::disconnect(closing);
    if (run.isEnded())
        throw RunEnded();
    return result;
}
