#pragma once

#include "host/Prompt.h"

class RunLog;

// The agent's message boxes, each written to the run log with the agent's answer.
class LoggingPrompt final : public Prompt {
public:
    LoggingPrompt(Prompt& prompt, RunLog& log) : m_prompt(prompt), m_log(log) {}

    PromptAnswer ask(const PromptRequest& request) override;

private:
    Prompt& m_prompt;
    RunLog& m_log;
};
