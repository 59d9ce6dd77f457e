#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

class TerminalOptionsError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How the terminal was started (docs/training-terminal.md).
struct TerminalOptions {
    QString sessionName;
    QString scenarioFile; // empty: no booking active
    QString transcriptFile;
    QString dumpFile;
    bool headless = false;
    QString replayLog; // serve the script from this run log instead of a scenario
    bool replayTiming = false;
    QString replayFolder; // set up this folder for the logged run, then exit
};

// Reads the command line (arguments[0] is the program). --help prints the options
// and exits, --version the version; an unknown option, a stray argument (beside --help
// or --version too) or an invalid session name fails (TerminalOptionsError).
TerminalOptions parseTerminalOptions(const QStringList& arguments);

// Before an application object exists: whether the command line asks for the window.
// Headless, --help, --version and a wrong command line (one that does not parse or holds
// a stray argument) need no display.
bool needsWindow(const QStringList& arguments);

// The command line as the program got it. The window's application object takes
// Qt's own options out of argv, and -session/--session is one of them.
QStringList commandLine(int argc, char* argv[]);
// Takes --session NAME out of argv, so that the window's application object does not
// take it for its session-management option; the terminal reads it from commandLine().
void withholdSessionOptionFromQt(int& argc, char* argv[]);
