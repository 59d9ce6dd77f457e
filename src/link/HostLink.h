#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>
#include <stdexcept>

// How an entry is handed to the terminal; the terminal records it and may treat the
// kinds alike.
enum class SendMode { Entry, EntryEx, Display, EntryOK };

struct HostReply {
    QString display;         // the central system's answer, as the terminal shows it
    bool carriedOut = false; // the central system carried the entry out
};

// The connection to a terminal session broke, or it said something the link does not
// understand, or no session could be attached. What a link implementation raises;
// HostSession decides what it means for the run.
class HostLinkError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The seam below HostSession: a running training terminal over a local socket, or the
// simulated central system in the same process (tests).
class HostLink {
public:
    virtual ~HostLink() = default;
    virtual HostReply send(SendMode mode, const QString& entry) = 0;
    // The terminal's own copy of the active booking, read without a host entry;
    // empty when no booking is active.
    virtual std::optional<QJsonObject> activePnr() = 0;
};
