#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <memory>

// The byte stream to a training terminal: the operating system's own local socket on
// Linux, its named pipe on Windows, driven by the thread's event loop. Qt's network
// module would add a library and its dependencies to every start for this one
// connection. Failures the link must report raise HostLinkError.
class SessionChannel {
public:
    // Connected to the session at path (sessionSocketPath), or none when no terminal
    // takes the connection there.
    static std::unique_ptr<SessionChannel> connect(const QString& path);
    virtual ~SessionChannel() = default;

    // The descriptor or handle the peer check reads (isPeerOfThisUser).
    virtual qintptr connection() const = 0;
    // Appends to into what one read takes of what has arrived (at most 64 KiB), without
    // waiting; false once the terminal has hung up or the channel is closed.
    virtual bool readSome(QByteArray& into) = 0;
    virtual void writeAll(const QByteArray& bytes) = 0;
    // Returns once bytes may have arrived, the terminal hung up or the deadline passed.
    // Blocking the thread would stop every window of it from painting for as long as
    // the host takes: past the first moment the event loop turns instead, with the
    // agent's input held back until the answer is in.
    virtual void waitForBytes(const QDeadlineTimer& deadline) = 0;
    virtual void close() = 0;
};
