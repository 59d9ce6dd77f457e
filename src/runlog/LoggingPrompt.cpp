/*
 * Logs the box before it is shown and its answer afterwards, so a run that stops while the box is
 * open still shows what was asked.
 */
#include "runlog/LoggingPrompt.h"

#include "link/RunLogFormat.h"
#include "runlog/RunLog.h"

PromptAnswer LoggingPrompt::ask(const PromptRequest& request)
{
    QString shown = promptDisplayText(request.text);
    if (!request.details.isEmpty())
        shown += QStringLiteral("\ndetails: ") + promptDisplayText(request.details);
    m_log.write(
        QStringLiteral("message \"%1\" (%2):\n%3").arg(request.title, RunLogFormat::styleName(request.style), shown));
    const PromptAnswer answer = m_prompt.ask(request);
    // An answer other than Ok is logged as Cancel.
    m_log.write(answer == PromptAnswer::Ok ? QStringLiteral("answered OK") : QStringLiteral("answered Cancel"));
    return answer;
}
