#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// What the central system does with one entry, and how the terminal is to deliver it.
struct HostAnswer {
    QString display;             // the answer as the terminal screen shows it
    bool carriedOut = false;     // the entry was carried out (false for every rejection)
    int delayMs = 0;             // the scenario holds the answer back this long
    bool dropConnection = false; // the scenario breaks the script's connection instead
    // What the person at the terminal should know after this entry (the central side's
    // own doings), one note each.
    QStringList notes = {};
    bool closeAfterAnswer = false; // the connection is closed once the answer is out
};

// The simulated central system together with the terminal's working copy of the active
// booking. Entries from a script and entries typed by a person go through the same door.
class CentralSystem {
public:
    virtual ~CentralSystem() = default;

    // Never fails: an entry it cannot carry out is answered with a rejection display.
    virtual HostAnswer answer(const QString& entry) = 0;
    // The terminal's copy of the active booking as the link sends it
    // (docs/host-entries.md); empty when no booking is active.
    virtual std::optional<QJsonObject> activePnr() const = 0;
    virtual QString officeId() const = 0;
    // Empty while the booking has not been ended.
    virtual QString recordLocator() const = 0;
    // The booking as it stands: the working copy, and the stored booking where the two
    // differ.
    virtual QString dump() const = 0;
};
