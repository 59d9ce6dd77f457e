/*
 * Shows a prompt as a modal box and blocks until the agent answers. The style number is read in
 * two parts: the bits under 0xF0 choose the icon, those under 0x0F the buttons. Text and details
 * both pass through promptDisplayText first.
 */
#include "host/MessageBoxPrompt.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QShortcut>

namespace {

QMessageBox::Icon iconFor(int style)
{
    switch (style & 0xF0) {
    case MessageStyle::Critical:
        return QMessageBox::Critical;
    case MessageStyle::Warning:
        return QMessageBox::Warning;
    case MessageStyle::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

PromptAnswer MessageBoxPrompt::ask(const PromptRequest& request)
{
    QMessageBox box(iconFor(request.style), request.title, promptDisplayText(request.text), QMessageBox::Ok,
                    QApplication::activeWindow());
    // Other button styles get the Ok button alone.
    if ((request.style & 0x0F) == MessageStyle::OkCancel)
        box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
    if (!request.details.isEmpty())
        box.setDetailedText(promptDisplayText(request.details));
    // Agents paste a box's text into a help-desk ticket: Ctrl+C copies title and text,
    // and the details when there are any.
    const auto* copy = new QShortcut(QKeySequence::Copy, &box);
    // The lambda may hold the box by reference because the shortcut is the box's child and goes
    // with it.
    QObject::connect(copy, &QShortcut::activated, &box, [&box] {
        QString copied = box.windowTitle() + QLatin1Char('\n') + box.text();
        if (!box.detailedText().isEmpty())
            copied += QLatin1Char('\n') + box.detailedText();
        QGuiApplication::clipboard()->setText(copied);
    });
    box.setWindowModality(Qt::ApplicationModal);
    // Anything but Ok counts as Cancel, so closing an Ok/Cancel box does not confirm it.
    return box.exec() == QMessageBox::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
}
