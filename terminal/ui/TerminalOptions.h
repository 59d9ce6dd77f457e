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
};

// Reads the command line (arguments[0] is the program). --help prints the options
// and exits; an unknown option is reported and exits 1, as the parser does; anything
// else that is wrong fails (TerminalOptionsError).
TerminalOptions parseTerminalOptions(const QStringList& arguments);
// Whether the arguments ask for no window, before an application object exists.
bool wantsHeadless(int argc, char* argv[]);
