#pragma once

#include "link/HostLink.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <optional>

class RunLog;

// The terminal session as the run sees it, with every request (each entry, each reading
// of the terminal's booking), its answer and the time it took written to the run log on
// the way, numbered in the order they went. A run reads the booking over and over while
// it changes nothing: a booking read that found the same booking as the read before it
// is written as a reference to that read, not as the whole booking again.
class LoggingLink final : public HostLink {
public:
    LoggingLink(std::unique_ptr<HostLink> link, RunLog& log) : m_link(std::move(link)), m_log(log) {}

    HostReply send(SendMode mode, const QString& entry) override;
    std::optional<QJsonObject> activePnr() override;

private:
    // answerText: how the answer to request number reads after "answer N after MS ms".
    template <typename Answer, typename Ask>
    Answer logged(const QString& request, Ask&& ask,
                  const std::function<QString(int number, const Answer& answer)>& answerText);

    // The booking read before this one, when it found a booking: its number and the
    // booking as written.
    struct BookingRead {
        int number = 0;
        QByteArray booking;
    };

    std::unique_ptr<HostLink> m_link;
    RunLog& m_log;
    int m_requests = 0;
    std::optional<BookingRead> m_lastBookingRead;
};
