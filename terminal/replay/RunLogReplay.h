#pragma once

#include "CentralSystem.h"

#include "link/RunLogReader.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// What the replay gives one request of the script.
struct ReplayAnswer {
    HostAnswer answer;                  // an entry's answer, or how a booking read goes
    std::optional<QJsonObject> booking; // a booking read's answer
    // Not empty when the request is not the one the log has next: the script gets a
    // rejection, and then its connection is closed.
    QString divergence;
};

// One run log served again, request by request: a request that is the next one the log
// holds (after the same masking) gets the answer the log holds; the first that is not
// ends the replay as a divergence.
class RunLogReplay final {
public:
    // timing: hold each answer back as long as the logged run waited for it.
    RunLogReplay(RunLogRecord record, bool timing);

    // The request as the run log writes it: "long entry: PV", "booking read".
    ReplayAnswer next(const QString& request);

    int served() const { return m_served; }
    int total() const { return static_cast<int>(m_record.requests.size()); }
    bool diverged() const { return m_diverged; }
    // "request 12 of 31"
    QString progress() const;
    // How the replay went, once the script has gone: "replayed 31 requests, no
    // divergence", or how far it got.
    QString outcome() const;

private:
    ReplayAnswer diverge(const QString& expected, const QString& came);

    RunLogRecord m_record;
    bool m_timing;
    int m_served = 0;
    bool m_diverged = false;
    QString m_divergence;
};
