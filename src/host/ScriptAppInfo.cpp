/*
 * Builds the about text from the application's fields and shows it through the prompt, leaving out
 * the run log lines that have nothing to say.
 */
#include "host/ScriptAppInfo.h"

void ScriptAppInfo::Show(const ApplicationObject& application)
{
    // One arg() call fills all the places at once, so a "%1" inside a name is not replaced in
    // turn.
    QString text = QStringLiteral("%1 %2\r\rTerminal session: %3\rOffice ID: %4")
                       .arg(application.name, application.version, application.sessionName, application.officeId);
    if (!application.runLogFolder.isEmpty())
        text += QStringLiteral("\rRun logs: ") + application.runLogFolder;
    if (!application.runLogProblem.isEmpty())
        text += QStringLiteral("\rRun log: ") + application.runLogProblem;
    m_prompt.ask({QStringLiteral("About %1").arg(application.name), text, MessageStyle::Information});
}
