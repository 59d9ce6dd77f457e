#include "runlog/LoggingPrompt.h"

#include "runlog/RunLog.h"

PromptAnswer LoggingPrompt::ask(const PromptRequest& request)
{
    QString shown = request.text;
    if (!request.details.isEmpty())
        shown += QStringLiteral("\ndetails: ") + request.details;
    m_log.write(QStringLiteral("message \"%1\" (style %2):\n%3")
                    .arg(request.title, QString::number(request.style), shown));
    const PromptAnswer answer = m_prompt.ask(request);
    m_log.write(answer == PromptAnswer::Ok ? QStringLiteral("answered OK")
                                           : QStringLiteral("answered Cancel"));
    return answer;
}
