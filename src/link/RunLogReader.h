#pragma once

#include "link/HostLink.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

// One request of the run to the terminal, as its log has it, with its answer.
struct LoggedRequest {
    int number = 0;
    int line = 0; // where the request stands in the log, from 1
    // The request as the log writes it ("long entry: PV", "booking read"): what a
    // replay compares, and shows when another came.
    QString request;
    bool bookingRead = false;
    SendMode mode = SendMode::Entry;
    QString entry;
    // The link broke instead of answering.
    bool broke = false;
    QString display;
    bool carriedOut = false;
    // A booking read's answer, also where the log refers to the read before it; empty
    // for none active.
    std::optional<QJsonObject> booking;
    qint64 elapsedMs = 0; // 0 in the stable form, which keeps no times
};

struct LoggedValue {
    QString section; // for the per-user store: application/section
    QString key;
    QString value;
};

// One event of the log that is no request: the first line's text after its time, and
// the lines that follow it.
struct LoggedEvent {
    int line = 0;
    QString text;
};

// Everything a replay takes from one run log, as a run writes it or in its stable form.
struct RunLogRecord {
    // The time of the first line, with its offset from UTC; for the stable form, which
    // keeps no times, noon UTC on the run's day.
    QDateTime started;
    QDate runDate;
    QString locale;
    QList<LoggedRequest> requests;
    QList<LoggedValue> settings;     // each INI value read, with its section
    QList<LoggedValue> storedValues; // each per-user value read
    QList<LoggedEvent> events;
};

// A log that cannot be read: the message names the file and the line
// ("run.log:17: not a line of a run log").
class RunLogError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

RunLogRecord readRunLog(const QString& path);
