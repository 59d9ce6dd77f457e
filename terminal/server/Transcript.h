#pragma once

#include <QFile>
#include <QString>

#include <stdexcept>

class TranscriptError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The running record of a terminal session (docs/training-terminal.md): every entry with
// its answer and every note, in order, each flushed as it is written so that a crash
// or a kill loses nothing already answered.
class Transcript final {
public:
    // Fails (TranscriptError) when the file cannot be created. An existing file is
    // replaced, but only once the session writes to it.
    explicit Transcript(const QString& path);

    // who: "script" or "person"; mode: the link's send mode, or "typed".
    void entry(const QString& who, const QString& mode, const QString& text);
    void answer(bool carriedOut, int delayMs, const QString& display);
    void note(const QString& text);
    void block(const QString& title, const QString& text);

private:
    void line(const QString& marker, const QString& text);
    void body(const QString& text);
    void flush();

    QFile m_file;
    bool m_started = false;
};
