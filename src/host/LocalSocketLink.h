#pragma once

#include "link/HostLink.h"
#include "link/LinkProtocol.h"

#include <QDeadlineTimer>

#include <memory>

// A running training terminal, reached over its per-user local socket. The socket is
// the operating system's own, driven by the thread's event loop: Qt's network module
// would add a library and its dependencies to every start for this one connection.
class LocalSocketLink final : public HostLink {
public:
    // Connects and attaches as a script; fails (HostLinkError) when no terminal
    // serves the session or it refuses the attach.
    static std::unique_ptr<LocalSocketLink> attach(const QString& sessionName);
    ~LocalSocketLink() override;
    LocalSocketLink(const LocalSocketLink&) = delete;
    LocalSocketLink& operator=(const LocalSocketLink&) = delete;

    HostReply send(SendMode mode, const QString& entry) override;
    std::optional<QJsonObject> activePnr() override;

private:
    explicit LocalSocketLink(int descriptor) : m_descriptor(descriptor) {}
    // Sends one message and waits for the terminal's answer of the expected kind.
    QJsonObject request(const QJsonObject& message, const QString& expectedOp);
    QJsonObject exchange(const QJsonObject& message, const QString& expectedOp);
    // Takes in what has arrived without waiting; false once the terminal has hung up.
    bool readArrived();
    void writeAll(const QByteArray& bytes);
    void waitForBytes(const QDeadlineTimer& deadline);
    void close();

    int m_descriptor;
    LinkProtocol::FrameReader m_reader;
};
