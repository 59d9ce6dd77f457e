#pragma once

#include "Booking.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// An entry the central system rejects while it matches `pattern` ("*" any text, "?"
// one character), once or every time.
struct RejectRule {
    QString pattern;
    bool everyTime = false;
    QString display;
};

// The entry, counted from the first one the terminal is given, that the central system
// rejects with the display, whatever it is.
struct EntryRejection {
    int entry = 0;
    QString display;
};

// The connection breaks when the `occurrence`th entry that matches `pattern` arrives
// ("drop-at 2 IR"): a point of the road named by what is sent there, wherever the other
// entries before it fall.
struct DropPoint {
    int occurrence = 0;
    QString pattern;
};

// A booking line (docs/scenarios.md) that the central side writes into the stored
// booking at the given retrieval ("IR"), or a "cancel" line that takes an element out.
struct CentralChange {
    int atRetrieval = 0;
    QString line;
};

// How the scenario's road ends when it is driven the way an agent accepts everything
// (docs/scenarios.md): the first row of every list, OK in every box and in the PTA
// dialog, the wait left to what the scenario plans. The terminal itself does nothing
// with it; the tests and the unattended rehearsal check the road against it.
struct ExpectedEnd {
    enum class Kind {
        Issued,        // OK in the PTA dialog ran the updates to their end
        Message,       // the run ends with a message whose text begins with `message`
        Error,         // the run ends with script error 0x80040000 + `error`, whatever its text
        WaitCancelled, // the wait never completes; the agent cancels it
    };
    Kind kind = Kind::Issued;
    // As the system writes it: case kept, each run of blanks and line breaks one blank.
    QString message;
    // The script error's index, as the error table and the run log number it.
    int error = 0;
};

// What the training terminal starts with: the terminal's office, the booking (none
// when default-constructed) and how the central system behaves.
struct Scenario {
    QString officeId;
    std::optional<Booking> booking;
    int delayMs = 0;
    // TQT answers the TST list even when the booking holds a single stored fare.
    bool listSingleFare = false;
    std::optional<int> dropAfterEntry; // none: never; 0: at the very first entry
    std::optional<DropPoint> dropAt;
    QList<RejectRule> rejections;
    std::optional<EntryRejection> rejectedEntry;
    QList<CentralChange> centralChanges;
    // "TQM" answers the TSM list even for one TSM or none, as some hosts do.
    bool listEveryTsm = false;
    std::optional<ExpectedEnd> expectedEnd;
    // The entries the road sends when it is driven so, on a later run of the day (the
    // day's first sends PV before them), each by how it begins; the terminal does
    // nothing with them either.
    std::optional<QStringList> sentEntries;
};

// The end an expect line names by these words ("issued", "message", "error", "wait
// cancelled"), and the words of an end.
std::optional<ExpectedEnd::Kind> expectedEndNamed(const QString& name);
QString expectedEndName(ExpectedEnd::Kind kind);

// A scenario that cannot be used; the message names the file, the line and what is wrong.
class ScenarioError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A scenario is written by hand; a file far beyond that is a mistake (or a device).
inline constexpr qsizetype kMaxScenarioBytes = qsizetype{1024} * 1024;

// Fails (ScenarioError, "FILE:LINE: what is wrong") for a file that cannot be read, is
// longer than kMaxScenarioBytes or does not describe a scenario.
Scenario loadScenario(const QString& path);
// The same from a file's content; `fileName` is what the messages name.
Scenario parseScenario(const QByteArray& content, const QString& fileName);
