#include "host/SessionChannel.h"

#include "link/HostLink.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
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

class SocketChannel final : public SessionChannel {
public:
    explicit SocketChannel(int descriptor) : m_descriptor(descriptor) {}
    ~SocketChannel() override { close(); }
    SocketChannel(const SocketChannel&) = delete;
    SocketChannel& operator=(const SocketChannel&) = delete;

    qintptr connection() const override { return m_descriptor; }

    bool readSome(QByteArray& into) override
    {
        if (m_descriptor < 0)
            return false;
        char bytes[65536];
        for (;;) {
            const ssize_t got = ::read(m_descriptor, bytes, sizeof bytes);
            if (got > 0) {
                into.append(bytes, got);
                return true;
            }
            if (got < 0 && errno == EINTR)
                continue;
            return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }

    void writeAll(const QByteArray& bytes) override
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

    void waitForBytes(const QDeadlineTimer& deadline) override
    {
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

    void close() override
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = -1;
    }

private:
    int m_descriptor;
};

} // namespace

std::unique_ptr<SessionChannel> SessionChannel::connect(const QString& path)
{
    const int descriptor = connectTo(path);
    if (descriptor < 0)
        return nullptr;
    return std::make_unique<SocketChannel>(descriptor);
}
