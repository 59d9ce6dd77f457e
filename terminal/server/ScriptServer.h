#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QTimer>

class ScriptConnection;
class TerminalCore;

// Serves scripts on the session's local socket (docs/link-protocol.md): only the
// terminal's own user may connect, and one script at a time may attach. Connections
// that have not attached are few and short-lived, so that idle peers cannot use up the
// terminal's file descriptors; and a socket that stops listening is listened on again.
class ScriptServer final : public QObject {
    Q_OBJECT
public:
    // Connections may wait this long to attach, and this many at once; a new one
    // beyond that makes the oldest waiting one go.
    static constexpr int kAttachWithinMs = 5000;
    static constexpr int kMaxWaitingConnections = 16;

    ScriptServer(TerminalCore& core, QObject* parent = nullptr);
    ~ScriptServer() override;

    // Claims the session's socket and starts serving (SessionClaimError on failure).
    void serve(const QString& sessionName);
    QString sessionName() const { return m_sessionName; }
    QString socketPath() const { return m_server.fullServerName(); }

    bool hasScript() const { return m_attached != nullptr; }
    // A connection asks for the one place a script may hold.
    bool claimAttach(ScriptConnection* connection);
    void releaseAttach(ScriptConnection* connection);

Q_SIGNALS:
    void scriptAttachedChanged(bool attached);
    // The socket stopped listening and cannot be listened on again: no script can
    // reach the session any more.
    void servingFailed(const QString& reason);

private:
    void takeConnections();
    void makeRoomForOneMore();
    void keepListening();

    TerminalCore& m_core;
    // A child, so that a test can find it and stop it as an exhausted process would.
    QLocalServer m_server{this};
    QTimer m_listeningCheck;
    QString m_sessionName;
    ScriptConnection* m_attached = nullptr;
};
