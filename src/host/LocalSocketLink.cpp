#include "host/LocalSocketLink.h"

#include "host/PeerCredentials.h"
#include "host/SessionName.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QJsonValue>

namespace {

constexpr int kConnectTimeoutMs = 3000;
// The central system may be slow (a scenario can delay every answer); a terminal that
// says nothing for this long is treated as gone.
constexpr int kReplyTimeoutMs = 60000;

QString modeName(SendMode mode)
{
    switch (mode) {
    case SendMode::Entry:
        return QStringLiteral("entry");
    case SendMode::EntryEx:
        return QStringLiteral("entryEx");
    case SendMode::Display:
        return QStringLiteral("display");
    case SendMode::EntryOK:
        return QStringLiteral("entryOK");
    }
    return QString();
}

} // namespace

std::unique_ptr<LocalSocketLink> LocalSocketLink::attach(const QString& sessionName)
{
    if (!isValidSessionName(sessionName))
        throw HostLinkError("the terminal session name is not valid");
    std::unique_ptr<LocalSocketLink> link(new LocalSocketLink);
    link->m_socket.connectToServer(sessionSocketPath(sessionName));
    if (!link->m_socket.waitForConnected(kConnectTimeoutMs))
        throw HostLinkError("no terminal session is listening");
    // Without a runtime directory the socket lives in a shared one: entries go only to a
    // terminal of this user, never to whatever another user may have put under that name.
    if (!isPeerOfThisUser(link->m_socket.socketDescriptor()))
        throw HostLinkError("the terminal session belongs to another user");
    const QJsonObject answer = link->request(
        {{QStringLiteral("op"), QStringLiteral("attach")},
         {QStringLiteral("client"), QStringLiteral("pta")},
         {QStringLiteral("version"), LinkProtocol::kVersion},
         {QStringLiteral("pid"), QCoreApplication::applicationPid()}},
        QStringLiteral("attached"));
    Q_UNUSED(answer);
    return link;
}

HostReply LocalSocketLink::send(SendMode mode, const QString& entry)
{
    const QJsonObject answer = request({{QStringLiteral("op"), QStringLiteral("entry")},
                                        {QStringLiteral("mode"), modeName(mode)},
                                        {QStringLiteral("text"), entry}},
                                       QStringLiteral("response"));
    const QJsonValue text = answer.value(QStringLiteral("text"));
    if (!text.isString())
        throw HostLinkError("the terminal answered an entry without a response text");
    return {text.toString(), answer.value(QStringLiteral("carriedOut")).toBool()};
}

std::optional<QJsonObject> LocalSocketLink::activePnr()
{
    const QJsonObject answer =
        request({{QStringLiteral("op"), QStringLiteral("pnr")}}, QStringLiteral("pnr"));
    const QJsonValue pnr = answer.value(QStringLiteral("pnr"));
    if (pnr.isNull())
        return std::nullopt;
    if (!pnr.isObject())
        throw HostLinkError("the terminal sent a booking the link cannot read");
    return pnr.toObject();
}

QJsonObject LocalSocketLink::request(const QJsonObject& message, const QString& expectedOp)
{
    try {
        return exchange(message, expectedOp);
    } catch (const HostLinkError&) {
        // After a broken or garbled exchange nothing the terminal says can be trusted
        // to belong to the next entry.
        m_socket.abort();
        throw;
    }
}

QJsonObject LocalSocketLink::exchange(const QJsonObject& message, const QString& expectedOp)
{
    if (m_socket.state() != QLocalSocket::ConnectedState)
        throw HostLinkError("the connection to the terminal session was lost");
    // Every answer belongs to the message before it: whatever came since the last
    // answer would be taken for the answer to this one.
    m_reader.append(m_socket.readAll());
    if (m_reader.holdsBytes())
        throw HostLinkError("the terminal sent a message that no entry asked for");
    m_socket.write(LinkProtocol::encode(message));
    if (!m_socket.waitForBytesWritten(kConnectTimeoutMs) && m_socket.bytesToWrite() > 0)
        throw HostLinkError("the terminal session does not take the entry");

    const QDeadlineTimer deadline(kReplyTimeoutMs);
    for (;;) {
        m_reader.append(m_socket.readAll());
        if (std::optional<QJsonObject> answer = m_reader.next()) {
            const QString op = answer->value(QStringLiteral("op")).toString();
            if (op == expectedOp)
                return *answer;
            if (op == QLatin1String("refused") || op == QLatin1String("error"))
                throw HostLinkError(
                    answer->value(QStringLiteral("reason")).toString().toStdString());
            throw HostLinkError("the terminal answered with an unexpected message");
        }
        if (m_socket.state() != QLocalSocket::ConnectedState)
            throw HostLinkError("the connection to the terminal session was lost");
        if (deadline.hasExpired())
            throw HostLinkError("the terminal session did not answer in time");
        waitForBytes(deadline);
    }
}

void LocalSocketLink::waitForBytes(const QDeadlineTimer& deadline)
{
    // Blocking the thread would stop every window of it from painting for as long as the
    // host takes. The event loop turns instead, with the agent's input held back until
    // the answer is in; what else might start meanwhile waits for HostSession.
    if (!QCoreApplication::instance()) {
        m_socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        return;
    }
    QEventLoop loop;
    QObject::connect(&m_socket, &QLocalSocket::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(&m_socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&m_socket, &QLocalSocket::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(std::max<qint64>(deadline.remainingTime(), 0), &loop, &QEventLoop::quit);
    // Bytes may have come between the last look and now.
    if (m_socket.bytesAvailable() == 0 && m_socket.state() == QLocalSocket::ConnectedState)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}
