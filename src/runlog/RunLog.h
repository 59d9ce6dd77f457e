#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>

#include <memory>

// The help desk's record of one run of the program, and what a replay serves the run
// again from: its start, every request to the terminal with its answer, the settings
// read, every message shown with the agent's answer, what the PTA dialog showed and the
// agent changed, and how the run ended. Each run writes its own file into the log folder,
// which keeps the last runs only. Every line is written at once (a run that crashes keeps
// what it did) with card numbers masked.
class RunLog final {
public:
    static constexpr int kRunsKept = 50;

    // A new file for this run in the folder (made when missing), the oldest files
    // removed so that the folder keeps kRunsKept runs with this one. Empty when the
    // file cannot be created; the run then goes on without a log. The version line comes
    // first, then the start line.
    static std::unique_ptr<RunLog> start(const QString& folder, const QString& startLine);

    // One event of the run; the text may run over several lines.
    void write(const QString& text);

    QString filePath() const { return m_file.fileName(); }

    // The local time with its offset from UTC, as every line of the log begins
    // (2026-12-18T09:12:01.204+01:00).
    static QString timeText(const QDateTime& local);

private:
    explicit RunLog(const QString& path) : m_file(path) {}

    QFile m_file;
};
