#pragma once

#include "host/Prompt.h"

#include <QString>

#include <functional>
#include <optional>

// Script errors and message boxes for one run. At most one error is pending; once
// raised it stays until the run ends, unless a trap that lets the run go on after a
// failure clears it.
class ScriptUI final {
public:
    explicit ScriptUI(Prompt& prompt) : m_prompt(prompt) {}

    // Records the error as pending and fails with it. When an error is already
    // pending, the first one is kept, so the agent sees the innermost failure. The
    // details, when given, are shown with the error behind the text.
    [[noreturn]] void RaiseError(qint32 number, const QString& title, const QString& text, int style,
                                 const QString& details = QString());
    qint32 ErrorNumber() const { return m_pending ? m_pending->number : 0; }
    QString ErrorText() const { return m_pending ? m_pending->text : QString(); }
    // Fails again with the pending error.
    [[noreturn]] void ReRaise();
    // Records this error as the pending one, replacing any other, and fails with it.
    [[noreturn]] void ReRaise(qint32 number, const QString& source, const QString& text);
    // Forgets the pending error. Only a trap that swallows a failure and lets the run
    // go on calls it: the error it swallowed must not stand in for a later one.
    void ClearError() { m_pending.reset(); }
    // Told of the number of every error shown, just before its box (the run log keeps
    // it: the box's text may be reworded, its number stays).
    using ShownErrorObserver = std::function<void(qint32 number)>;
    void observeShownErrors(ShownErrorObserver observer) { m_shownErrorObserver = std::move(observer); }
    // Shows the error. The icon and the details are those the pending error was raised
    // with when the number is that error's (the critical icon and none otherwise); the
    // details given here follow them.
    void ShowError(qint32 number, const QString& title, const QString& text, const QString& details = QString());

    // Every other message box of the run goes through here as well.
    PromptAnswer MsgBox(const QString& text, int style, const QString& title, const QString& details = QString());

private:
    struct Pending {
        qint32 number;
        QString text;
        int style;
        QString source;
        QString details;
    };
    [[noreturn]] void failWithPending() const;

    Prompt& m_prompt;
    std::optional<Pending> m_pending;
    ShownErrorObserver m_shownErrorObserver;
};
