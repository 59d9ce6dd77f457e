/*
 * Each request is recorded before whileShown runs, so the callback already finds it in shown().
 */
#include "ScriptedPrompt.h"

PromptAnswer ScriptedPrompt::ask(const PromptRequest& request)
{
    m_shown.append(request);
    if (whileShown)
        whileShown();
    return m_answers.isEmpty() ? PromptAnswer::Ok : m_answers.takeFirst();
}
