/*
 * Accepts local connections for a session, turns away peers of another user, and hands the others
 * to ScriptConnection objects that live as its children. There is no separate list: the children
 * are the record of open connections, and m_attached names the one that holds the script's place.
 * serve() has to succeed before the periodic check runs, which claims the socket again once it has
 * stopped listening.
 */
#include "ScriptServer.h"

#include "Guarded.h"
#include "PeerReading.h"
#include "ScriptConnection.h"
#include "SessionClaim.h"
#include "TerminalCore.h"
#include "link/PeerCredentials.h"

#include "link/LinkProtocol.h"

#include <QLocalSocket>

namespace {

// Qt closes the server, and removes its socket file, when it cannot accept a
// connection (no file descriptor left); it says so nowhere but in isListening().
constexpr int kListeningCheckMs = 1000;

} // namespace

ScriptServer::ScriptServer(TerminalCore& core, QObject* parent) : QObject(parent), m_core(core)
{
    connect(&m_server, &QLocalServer::newConnection, this,
            [this] { guarded("taking a script connection", [this] { takeConnections(); }); });
    m_listeningCheck.setInterval(kListeningCheckMs);
    connect(&m_listeningCheck, &QTimer::timeout, this,
            [this] { guarded("checking the session's socket", [this] { keepListening(); }); });
}

// Connections go before the server, so none reports a detach to a half-destroyed one.
ScriptServer::~ScriptServer()
{
    // Cleared first, so that the releaseAttach() call from each connection's destructor returns
    // early and emits nothing.
    m_attached = nullptr;
    qDeleteAll(findChildren<ScriptConnection*>(Qt::FindDirectChildrenOnly));
}

void ScriptServer::serve(const QString& sessionName)
{
    // A claim that throws ends serve() here, before the name is kept and the check started.
    if (claimSession(m_server, sessionName))
        m_core.note(QStringLiteral("removed the socket a stopped terminal left behind"));
    m_sessionName = sessionName;
    m_core.note(QStringLiteral("serving scripts on session %1").arg(sessionName));
    m_listeningCheck.start();
}

void ScriptServer::keepListening()
{
    if (m_server.isListening())
        return;
    // Connections that never attached are what uses descriptors up; they go first.
    for (ScriptConnection* connection : findChildren<ScriptConnection*>(Qt::FindDirectChildrenOnly))
        if (!connection->isAttached() && !connection->isGone())
            connection->dropWaiting(QStringLiteral("the socket must listen again"));
    try {
        claimSession(m_server, m_sessionName);
    } catch (const SessionClaimError& failure) {
        // One failed claim is final: with the timer stopped, servingFailed is not emitted again
        // every second.
        m_listeningCheck.stop();
        m_core.note(QStringLiteral("the session's socket stopped listening and cannot listen "
                                   "again: %1")
                        .arg(QString::fromUtf8(failure.what())));
        Q_EMIT servingFailed(QString::fromUtf8(failure.what()));
        return;
    }
    m_core.note(QStringLiteral("the session's socket had stopped listening; listening again"));
}

void ScriptServer::makeRoomForOneMore()
{
    // Dropped connections stay children until their deferred deletion, so isGone() keeps them out
    // of the count.
    QList<ScriptConnection*> waiting;
    for (ScriptConnection* connection : findChildren<ScriptConnection*>(Qt::FindDirectChildrenOnly))
        if (!connection->isAttached() && !connection->isGone())
            waiting.append(connection);
    // With 15 waiting, the new one makes 16 and nobody goes; with 16, the oldest is dropped first,
    // so there are 16 again.
    if (waiting.size() < kMaxWaitingConnections)
        return;
    // Children are kept in the order they were made: the first waits longest.
    waiting.first()->dropWaiting(QStringLiteral("too many connections wait to attach; this one waited longest"));
}

void ScriptServer::takeConnections()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        // Checked before a ScriptConnection exists, so nothing that such a peer sends is read as a
        // message.
        if (!isPeerOfThisUser(socket->socketDescriptor())) {
            m_core.note(QStringLiteral("refused a connection from another user"));
            socket->write(LinkProtocol::encode(
                {{QStringLiteral("op"), QStringLiteral("refused")},
                 {QStringLiteral("reason"), QStringLiteral("this terminal session belongs to another user")}}));
            letThePeerReadWhatWasSent(*socket);
            socket->disconnectFromServer();
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            continue;
        }
        // Done before the new connection is made, so the newcomer is never the one dropped.
        makeRoomForOneMore();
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
    // A connection that never held the place also calls this when it goes, and must not free
    // another script's.
    if (m_attached != connection)
        return;
    m_attached = nullptr;
    Q_EMIT scriptAttachedChanged(false);
}
