#pragma once

#include <QFile>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

// The help desk's record of one run of the program, and what a replay serves the run
// again from: its start, every request to the terminal with its answer, the settings
// read, every message shown with the agent's answer, what the PTA dialog showed and the
// agent changed, and how the run ended. Each run writes its own file into the log folder,
// which keeps the last runs only. Every line is written at once (a run that crashes keeps
// what it did) with card numbers masked; the version line comes first.
class RunLog final {
public:
    static constexpr int kRunsKept = 50;

    // A new file for this run in the folder (made when missing), the oldest files
    // removed so that the folder keeps kRunsKept runs with this one. Empty when the
    // file cannot be created; the run then goes on without a log, and why is said on
    // standard error and given in failure.
    static std::unique_ptr<RunLog> start(const QString& folder, const QString& startLine, QString* failure = nullptr);

    // One event of the run; the text may run over several lines. Once a line cannot be
    // written (a full disk), the log is cut: its last line says so, standard error says
    // so once, and nothing more is written.
    void write(const QString& text);

    QString filePath() const { return m_file.fileName(); }
    // Why the log was cut; empty while it is whole.
    const QString& cutReason() const { return m_cutReason; }

    // The local time with its offset from UTC, as every line of the log begins
    // (2026-12-18T09:12:01.204+01:00).
    static QString timeText(std::chrono::system_clock::time_point at);

private:
    explicit RunLog(const QString& path) : m_file(path) {}
    void append(const QString& text);
    // Makes sure the disk holds room for bytes more and the line that says the log was
    // cut; gives the system's reason when it does not.
    std::optional<QString> reserve(qint64 bytes);
    void cut(const QString& reason);

    QFile m_file;
    QString m_cutReason;
    // Where the room taken on the disk for the log ends.
    qint64 m_reservedUpTo = 0;
};
