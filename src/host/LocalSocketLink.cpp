#include "host/LocalSocketLink.h"

#include "link/PeerCredentials.h"
#include "link/SessionName.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonValue>

namespace {

// The central system may be slow (a scenario can delay every answer); a terminal that
// says nothing for this long is treated as gone.
constexpr int kReplyTimeoutMs = 60000;

} // namespace

std::unique_ptr<LocalSocketLink> LocalSocketLink::attach(const QString& sessionName)
{
    if (!isValidSessionName(sessionName))
        throw HostLinkError("the terminal session name is not valid");
    std::unique_ptr<SessionChannel> channel = SessionChannel::connect(sessionSocketPath(sessionName));
    if (!channel)
        throw HostLinkError("no terminal session is listening");
    const qintptr connection = channel->connection();
    std::unique_ptr<LocalSocketLink> link(new LocalSocketLink(std::move(channel)));
    // Without a runtime directory the socket lives in a shared one, and pipe names are
    // the whole machine's: entries go only to a terminal of this user, never to whatever
    // another user may have put under that name.
    if (!isPeerOfThisUser(connection))
        throw HostLinkError("the terminal session belongs to another user");
    const QJsonObject answer = link->request({{QStringLiteral("op"), QStringLiteral("attach")},
                                              {QStringLiteral("client"), QStringLiteral("pta")},
                                              {QStringLiteral("version"), LinkProtocol::kVersion},
                                              {QStringLiteral("pid"), QCoreApplication::applicationPid()}},
                                             QStringLiteral("attached"));
    Q_UNUSED(answer);
    return link;
}

LocalSocketLink::~LocalSocketLink()
{
    close();
}

void LocalSocketLink::close()
{
    m_channel->close();
}

HostReply LocalSocketLink::send(SendMode mode, const QString& entry)
{
    const QJsonObject answer = request({{QStringLiteral("op"), QStringLiteral("entry")},
                                        {QStringLiteral("mode"), LinkProtocol::modeName(mode)},
                                        {QStringLiteral("text"), entry}},
                                       QStringLiteral("response"));
    const QJsonValue text = answer.value(QStringLiteral("text"));
    if (!text.isString())
        throw HostLinkError("the terminal answered an entry without a response text");
    return {text.toString(), answer.value(QStringLiteral("carriedOut")).toBool()};
}

std::optional<QJsonObject> LocalSocketLink::activePnr()
{
    const QJsonObject answer = request({{QStringLiteral("op"), QStringLiteral("pnr")}}, QStringLiteral("pnr"));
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
        close();
        throw;
    }
}

QJsonObject LocalSocketLink::exchange(const QJsonObject& message, const QString& expectedOp)
{
    // Every answer belongs to the message before it: whatever came since the last
    // answer would be taken for the answer to this one.
    if (!readArrived())
        throw HostLinkError("the connection to the terminal session was lost");
    if (m_reader.holdsBytes())
        throw HostLinkError("the terminal sent a message that no entry asked for");
    m_channel->writeAll(LinkProtocol::encode(message));

    const QDeadlineTimer deadline(kReplyTimeoutMs);
    for (;;) {
        const bool connected = readArrived();
        if (std::optional<QJsonObject> answer = m_reader.next()) {
            const QString op = answer->value(QStringLiteral("op")).toString();
            if (op == expectedOp)
                return *answer;
            if (op == QLatin1String("refused") || op == QLatin1String("error"))
                throw HostLinkError(answer->value(QStringLiteral("reason")).toString().toStdString());
            throw HostLinkError("the terminal answered with an unexpected message");
        }
        if (!connected)
            throw HostLinkError("the connection to the terminal session was lost");
        if (deadline.hasExpired())
            throw HostLinkError("the terminal session did not answer in time");
        m_channel->waitForBytes(deadline);
    }
}

bool LocalSocketLink::readArrived()
{
    for (;;) {
        QByteArray arrived;
        if (!m_channel->readSome(arrived))
            return false;
        if (arrived.isEmpty())
            return true;
        m_reader.append(arrived);
    }
}
