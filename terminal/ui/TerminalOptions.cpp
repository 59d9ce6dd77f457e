/*
 * Reads the command line in stages that runTerminal() calls in order. commandLine() copies the
 * arguments, withholdSessionOptionFromQt() then strips the session option from argv, needsWindow()
 * decides which kind of application object to make, and parseTerminalOptions() finally checks the
 * copy and returns the options. Both readings build the same OptionParser, so they cannot disagree
 * on which options exist. Help and version end the process here, and a wrong command line throws
 * TerminalOptionsError.
 */
#include "TerminalOptions.h"

#include "link/SessionName.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The terminal's options, declared once for every reading of the command line.
struct OptionParser {
    // Must stay the first member: members are initialised in order of declaration, and help and
    // version are made by calls on the parser.
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();
    QCommandLineOption session{QStringLiteral("session"),
                               QStringLiteral("Serve scripts under NAME (default %1).").arg(defaultSessionName()),
                               QStringLiteral("NAME"), defaultSessionName()};
    QCommandLineOption scenario{QStringLiteral("scenario"), QStringLiteral("Load the booking and behaviour of FILE."),
                                QStringLiteral("FILE")};
    QCommandLineOption headless{QStringLiteral("headless"), QStringLiteral("No window: entries on standard input, "
                                                                           "answers on standard output.")};
    QCommandLineOption transcript{QStringLiteral("transcript"), QStringLiteral("Write every entry and answer to FILE."),
                                  QStringLiteral("FILE")};
    QCommandLineOption replay{QStringLiteral("replay"),
                              QStringLiteral("Serve the script from the run log LOG instead of a "
                                             "scenario (docs/replay.md)."),
                              QStringLiteral("LOG")};
    QCommandLineOption replayTiming{QStringLiteral("replay-timing"),
                                    QStringLiteral("Hold each replayed answer back as long as the "
                                                   "logged run waited for it.")};
    QCommandLineOption replayFolder{QStringLiteral("replay-folder"),
                                    QStringLiteral("Write the program folder the --replay log's run "
                                                   "needs into DIR, then exit."),
                                    QStringLiteral("DIR")};
    QCommandLineOption dump{QStringLiteral("dump"),
                            QStringLiteral("Write the booking to FILE on exit and on a "
                                           "typed \"dump\"."),
                            QStringLiteral("FILE")};

    OptionParser()
    {
        parser.setApplicationDescription(
            QStringLiteral("A training terminal session: serves pta scripts on a local socket "
                           "and answers entries from a simulated central system."));
        parser.addOptions({session, scenario, headless, transcript, dump, replay, replayTiming, replayFolder});
    }

    // Uses parse() rather than process(), which would print errors and exit by itself; here the
    // caller decides what a failure means.
    bool parse(const QStringList& arguments) { return parser.parse(arguments); }
    // addHelpOption() also registers "help-all" but returns only the plain help option, so the
    // other is looked up by name.
    bool helpAsked() const { return parser.isSet(help) || parser.isSet(QStringLiteral("help-all")); }
    bool onlyToBeAnswered() const { return helpAsked() || parser.isSet(version); }
    bool hasStrayArgument() const { return !parser.positionalArguments().isEmpty(); }
};

} // namespace

TerminalOptions parseTerminalOptions(const QStringList& arguments)
{
    OptionParser options;
    if (!options.parse(arguments))
        throw TerminalOptionsError(QStringLiteral("%1 See --help.").arg(options.parser.errorText()).toStdString());
    const QCommandLineParser& parser = options.parser;
    // Before the options are answered: "--version extra" is as wrong as "extra".
    if (!parser.positionalArguments().isEmpty())
        throw TerminalOptionsError(QStringLiteral("unexpected argument \"%1\"; see --help")
                                       .arg(parser.positionalArguments().first())
                                       .toStdString());
    // Written here rather than by showHelp() and showVersion(), which on Windows put
    // them in a message box whenever the program has no console window of its own,
    // redirected output or not.
    if (options.helpAsked()) {
        std::fputs(qUtf8Printable(options.parser.helpText()), stdout);
        // exit() flushes stdout but does not unwind the stack, so destructors of local objects in
        // the callers do not run.
        std::exit(0);
    }
    if (options.parser.isSet(options.version)) {
        std::printf("%s %s\n", qUtf8Printable(QCoreApplication::applicationName()),
                    qUtf8Printable(QCoreApplication::applicationVersion()));
        std::exit(0);
    }

    TerminalOptions read;
    // Falls back to defaultSessionName(), the default given with the option; the file and folder
    // options have none and come back empty when absent.
    read.sessionName = parser.value(options.session);
    read.scenarioFile = parser.value(options.scenario);
    read.transcriptFile = parser.value(options.transcript);
    read.dumpFile = parser.value(options.dump);
    read.headless = parser.isSet(options.headless);
    read.replayLog = parser.value(options.replay);
    read.replayTiming = parser.isSet(options.replayTiming);
    read.replayFolder = parser.value(options.replayFolder);
    if (!read.replayLog.isEmpty() && !read.scenarioFile.isEmpty())
        throw TerminalOptionsError("--replay and --scenario do not go together: a replay serves the log alone");
    // Both options only change what is done with a log, so without one they are refused rather
    // than silently ignored.
    if (read.replayLog.isEmpty() && (read.replayTiming || !read.replayFolder.isEmpty()))
        throw TerminalOptionsError("--replay-timing and --replay-folder need --replay LOG");
    // Checked here as well as in claimSession(), so a bad name fails before a log is read or a
    // transcript opened.
    if (!isValidSessionName(read.sessionName))
        throw TerminalOptionsError(
            QStringLiteral("the session name \"%1\" is not valid: use at most 64 letters, digits, "
                           "\".\", \"_\" and \"-\"")
                .arg(read.sessionName)
                .toStdString());
    return read;
}

// Runs before an application object exists, since its answer picks the kind. A command line that
// does not parse gives false: the error is then reported by parseTerminalOptions() without needing
// a display.
bool needsWindow(const QStringList& arguments)
{
    OptionParser options;
    // With a replay folder the process writes that folder and exits, so it has no window to show
    // either.
    return options.parse(arguments) && !options.hasStrayArgument() && !options.onlyToBeAnswered()
           && !options.parser.isSet(options.headless) && !options.parser.isSet(options.replayFolder);
}

QStringList commandLine(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// QApplication has a session option of its own, for restoring a saved session, and would take this
// one for it. Compacts argv in place: "prog --session A --headless" becomes "prog --headless" with
// argc going from 4 to 2. The parser is unaffected, as it works on the copy made by commandLine().
void withholdSessionOptionFromQt(int& argc, char* argv[])
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            // From "--" on, everything is positional, so it is kept unread, the "--" included,
            // even where it looks like the session option.
            while (i < argc)
                argv[kept++] = argv[i++];
            break;
        }
        if (std::strcmp(argv[i], "--session") == 0) {
            // When "--session" comes last, this steps past the end and the loop simply stops.
            ++i; // and its NAME
            continue;
        }
        // The 10 characters include the "=", so a longer option name that merely begins with
        // "--session" is kept.
        if (std::strncmp(argv[i], "--session=", 10) == 0)
            continue;
        argv[kept++] = argv[i];
    }
    argc = kept;
    // Keeps the rule that argv ends in a null pointer at argv[argc], now at the shortened length.
    argv[argc] = nullptr;
}
