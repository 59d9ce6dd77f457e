#pragma once

#include "link/HostLink.h"

#include <functional>
#include <memory>

class RunLog;

// The terminal session as the run sees it, with every request (each entry, each reading
// of the terminal's booking), its answer and the time it took written to the run log on
// the way, numbered in the order they went.
class LoggingLink final : public HostLink {
public:
    LoggingLink(std::unique_ptr<HostLink> link, RunLog& log) : m_link(std::move(link)), m_log(log) {}

    HostReply send(SendMode mode, const QString& entry) override;
    std::optional<QJsonObject> activePnr() override;

private:
    template <typename Answer, typename Ask>
    Answer logged(const QString& request, Ask&& ask, const std::function<QString(const Answer&)>& answerText);

    std::unique_ptr<HostLink> m_link;
    RunLog& m_log;
    int m_requests = 0;
};
