/*
 * Wraps another link and stamps the trace after each call returns, so an exchange that throws
 * leaves no stamp.
 */
#include "context/TracingLink.h"

#include "context/StartupTrace.h"

HostReply TracingLink::send(SendMode mode, const QString& entry)
{
    HostReply reply = m_link->send(mode, entry);
    // Keeps at most eight characters of the entry's first word.
    m_trace.stamp("exchange entry", qPrintable(entry.section(QLatin1Char(' '), 0, 0).left(8)));
    return reply;
}

std::optional<QJsonObject> TracingLink::activePnr()
{
    std::optional<QJsonObject> pnr = m_link->activePnr();
    m_trace.stamp("exchange pnr");
    return pnr;
}
