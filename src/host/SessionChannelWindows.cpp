#include "host/SessionChannel.h"

#include "link/HostLink.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <windows.h>

namespace {

constexpr int kConnectTimeoutMs = 3000;
// As on Linux: most answers of a terminal on the same machine come within this, and
// waiting on the pipe alone for so long spares an event loop for each.
constexpr int kQuickAnswerMs = 2;
// The longest the wait below sleeps before it serves the thread's events again, should a
// message come that does not wake it (one seen but left in the queue).
constexpr DWORD kEventSliceMs = 20;

DWORD remainingMs(const QDeadlineTimer& deadline)
{
    return static_cast<DWORD>(std::max<qint64>(deadline.remainingTime(), 0));
}

// The client's end of the pipe, in overlapped mode: one read is always under way, and
// its event is what the waits watch, as the socket's readability is on Linux.
class PipeChannel final : public SessionChannel {
public:
    explicit PipeChannel(HANDLE pipe)
        : m_pipe(pipe)
        , m_readDone(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
        , m_writeDone(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
        m_read.hEvent = m_readDone;
        m_write.hEvent = m_writeDone;
    }
    ~PipeChannel() override
    {
        close();
        ::CloseHandle(m_readDone);
        ::CloseHandle(m_writeDone);
    }
    PipeChannel(const PipeChannel&) = delete;
    PipeChannel& operator=(const PipeChannel&) = delete;

    qintptr connection() const override { return reinterpret_cast<qintptr>(m_pipe); }

    bool readSome(QByteArray& into) override
    {
        if (m_pipe == INVALID_HANDLE_VALUE)
            return false;
        if (!m_reading && !startRead())
            return false;
        DWORD got = 0;
        if (!::GetOverlappedResult(m_pipe, &m_read, &got, FALSE))
            return ::GetLastError() == ERROR_IO_INCOMPLETE;
        into.append(m_buffer, static_cast<qsizetype>(got));
        // The next read is under way before anyone waits for it.
        m_reading = false;
        return startRead();
    }

    void writeAll(const QByteArray& bytes) override
    {
        qsizetype written = 0;
        while (written < bytes.size()) {
            const auto size = static_cast<DWORD>(bytes.size() - written);
            if (!::WriteFile(m_pipe, bytes.constData() + written, size, nullptr, &m_write)) {
                if (::GetLastError() != ERROR_IO_PENDING)
                    throw HostLinkError("the connection to the terminal session was lost");
                if (::WaitForSingleObject(m_writeDone, kConnectTimeoutMs) != WAIT_OBJECT_0) {
                    ::CancelIoEx(m_pipe, &m_write);
                    DWORD ignored = 0;
                    ::GetOverlappedResult(m_pipe, &m_write, &ignored, TRUE);
                    throw HostLinkError("the terminal session does not take the entry");
                }
            }
            DWORD put = 0;
            if (!::GetOverlappedResult(m_pipe, &m_write, &put, FALSE))
                throw HostLinkError("the connection to the terminal session was lost");
            written += put;
        }
    }

    void waitForBytes(const QDeadlineTimer& deadline) override
    {
        // Without a read under way the pipe is broken, which the next read says.
        if (!m_reading)
            return;
        if (!QCoreApplication::instance()) {
            ::WaitForSingleObject(m_readDone, remainingMs(deadline));
            return;
        }
        if (::WaitForSingleObject(m_readDone, std::min<DWORD>(kQuickAnswerMs, remainingMs(deadline))) == WAIT_OBJECT_0)
            return;
        // The thread's events are served while it waits, as an event loop would serve
        // them, and the system's own wait watches the read (done also when the terminal
        // hangs up) and the thread's messages together. A QWinEventNotifier made for
        // each wait is not safe: its thread-pool callback, armed again by the still
        // signalled event, could post to the notifier after the wait had dropped it.
        for (;;) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            const DWORD left = remainingMs(deadline);
            if (left == 0
                || ::MsgWaitForMultipleObjects(1, &m_readDone, FALSE, std::min(left, kEventSliceMs), QS_ALLINPUT)
                       == WAIT_OBJECT_0)
                return;
        }
    }

    void close() override
    {
        if (m_pipe == INVALID_HANDLE_VALUE)
            return;
        if (m_reading) {
            // The read under way writes into m_buffer until it is done.
            ::CancelIoEx(m_pipe, &m_read);
            DWORD ignored = 0;
            ::GetOverlappedResult(m_pipe, &m_read, &ignored, TRUE);
            m_reading = false;
        }
        ::CloseHandle(m_pipe);
        m_pipe = INVALID_HANDLE_VALUE;
    }

private:
    // Finished at once or under way: GetOverlappedResult takes it either way.
    bool startRead()
    {
        if (!::ReadFile(m_pipe, m_buffer, sizeof m_buffer, nullptr, &m_read) && ::GetLastError() != ERROR_IO_PENDING)
            return false;
        m_reading = true;
        return true;
    }

    HANDLE m_pipe;
    HANDLE m_readDone;
    HANDLE m_writeDone;
    OVERLAPPED m_read{};
    OVERLAPPED m_write{};
    bool m_reading = false;
    char m_buffer[65536];
};

} // namespace

std::unique_ptr<SessionChannel> SessionChannel::connect(const QString& path)
{
    const std::wstring name = path.toStdWString();
    const QDeadlineTimer deadline(kConnectTimeoutMs);
    for (;;) {
        // Identification only: whatever serves the name may learn who connects, but
        // cannot act as this user.
        const HANDLE pipe =
            ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                          FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
        if (pipe != INVALID_HANDLE_VALUE)
            return std::make_unique<PipeChannel>(pipe);
        // A terminal whose every pipe instance is taken makes another as it accepts.
        if (::GetLastError() != ERROR_PIPE_BUSY || deadline.hasExpired()
            || !::WaitNamedPipeW(name.c_str(), std::max<DWORD>(remainingMs(deadline), 1)))
            return nullptr;
    }
}
