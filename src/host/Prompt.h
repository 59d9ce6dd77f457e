#pragma once

#include "link/MessageStyle.h"

#include <QString>

enum class PromptAnswer { Ok, Cancel };

struct PromptRequest {
    QString title;
    QString text; // lines separated by "\r" (or "\r\n"), as the system writes them
    int style = MessageStyle::OkOnly;
    // More for whoever wants it: a file that failed and the system's reason, the steps
    // an update carried out. The box offers it behind its details and the run log keeps
    // it. Empty for most boxes.
    QString details{};
};

// The one way the system asks the agent something or tells it something in a box.
// The desktop answers with a real message box; tests answer from a script.
class Prompt {
public:
    virtual ~Prompt() = default;
    virtual PromptAnswer ask(const PromptRequest& request) = 0;
};

// The text as a message box shows it: every "\r\n" or lone "\r" becomes a line break.
QString promptDisplayText(const QString& text);
