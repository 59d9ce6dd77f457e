#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

class ScriptConnection;
class TerminalCore;

// Serves scripts on the session's local socket (docs/link-protocol.md): only the
// terminal's own user may connect, and one script at a time may attach.
class ScriptServer final : public QObject {
    Q_OBJECT
public:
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

private:
    void takeConnections();

    TerminalCore& m_core;
    QLocalServer m_server;
    QString m_sessionName;
    ScriptConnection* m_attached = nullptr;
};
