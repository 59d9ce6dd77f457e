#pragma once

#include <QString>
#include <QStringList>

// The exit statuses of pta, as a script runner or a help desk reads them.
namespace ExitStatus {
// The run ended in order: the PTA issued, the agent cancelled, or an orderly notice.
inline constexpr int InOrder = 0;
// The run failed: it ended with a script error, or its link to the terminal broke.
inline constexpr int Failed = 1;
// The program could not start: a wrong command line, or no display to show it on.
inline constexpr int CouldNotStart = 2;
} // namespace ExitStatus

// What the command line asks of pta. A run takes no arguments; --help and --version
// are answered without a display, and so is a command line that is wrong.
struct CommandLine {
    enum class Request { Run, Help, Version, Wrong };
    Request request = Request::Run;
    QString wrong; // what is wrong, for Request::Wrong
};

// arguments[0] is the program.
CommandLine readCommandLine(const QStringList& arguments);
QStringList commandLineArguments(int argc, char* argv[]);

// Prints the answer to a command line that asks for no run (the help and the version
// on standard output, what is wrong on standard error) and gives the exit status.
int answerCommandLine(const CommandLine& commandLine);
