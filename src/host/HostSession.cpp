#include "host/HostSession.h"

#include <QCursor>
#include <QGuiApplication>

HostSession::Wait::Wait(HostSession& session) : m_session(session)
{
    m_session.m_waiting = true;
    // Without windows (a test's core application) there is no pointer to change.
    m_cursor = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (m_cursor)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

HostSession::Wait::~Wait()
{
    if (m_cursor)
        QGuiApplication::restoreOverrideCursor();
    m_session.m_waiting = false;
}

HostReply HostSession::send(SendMode mode, const QString& entry)
{
    const Wait wait(*this);
    return m_link->send(mode, entry);
}

QJsonObject HostSession::ActivePNR()
{
    std::optional<QJsonObject> pnr;
    {
        const Wait wait(*this);
        pnr = m_link->activePnr();
    }
    if (!pnr)
        throw HostLinkError("the terminal has no active booking");
    return *pnr;
}
