#pragma once

#include "host/HostLink.h"
#include "host/LinkProtocol.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

#include <memory>

// A running training terminal, reached over its per-user local socket.
class LocalSocketLink final : public HostLink {
public:
    // Connects and attaches as a script; fails (HostLinkError) when no terminal
    // serves the session or it refuses the attach.
    static std::unique_ptr<LocalSocketLink> attach(const QString& sessionName);

    HostReply send(SendMode mode, const QString& entry) override;
    std::optional<QJsonObject> activePnr() override;

private:
    LocalSocketLink() = default;
    // Sends one message and waits for the terminal's answer of the expected kind.
    QJsonObject request(const QJsonObject& message, const QString& expectedOp);
    QJsonObject exchange(const QJsonObject& message, const QString& expectedOp);
    void waitForBytes(const QDeadlineTimer& deadline);

    QLocalSocket m_socket;
    LinkProtocol::FrameReader m_reader;
};
