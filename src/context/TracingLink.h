#pragma once

#include "link/HostLink.h"

#include <memory>

class StartupTrace;

// The terminal session with a stamp in the start-up trace after every exchange.
class TracingLink final : public HostLink {
public:
    TracingLink(std::unique_ptr<HostLink> link, StartupTrace& trace) : m_link(std::move(link)), m_trace(trace) {}

    HostReply send(SendMode mode, const QString& entry) override;
    std::optional<QJsonObject> activePnr() override;

private:
    std::unique_ptr<HostLink> m_link;
    StartupTrace& m_trace;
};
