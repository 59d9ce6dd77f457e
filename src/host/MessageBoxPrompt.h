#pragma once

#include "host/Prompt.h"

// Prompts as real, application-modal message boxes.
class MessageBoxPrompt final : public Prompt {
public:
    PromptAnswer ask(const PromptRequest& request) override;
};
