#pragma once

#include "host/SessionChannel.h"
#include "link/HostLink.h"
#include "link/LinkProtocol.h"

#include <memory>

// A running training terminal, reached over its per-user local socket (a named pipe on
// Windows; SessionChannel.h).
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
    explicit LocalSocketLink(std::unique_ptr<SessionChannel> channel) : m_channel(std::move(channel)) {}
    // Sends one message and waits for the terminal's answer of the expected kind.
    QJsonObject request(const QJsonObject& message, const QString& expectedOp);
    QJsonObject exchange(const QJsonObject& message, const QString& expectedOp);
    // Takes in what has arrived without waiting; false once the terminal has hung up.
    bool readArrived();
    void close();

    std::unique_ptr<SessionChannel> m_channel;
    LinkProtocol::FrameReader m_reader;
};
