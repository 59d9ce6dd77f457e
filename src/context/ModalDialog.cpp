#include "context/ModalDialog.h"

#include "ui/ScreenPlacement.h"

#include <QEvent>

namespace {

// A close request that comes while the run waits for the host would end the dialog
// under the handler that sent the entry; it is refused, and the agent may close again.
class HoldCloseWhileWaiting final : public QObject {
public:
    HoldCloseWhileWaiting(RunContext& run, QObject* parent) : QObject(parent), m_run(run) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && m_run.isWaitingForHost()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    RunContext& m_run;
};

} // namespace

int execModal(RunContext& run, QDialog& dialog)
{
    HoldCloseWhileWaiting holdClose(run, nullptr);
    dialog.installEventFilter(&holdClose);
    ScreenPlacement::centreOnScreen(&dialog);
    const QMetaObject::Connection closing =
        QObject::connect(&run, &RunContext::finished, &dialog, [&dialog] { dialog.done(QDialog::Rejected); });
    const int result = dialog.exec();
    QObject::disconnect(closing);
    dialog.removeEventFilter(&holdClose);
    if (run.isEnded())
        throw RunEnded();
    return result;
}
