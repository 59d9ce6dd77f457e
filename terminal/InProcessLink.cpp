#include "InProcessLink.h"

HostReply InProcessLink::send(SendMode mode, const QString& entry)
{
    if (m_dropped)
        throw HostLinkError("the connection to the terminal session was lost");
    m_sent->append({mode, entry});
    const HostAnswer answer = m_central.answer(entry);
    if (answer.dropConnection) {
        m_dropped = true;
        throw HostLinkError("the connection to the terminal session was lost");
    }
    m_sent->last().display = answer.display;
    // A scenario's delay only matters to a real connection; tests need not wait.
    return {answer.display, answer.carriedOut};
}
