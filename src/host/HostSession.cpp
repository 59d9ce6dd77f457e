/*
 * Sends every exchange with the host through overLink, which marks the wait and remembers the
 * first link failure. From then on m_brokenBecause makes each call throw before the link is
 * touched. The timer, started by Wait, brings up the hourglass only for slow answers.
 */
#include "host/HostSession.h"

#include <QCursor>
#include <QGuiApplication>

#include <stdexcept>

HostSession::HostSession(std::unique_ptr<HostLink> link) : m_link(std::move(link))
{
    // A repeating timer would stack a new override cursor every 100 ms, while the end of the wait
    // restores just one.
    m_hourglassTimer.setSingleShot(true);
    m_hourglassTimer.setInterval(kHourglassDelay);
    QObject::connect(&m_hourglassTimer, &QTimer::timeout, [this] { showHourglass(); });
}

void HostSession::showHourglass()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    m_hourglassShown = true;
}

HostSession::Wait::Wait(HostSession& session) : m_session(session)
{
    m_session.m_waiting = true;
    // Without windows (a test's core application) there is no pointer to change.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        m_session.m_hourglassTimer.start();
}

HostSession::Wait::~Wait()
{
    m_session.m_hourglassTimer.stop();
    if (m_session.m_hourglassShown)
        QGuiApplication::restoreOverrideCursor();
    m_session.m_hourglassShown = false;
    m_session.m_waiting = false;
}

QString HostLinkBroken::message() const
{
    QString reason = QString::fromStdString(m_reason);
    // "link lost" is shown as "Link lost."; an empty reason has no first letter to raise.
    if (!reason.isEmpty())
        reason[0] = reason.at(0).toUpper();
    return reason + QStringLiteral(".\r\rThe program will terminate.");
}

template <typename Exchange>
auto HostSession::overLink(Exchange&& exchange)
{
    if (m_brokenBecause)
        throw HostLinkBroken(*m_brokenBecause);
    // Its destructor clears the waiting state and the hourglass even when the exchange throws.
    const Wait wait(*this);
    try {
        return exchange();
    } catch (const HostLinkError& failure) {
        m_brokenBecause = failure.what();
        throw HostLinkBroken(*m_brokenBecause);
    }
}

HostReply HostSession::send(SendMode mode, const QString& entry)
{
    return overLink([&] { return m_link->send(mode, entry); });
}

QJsonObject HostSession::ActivePNR()
{
    const std::optional<QJsonObject> pnr = overLink([&] { return m_link->activePnr(); });
    // A missing booking is an ordinary error: the link answered, so the session stays usable.
    if (!pnr)
        throw std::runtime_error("the terminal has no active booking");
    return *pnr;
}
