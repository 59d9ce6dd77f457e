#pragma once

#include "EntryHistory.h"

#include <QMainWindow>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class ScriptServer;
class TerminalCore;

// The terminal as a person meets it: a fixed-pitch screen showing every entry and
// answer (from a script or typed here), an entry line with history on Up and Down, and
// the booking's record locator, the office and the script's presence always in view.
class TerminalWindow final : public QMainWindow {
    Q_OBJECT
public:
    TerminalWindow(TerminalCore& core, ScriptServer& server, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void enterLine();
    void append(const QString& text);
    void appendNote(const QString& text);
    void clearScreen();
    void showBooking();
    void showScript(bool attached);

    TerminalCore& m_core;
    QPlainTextEdit* m_screen;
    QLineEdit* m_entry;
    QLabel* m_locator;
    QLabel* m_office;
    QLabel* m_script;
    EntryHistory m_history;
    // The note on the screen's last line and how often it came in a row; empty when
    // the last line is no note.
    QString m_lastNote;
    int m_lastNoteTimes = 0;
};
