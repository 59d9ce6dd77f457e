#pragma once

#include "host/HostLink.h"

#include <memory>

class RunLog;

// The terminal session as the run sees it, with every entry, its answer and the time
// it took written to the run log on the way.
class LoggingLink final : public HostLink {
public:
    LoggingLink(std::unique_ptr<HostLink> link, RunLog& log) : m_link(std::move(link)), m_log(log) {}

    HostReply send(SendMode mode, const QString& entry) override;
    std::optional<QJsonObject> activePnr() override;

private:
    std::unique_ptr<HostLink> m_link;
    RunLog& m_log;
};
