#pragma once

#include "host/Prompt.h"

#include <QList>

#include <functional>

// Answers message boxes from a script and keeps every box it was shown. A box with no
// answer left in the script is answered OK.
class ScriptedPrompt final : public Prompt {
public:
    PromptAnswer ask(const PromptRequest& request) override;

    void answerNext(PromptAnswer answer) { m_answers.append(answer); }
    // Runs while each box is up, as a real box would take the focus and the active
    // window from the dialog and give them back.
    std::function<void()> whileShown;
    const QList<PromptRequest>& shown() const { return m_shown; }

private:
    QList<PromptAnswer> m_answers;
    QList<PromptRequest> m_shown;
};
