#pragma once

#include "host/Prompt.h"

#include <QString>

// What a script tells the scripting interface about itself.
struct ApplicationObject {
    QString name;
    QString version;
    QString sessionName;   // the terminal session the script is attached to
    QString officeId;      // the terminal's office, as the script knows it
    QString runLogFolder;  // where the logs of the last runs are kept; empty when none are
    QString runLogProblem; // why this run's log is missing or cut; empty when it is whole
};

// The interface's "about this script" service, offered on F2.
class ScriptAppInfo final {
public:
    explicit ScriptAppInfo(Prompt& prompt) : m_prompt(prompt) {}
    void Show(const ApplicationObject& application);

private:
    Prompt& m_prompt;
};
