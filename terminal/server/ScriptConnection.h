#pragma once

#include "link/LinkProtocol.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

class QLocalSocket;
class ScriptServer;
class TerminalCore;

// One peer on the session's socket, speaking the link's messages: it attaches, sends
// entries and reads the booking. Messages are served one at a time; while an answer is
// held back (a scenario's delay) the next message waits, and the terminal goes on.
class ScriptConnection final : public QObject {
    Q_OBJECT
public:
    // Takes the socket over; the connection lives under the server until its peer leaves.
    ScriptConnection(QLocalSocket* socket, TerminalCore& core, ScriptServer& server);
    ~ScriptConnection() override;

    // An answer and the next request may wait together, but no peer makes the terminal
    // keep more than this much output it does not read.
    static constexpr qsizetype kMaxUnsentBytes = 2 * LinkProtocol::kMaxLineBytes;

    bool isAttached() const { return m_attached; }
    bool isGone() const { return m_gone; }
    // The server needs the room a connection that has not attached takes.
    void dropWaiting(const QString& why);

private:
    void readMessages();
    void serve(const QJsonObject& message);
    void attach(const QJsonObject& message);
    void entry(const QJsonObject& message);
    void readPnr();
    void reply(const QJsonObject& message);
    void refuse(const QString& reason);
    void fail(const QString& reason);
    void drop(const QString& why);
    void leave();

    QLocalSocket* m_socket;
    TerminalCore& m_core;
    ScriptServer& m_server;
    LinkProtocol::FrameReader m_reader;
    bool m_attached = false;
    bool m_answerHeld = false;
    bool m_gone = false;
};
