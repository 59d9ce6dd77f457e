/*
 * Follows a sequence of steps and words its state for a failure message. A step counts as carried
 * out only once the next one begins, so the latest step is the one reported as under way.
 */
#include "flow/UpdateProgress.h"

void UpdateProgress::begin(const QString& step)
{
    if (!m_current.isEmpty()) {
        m_carriedOut.append(m_current);
        // Once true it stays true. A transmission that itself fails is still the current step, so
        // details() goes on naming the working copy.
        m_transactionEnded = m_transactionEnded || m_currentEndsTransaction;
    }
    m_current = step;
    m_currentEndsTransaction = false;
}

QString UpdateProgress::details() const
{
    if (m_current.isEmpty())
        return QString();
    QString text = QStringLiteral("Carried out before the failure:");
    if (m_carriedOut.isEmpty())
        text += QStringLiteral(" nothing.");
    for (const QString& step : m_carriedOut)
        text += QStringLiteral("\r- ") + step;
    text += QStringLiteral("\rUnder way when it failed: ") + m_current
            + QStringLiteral(" (what it had carried out stays as well).\r\r");
    text += m_transactionEnded
                ? QStringLiteral("The back-office transmission ended the booking with the changes before it.")
                : QStringLiteral("The booking's working copy holds these changes until you end or ignore the booking.");
    return text;
}
