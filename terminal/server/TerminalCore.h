#pragma once

#include "CentralSystem.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <optional>

class RunLogReplay;
class Transcript;

// How a script's reading of the booking is answered.
struct BookingAnswer {
    std::optional<QJsonObject> pnr;
    QString refusal;             // not empty: the reading is refused with this reason
    bool dropConnection = false; // the connection breaks instead
};

enum class EntrySource { Script, Person };

// One entry and the central system's answer to it, as the screens show it.
struct Exchange {
    EntrySource source;
    QString mode; // the link's send mode for a script, "typed" for a person
    QString entry;
    HostAnswer answer;
};

// The one door of the terminal: every entry, from a script or typed by a person, is
// asked of the central system here, shown on the screens and written to the transcript.
class TerminalCore final : public QObject {
    Q_OBJECT
public:
    // transcript may be null (no --transcript given).
    TerminalCore(CentralSystem& central, Transcript* transcript, QObject* parent = nullptr);

    HostAnswer submit(EntrySource source, const QString& mode, const QString& entry);
    // A line a person typed: a local command ("dump", "clear") or a host entry.
    void typed(const QString& line);
    // A script reads the terminal's copy of the booking: no host entry, only a note.
    BookingAnswer readPnr();
    // From now on a script's requests are answered from a run log instead of the
    // central system; typed entries still go to the central system.
    void setReplay(RunLogReplay* replay) { m_replay = replay; }
    const RunLogReplay* replay() const { return m_replay; }
    void note(const QString& text);

    QString recordLocator() const { return m_central.recordLocator(); }
    QString officeId() const { return m_central.officeId(); }

    // Where the booking is written on a typed "dump" and on exit (--dump); empty for none.
    void setDumpFile(const QString& path) { m_dumpFile = path; }
    // The end of the session: the booking as it stands goes to the dump file and the
    // transcript. Gives what went wrong when the dump file could not be written.
    std::optional<QString> finish();

Q_SIGNALS:
    void exchanged(const Exchange& exchange);
    void noted(const QString& text);
    void dumpShown(const QString& booking);
    void clearRequested();
    void bookingChanged();
    // The replay served a request ("request 12 of 31").
    void replayProgressed(const QString& progress);

private:
    std::optional<QString> recordDump(const QString& title, const QString& booking);
    HostAnswer replayed(const QString& mode, const QString& entry);
    // Screens and transcript learn how far the replay got, and of a divergence.
    void replayServed(const QString& divergence);

    CentralSystem& m_central;
    Transcript* m_transcript;
    QString m_dumpFile;
    RunLogReplay* m_replay = nullptr;
};
