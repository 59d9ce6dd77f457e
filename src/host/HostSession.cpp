#include "host/HostSession.h"

QJsonObject HostSession::ActivePNR()
{
    std::optional<QJsonObject> pnr = m_link->activePnr();
    if (!pnr)
        throw HostLinkError("the terminal has no active booking");
    return *pnr;
}
