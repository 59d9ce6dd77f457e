#pragma once

#include <QByteArray>
#include <QObject>

#include "StandardInput.h"

class ScriptServer;
class TerminalCore;

// The terminal without a window: lines on standard input are typed entries, and
// everything the screen would show goes to standard output. When the input ends the
// terminal finishes, but a script attached at that moment is served until it detaches.
class HeadlessConsole final : public QObject {
    Q_OBJECT
public:
    HeadlessConsole(TerminalCore& core, ScriptServer& server, QObject* parent = nullptr);

Q_SIGNALS:
    void finished();

private:
    void take(const QByteArray& bytes);
    void typeLines(bool inputEnded);
    void endInput();
    void show(const QString& text);

    TerminalCore& m_core;
    ScriptServer& m_server;
    StandardInput m_input;
    QByteArray m_pending;
    bool m_inputEnded = false;
};
