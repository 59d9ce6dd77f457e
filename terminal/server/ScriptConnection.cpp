/*
 * Carries one script's conversation with the terminal over a local socket. Bytes that arrive go
 * through the frame reader, and each whole message is served before the next is taken out:
 * attaching claims the server's single place, entries and booking reads go to the core, and the
 * answers are written back. m_answerHeld pauses this path while an answer waits out its delay, and
 * m_gone ends it for good. Attaching has to come first; any other message before it gets an error.
 */
#include "ScriptConnection.h"

#include "Guarded.h"
#include "PeerReading.h"
#include "ScriptServer.h"
#include "TerminalCore.h"

#include "link/HostLink.h"

#include <QJsonValue>
#include <QLocalSocket>
#include <QStringList>
#include <QTimer>

namespace {

QString op(const QJsonObject& message)
{
    return message.value(QStringLiteral("op")).toString();
}

} // namespace

ScriptConnection::ScriptConnection(QLocalSocket* socket, TerminalCore& core, ScriptServer& server)
    : QObject(&server), m_socket(socket), m_core(core), m_server(server)
{
    m_socket->setParent(this);
    // What the peer sends while its answer is held back stays in the socket (and then
    // in the peer) instead of piling up here.
    m_socket->setReadBufferSize(LinkProtocol::kMaxLineBytes);
    // Fires once even for a script that attached in time; the two flags make it do nothing for one
    // that did or has left. The 5000 ms are reported as 5 seconds.
    QTimer::singleShot(ScriptServer::kAttachWithinMs, this, [this] {
        guarded("timing a script's attach", [this] {
            if (!m_attached && !m_gone)
                drop(QStringLiteral("it did not attach within %1 seconds").arg(ScriptServer::kAttachWithinMs / 1000));
        });
    });
    const auto read = [this] { guarded("reading a script's message", [this] { readMessages(); }); };
    connect(m_socket, &QLocalSocket::readyRead, this, read);
    connect(m_socket, &QLocalSocket::disconnected, this,
            [this] { guarded("detaching a script", [this] { leave(); }); });
    // Bytes may have come with the connection itself.
    QTimer::singleShot(0, this, read);
}

ScriptConnection::~ScriptConnection()
{
    // The socket is a child and is destroyed only after this body, so its signals are cut off
    // first and cannot call leave() on an object half gone.
    m_socket->disconnect(this);
    m_server.releaseAttach(this);
}

void ScriptConnection::dropWaiting(const QString& why)
{
    drop(why);
}

void ScriptConnection::readMessages()
{
    // readyRead may fire while an answer is held back; the bytes then stay in the socket until the
    // delayed answer calls readMessages() again.
    if (m_gone || m_answerHeld)
        return;
    // One read can bring several messages or only part of one: the loop runs until the reader has
    // no whole message left, or until serving one holds its answer back or ends the connection.
    while (!m_gone && !m_answerHeld) {
        std::optional<QJsonObject> message;
        try {
            m_reader.append(m_socket->readAll());
            message = m_reader.next();
        } catch (const HostLinkError& broken) {
            drop(QString::fromUtf8(broken.what()));
            return;
        }
        if (!message)
            return;
        serve(*message);
        if (!m_gone && m_socket->bytesToWrite() > kMaxUnsentBytes) {
            drop(QStringLiteral("it does not read its answers"));
            return;
        }
    }
}

void ScriptConnection::serve(const QJsonObject& message)
{
    const QString kind = op(message);
    if (kind == QLatin1String("attach"))
        attach(message);
    else if (!m_attached)
        fail(QStringLiteral("attach before anything else"));
    else if (kind == QLatin1String("entry"))
        entry(message);
    else if (kind == QLatin1String("pnr"))
        readPnr();
    else
        fail(QStringLiteral("the terminal does not serve \"%1\"").arg(kind));
}

void ScriptConnection::attach(const QJsonObject& message)
{
    // A second attach costs only an error: the script keeps its place and its connection.
    if (m_attached) {
        fail(QStringLiteral("this script is attached already"));
        return;
    }
    // A missing version reads as 0. The check comes before the claim, so that a peer refused for
    // its version never holds the place.
    if (message.value(QStringLiteral("version")).toInt() != LinkProtocol::kVersion) {
        refuse(QStringLiteral("the terminal speaks link version %1 only").arg(LinkProtocol::kVersion));
        return;
    }
    if (!m_server.claimAttach(this)) {
        refuse(QStringLiteral("another script is attached to this terminal session; "
                              "wait until it ends"));
        return;
    }
    m_attached = true;
    m_core.note(QStringLiteral("script attached: %1, pid %2")
                    .arg(message.value(QStringLiteral("client")).toString(QStringLiteral("?")),
                         QString::number(message.value(QStringLiteral("pid")).toInteger())));
    reply({{QStringLiteral("op"), QStringLiteral("attached")}, {QStringLiteral("session"), m_server.sessionName()}});
}

void ScriptConnection::entry(const QJsonObject& message)
{
    const QString mode = message.value(QStringLiteral("mode")).toString();
    const QJsonValue text = message.value(QStringLiteral("text"));
    if (!LinkProtocol::modeNamed(mode) || !text.isString()) {
        fail(QStringLiteral("an entry needs a known mode and a text"));
        return;
    }
    const HostAnswer answer = m_core.submit(EntrySource::Script, mode, text.toString());
    // Tested before any reply, so the peer sees the connection end without an answer to this
    // entry.
    if (answer.dropConnection) {
        drop(QStringLiteral("the scenario breaks the connection here"));
        return;
    }
    const QJsonObject response{{QStringLiteral("op"), QStringLiteral("response")},
                               {QStringLiteral("text"), answer.display},
                               {QStringLiteral("carriedOut"), answer.carriedOut}};
    // The answer goes out at once here, whatever delay it carries.
    if (answer.closeAfterAnswer) {
        reply(response);
        drop(QStringLiteral("the replay diverged"));
        return;
    }
    if (answer.delayMs <= 0) {
        reply(response);
        return;
    }
    // From here readMessages() takes nothing more until the timer has run. The timer is bound to
    // this object, so it never fires after the deletion, and reply() writes nothing once m_gone is
    // set.
    m_answerHeld = true;
    QTimer::singleShot(answer.delayMs, this, [this, response] {
        guarded("answering a script", [this, &response] {
            m_answerHeld = false;
            reply(response);
            // Requests that came during the delay may raise no new readyRead, so they are picked
            // up here.
            readMessages();
        });
    });
}

void ScriptConnection::readPnr()
{
    const BookingAnswer answer = m_core.readPnr();
    if (answer.dropConnection) {
        drop(QStringLiteral("the replayed run's link broke here"));
        return;
    }
    if (!answer.refusal.isEmpty()) {
        fail(answer.refusal);
        drop(QStringLiteral("the replay diverged"));
        return;
    }
    reply({{QStringLiteral("op"), QStringLiteral("pnr")},
           {QStringLiteral("pnr"), answer.pnr ? QJsonValue(*answer.pnr) : QJsonValue(QJsonValue::Null)}});
}

void ScriptConnection::reply(const QJsonObject& message)
{
    if (!m_gone)
        m_socket->write(LinkProtocol::encode(message));
}

void ScriptConnection::refuse(const QString& reason)
{
    m_core.note(QStringLiteral("refused a script: %1").arg(reason));
    reply({{QStringLiteral("op"), QStringLiteral("refused")}, {QStringLiteral("reason"), reason}});
    m_gone = true;
    letThePeerReadWhatWasSent(*m_socket);
    m_socket->disconnectFromServer();
}

void ScriptConnection::fail(const QString& reason)
{
    reply({{QStringLiteral("op"), QStringLiteral("error")}, {QStringLiteral("reason"), reason}});
}

// Ends the connection from this side. abort() can raise disconnected, which already runs leave();
// the direct call below covers a socket that raises nothing.
void ScriptConnection::drop(const QString& why)
{
    m_core.note(QStringLiteral("dropped the script's connection: %1").arg(why));
    m_gone = true;
    // An answer given just before (one held back) still goes, as far as the peer takes it.
    m_socket->flush();
    letThePeerReadWhatWasSent(*m_socket);
    m_socket->abort();
    leave();
}

// May run twice for one connection, from drop() and from the disconnected signal: the flag keeps
// the detach note to one, and a second release finds the place no longer its own.
void ScriptConnection::leave()
{
    if (m_attached) {
        m_attached = false;
        m_core.note(QStringLiteral("script detached"));
    }
    m_gone = true;
    m_server.releaseAttach(this);
    // Deferred, since callers up the stack, such as the loop in readMessages(), still look at
    // m_gone afterwards.
    deleteLater();
}
