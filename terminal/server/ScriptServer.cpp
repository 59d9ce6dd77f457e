#include "ScriptServer.h"

#include "Guarded.h"
#include "host/PeerCredentials.h"
#include "ScriptConnection.h"
#include "SessionClaim.h"
#include "TerminalCore.h"

#include "host/LinkProtocol.h"

#include <QLocalSocket>

ScriptServer::ScriptServer(TerminalCore& core, QObject* parent) : QObject(parent), m_core(core)
{
    connect(&m_server, &QLocalServer::newConnection, this,
            [this] { guarded("taking a script connection", [this] { takeConnections(); }); });
}

// Connections go before the server, so none reports a detach to a half-destroyed one.
ScriptServer::~ScriptServer()
{
    m_attached = nullptr;
    qDeleteAll(findChildren<ScriptConnection*>(Qt::FindDirectChildrenOnly));
}

void ScriptServer::serve(const QString& sessionName)
{
    if (claimSession(m_server, sessionName))
        m_core.note(QStringLiteral("removed the socket a stopped terminal left behind"));
    m_sessionName = sessionName;
    m_core.note(QStringLiteral("serving scripts on session %1").arg(sessionName));
}

void ScriptServer::takeConnections()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        if (!isPeerOfThisUser(socket->socketDescriptor())) {
            m_core.note(QStringLiteral("refused a connection from another user"));
            socket->write(LinkProtocol::encode(
                {{QStringLiteral("op"), QStringLiteral("refused")},
                 {QStringLiteral("reason"),
                  QStringLiteral("this terminal session belongs to another user")}}));
            socket->disconnectFromServer();
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            continue;
        }
        new ScriptConnection(socket, m_core, *this);
    }
}

bool ScriptServer::claimAttach(ScriptConnection* connection)
{
    if (m_attached && m_attached != connection)
        return false;
    m_attached = connection;
    Q_EMIT scriptAttachedChanged(true);
    return true;
}

void ScriptServer::releaseAttach(ScriptConnection* connection)
{
    if (m_attached != connection)
        return;
    m_attached = nullptr;
    Q_EMIT scriptAttachedChanged(false);
}
