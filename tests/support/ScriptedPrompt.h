#pragma once

#include "host/Prompt.h"

#include <QList>

// Answers message boxes from a script and keeps every box it was shown. A box with no
// answer left in the script is answered OK.
class ScriptedPrompt final : public Prompt {
public:
    PromptAnswer ask(const PromptRequest& request) override;

    void answerNext(PromptAnswer answer) { m_answers.append(answer); }
    const QList<PromptRequest>& shown() const { return m_shown; }

private:
    QList<PromptAnswer> m_answers;
    QList<PromptRequest> m_shown;
};
