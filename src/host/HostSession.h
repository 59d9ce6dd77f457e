#pragma once

#include "host/HostLinkBroken.h"
#include "link/HostLink.h"

#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

// The attached terminal session, one for the run. Every host entry of the run goes
// through one of its send operations. This is the one place that decides a link is
// broken: once its link failed, every later call fails the same way (HostLinkBroken)
// without touching the link, so nothing reaches the host after the break. While one waits for the host isWaiting()
// says so, and once the answer has been longer coming than kHourglassDelay the mouse pointer is the hourglass: the
// windows go on painting meanwhile, but nothing of the run may start until the answer is in.
class HostSession final {
public:
    // Most answers come within a millisecond: an hourglass for those would only flicker,
    // and changing the pointer of every window costs more than the answer.
    static constexpr std::chrono::milliseconds kHourglassDelay{100};

    explicit HostSession(std::unique_ptr<HostLink> link);

    QString SendEntry(const QString& entry) { return send(SendMode::Entry, entry).display; }
    // For entries over 75 characters and joined element entries.
    QString SendEntryEx(const QString& entry) { return send(SendMode::EntryEx, entry).display; }
    // For TST displays.
    QString SendDisplayEntry(const QString& entry) { return send(SendMode::Display, entry).display; }
    // True when the central system carried the entry out.
    bool SendEntryOK(const QString& entry) { return send(SendMode::EntryOK, entry).carriedOut; }
    // Fails (std::runtime_error) when the terminal has no active booking.
    void RetrieveActivePNR() { ActivePNR(); }
    // The terminal's copy of the active booking, for the element readers; fails when
    // there is none.
    QJsonObject ActivePNR();

    bool isWaiting() const { return m_waiting; }

private:
    HostReply send(SendMode mode, const QString& entry);
    // Runs one exchange with the link; a link failure breaks the session for good.
    template <typename Exchange>
    auto overLink(Exchange&& exchange);

    // Marks the wait for one answer; the hourglass goes over every window once the wait
    // lasts.
    class Wait final {
    public:
        explicit Wait(HostSession& session);
        ~Wait();
        Wait(const Wait&) = delete;
        Wait& operator=(const Wait&) = delete;

    private:
        HostSession& m_session;
    };
    void showHourglass();

    std::unique_ptr<HostLink> m_link;
    bool m_waiting = false;
    // Started with each wait; the waiting link turns the event loop, which shows the
    // hourglass when it runs out.
    QTimer m_hourglassTimer;
    bool m_hourglassShown = false;
    std::optional<std::string> m_brokenBecause;
};
