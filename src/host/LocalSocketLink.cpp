#include "host/LocalSocketLink.h"

#include "link/PeerCredentials.h"
#include "link/SessionName.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonValue>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kConnectTimeoutMs = 3000;
// The central system may be slow (a scenario can delay every answer); a terminal that
// says nothing for this long is treated as gone.
constexpr int kReplyTimeoutMs = 60000;
// A terminal on the same machine mostly answers within this: waiting on the socket alone
// for so long spares an event loop for each answer, and no window misses a frame by it.
constexpr int kQuickAnswerMs = 2;

// Waits until the descriptor is ready for the events or the time is up; false when it
// is up.
bool waitFor(int descriptor, short events, int timeoutMs)
{
    pollfd ready{descriptor, events, 0};
    for (;;) {
        const int result = ::poll(&ready, 1, timeoutMs);
        if (result >= 0 || errno != EINTR)
            return result > 0;
    }
}

// A non-blocking stream socket connected to the path, or -1.
int connectTo(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return -1;
    std::memcpy(address.sun_path, name.constData(), name.size());
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0)
        return -1;
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return descriptor;
    // A terminal whose queue of connections is full takes this one when it has room.
    int pending = 0;
    socklen_t length = sizeof pending;
    if ((errno == EAGAIN || errno == EINPROGRESS) && waitFor(descriptor, POLLOUT, kConnectTimeoutMs)
        && ::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &pending, &length) == 0 && pending == 0)
        return descriptor;
    ::close(descriptor);
    return -1;
}

} // namespace

std::unique_ptr<LocalSocketLink> LocalSocketLink::attach(const QString& sessionName)
{
    if (!isValidSessionName(sessionName))
        throw HostLinkError("the terminal session name is not valid");
    const int descriptor = connectTo(sessionSocketPath(sessionName));
    if (descriptor < 0)
        throw HostLinkError("no terminal session is listening");
    std::unique_ptr<LocalSocketLink> link(new LocalSocketLink(descriptor));
    // Without a runtime directory the socket lives in a shared one: entries go only to a
    // terminal of this user, never to whatever another user may have put under that name.
    if (!isPeerOfThisUser(descriptor))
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
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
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
    writeAll(LinkProtocol::encode(message));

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
        waitForBytes(deadline);
    }
}

bool LocalSocketLink::readArrived()
{
    if (m_descriptor < 0)
        return false;
    char bytes[65536];
    for (;;) {
        const ssize_t got = ::read(m_descriptor, bytes, sizeof bytes);
        if (got > 0) {
            m_reader.append(QByteArray(bytes, got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

void LocalSocketLink::writeAll(const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        // A terminal that has gone must not end pta with a signal.
        const ssize_t put = ::send(m_descriptor, bytes.constData() + written,
                                   static_cast<size_t>(bytes.size() - written), MSG_NOSIGNAL);
        if (put >= 0) {
            written += put;
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN && waitFor(m_descriptor, POLLOUT, kConnectTimeoutMs))
            continue;
        if (errno == EAGAIN)
            throw HostLinkError("the terminal session does not take the entry");
        throw HostLinkError("the connection to the terminal session was lost");
    }
}

void LocalSocketLink::waitForBytes(const QDeadlineTimer& deadline)
{
    // Blocking the thread would stop every window of it from painting for as long as the
    // host takes. Past the first moment the event loop turns instead, with the agent's
    // input held back until the answer is in; what else might start meanwhile waits for
    // HostSession.
    const int remainingMs = static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0));
    if (!QCoreApplication::instance()) {
        waitFor(m_descriptor, POLLIN, remainingMs);
        return;
    }
    if (waitFor(m_descriptor, POLLIN, std::min(kQuickAnswerMs, remainingMs)))
        return;
    QEventLoop loop;
    // Readable also when the terminal hangs up.
    QSocketNotifier readable(m_descriptor, QSocketNotifier::Read);
    QObject::connect(&readable, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    QTimer::singleShot(remainingMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
