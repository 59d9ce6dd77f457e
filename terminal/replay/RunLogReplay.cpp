/*
 * Compares each masked request with the logged one at index m_served; an exact match returns the
 * logged answer and moves the index on. A mismatch or a request past the end sets a lasting
 * divergence, and the index then stays put, so later calls report the same request number and the
 * first divergence text.
 */
#include "replay/RunLogReplay.h"

#include "link/CardNumberMask.h"
#include "link/RunLogFormat.h"

RunLogReplay::RunLogReplay(RunLogRecord record, bool timing) : m_record(std::move(record)), m_timing(timing)
{
}

ReplayAnswer RunLogReplay::next(const QString& request)
{
    // The log holds what it was sent with card numbers masked; so is what comes now.
    const QString came = maskCardNumbers(request);
    if (m_diverged)
        return diverge(QStringLiteral("nothing, the replay had diverged"), came);
    if (m_served >= total())
        return diverge(QStringLiteral("no more requests"), came);
    const LoggedRequest& logged = m_record.requests.at(m_served);
    if (logged.request != came)
        return diverge(logged.request, came);
    ++m_served;
    ReplayAnswer reply;
    reply.answer.display = logged.display;
    reply.answer.carriedOut = logged.carriedOut;
    reply.answer.dropConnection = logged.broke;
    reply.answer.delayMs = m_timing ? static_cast<int>(logged.elapsedMs) : 0;
    reply.booking = logged.booking;
    return reply;
}

ReplayAnswer RunLogReplay::diverge(const QString& expected, const QString& came)
{
    // m_served counts matched requests, so the one at fault is one further: after 3 matches it is
    // request 4. An extra request after a log of 31 reads "32 of 31".
    const int number = m_served + 1;
    if (!m_diverged) {
        m_diverged = true;
        m_divergence = QStringLiteral("diverged at request %1 of %2: the log expected \"%3\", came \"%4\"")
                           .arg(number)
                           .arg(total())
                           .arg(expected, came);
    }
    ReplayAnswer reply;
    reply.answer.display = QStringLiteral("REPLAY DIVERGED AT REQUEST %1 OF %2").arg(number).arg(total());
    reply.divergence = m_divergence;
    return reply;
}

QString RunLogReplay::progress() const
{
    return QStringLiteral("request %1 of %2").arg(m_served).arg(total());
}

QString RunLogReplay::outcome() const
{
    // Tested first, because an extra request can diverge after all logged ones were served.
    if (m_diverged)
        return m_divergence;
    if (m_served < total())
        return QStringLiteral("the script ended after request %1 of %2").arg(m_served).arg(total());
    return QStringLiteral("replayed %1 requests, no divergence").arg(total());
}
