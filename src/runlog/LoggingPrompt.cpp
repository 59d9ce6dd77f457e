#include "runlog/LoggingPrompt.h"

#include "runlog/RunLog.h"

PromptAnswer LoggingPrompt::ask(const PromptRequest& request)
{
    m_log.write(QStringLiteral("message \"%1\" (style %2):\n%3")
                    .arg(request.title, QString::number(request.style), request.text));
    if (!request.details.isEmpty())
        m_log.write(QStringLiteral("details:\n%1").arg(request.details));
    const PromptAnswer answer = m_prompt.ask(request);
    m_log.write(answer == PromptAnswer::Ok ? QStringLiteral("answered OK")
                                           : QStringLiteral("answered Cancel"));
    return answer;
}
