/*
 * Turns the program's arguments into one request and answers those that ask for no run.
 * commandLineArguments makes the text list, readCommandLine sorts it into a CommandLine, and
 * answerCommandLine prints the reply and gives the exit status. A wrong command line travels as a
 * value with its message, and nothing is printed until it is answered.
 */
#include "flow/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

// Written out here rather than by the parser, whose help needs an application object
// and so, for pta, a display.
const char kHelp[] = "Usage: pta [--help] [--version]\n"
                     "Issues a Prepaid Ticket Advice into the booking open in the terminal session\n"
                     "(VISMO_SESSION when set, else vismo-<uid>). A run needs a display and takes no\n"
                     "arguments.\n"
                     "\n"
                     "Options:\n"
                     "  -h, --help     Show this help and end.\n"
                     "  -v, --version  Show the version and end.\n"
                     "\n"
                     "Exit status: 0 when the run ended in order (the PTA issued, cancelled by the\n"
                     "agent, or ended with an orderly notice), 1 when it failed (a script error, or\n"
                     "the link to the terminal session broke), 2 when it could not start (a wrong\n"
                     "command line, no display to reach).\n";

} // namespace

CommandLine readCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({help, version});
    // parse only reports, where process would print and end the program by itself. An unknown
    // option such as --foo makes it false, and errorText says why.
    if (!parser.parse(arguments))
        return {CommandLine::Request::Wrong, parser.errorText()};
    // Before the options are answered: "--version extra" is as wrong as "extra".
    if (!parser.positionalArguments().isEmpty())
        return {CommandLine::Request::Wrong,
                QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first())};
    // Help is tested first, so "-v -h" shows the help alone.
    if (parser.isSet(help))
        return {CommandLine::Request::Help, QString()};
    if (parser.isSet(version))
        return {CommandLine::Request::Version, QString()};
    // The member defaults make this Request::Run with an empty message.
    return {};
}

QStringList commandLineArguments(int argc, char* argv[])
{
    QStringList arguments;
    // Starts at 0 because the parser takes the first entry for the program's name and skips it.
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

int answerCommandLine(const CommandLine& commandLine)
{
    switch (commandLine.request) {
    case CommandLine::Request::Help:
        std::fputs(kHelp, stdout);
        return ExitStatus::InOrder;
    case CommandLine::Request::Version:
        std::printf("%s %s\n", qUtf8Printable(QCoreApplication::applicationName()),
                    qUtf8Printable(QCoreApplication::applicationVersion()));
        return ExitStatus::InOrder;
    case CommandLine::Request::Wrong:
        std::fprintf(stderr, "pta: %s See --help.\n", qUtf8Printable(commandLine.wrong));
        return ExitStatus::CouldNotStart;
    // A run has no answer: nothing is printed and the status equals that of an answered --help, so
    // the caller has to look at the request first.
    case CommandLine::Request::Run:
        break;
    }
    return ExitStatus::InOrder;
}
