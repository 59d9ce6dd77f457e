#include "TerminalOptions.h"

#include "host/SessionName.h"

#include <QCommandLineParser>

#include <cstring>

namespace {

// The terminal's options, declared once for every reading of the command line.
struct OptionParser {
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();
    QCommandLineOption session{
        QStringLiteral("session"),
        QStringLiteral("Serve scripts under NAME (default %1).").arg(defaultSessionName()),
        QStringLiteral("NAME"), defaultSessionName()};
    QCommandLineOption scenario{QStringLiteral("scenario"),
                                QStringLiteral("Load the booking and behaviour of FILE."),
                                QStringLiteral("FILE")};
    QCommandLineOption headless{QStringLiteral("headless"),
                                QStringLiteral("No window: entries on standard input, "
                                               "answers on standard output.")};
    QCommandLineOption transcript{QStringLiteral("transcript"),
                                  QStringLiteral("Write every entry and answer to FILE."),
                                  QStringLiteral("FILE")};
    QCommandLineOption dump{QStringLiteral("dump"),
                            QStringLiteral("Write the booking to FILE on exit and on a "
                                           "typed \"dump\"."),
                            QStringLiteral("FILE")};

    OptionParser()
    {
        parser.setApplicationDescription(
            QStringLiteral("A training terminal session: serves pta scripts on a local socket "
                           "and answers entries from a simulated central system."));
        parser.addOptions({session, scenario, headless, transcript, dump});
    }

    bool parse(const QStringList& arguments) { return parser.parse(arguments); }
    bool helpAsked() const
    {
        return parser.isSet(help) || parser.isSet(QStringLiteral("help-all"));
    }
    bool onlyToBeAnswered() const { return helpAsked() || parser.isSet(version); }
};

} // namespace

TerminalOptions parseTerminalOptions(const QStringList& arguments)
{
    OptionParser options;
    if (!options.parse(arguments))
        throw TerminalOptionsError(
            QStringLiteral("%1 See --help.").arg(options.parser.errorText()).toStdString());
    if (options.helpAsked())
        options.parser.showHelp(0);
    if (options.parser.isSet(options.version))
        options.parser.showVersion();
    const QCommandLineParser& parser = options.parser;
    if (!parser.positionalArguments().isEmpty())
        throw TerminalOptionsError(QStringLiteral("unexpected argument \"%1\"; see --help")
                                       .arg(parser.positionalArguments().first())
                                       .toStdString());

    TerminalOptions read;
    read.sessionName = parser.value(options.session);
    read.scenarioFile = parser.value(options.scenario);
    read.transcriptFile = parser.value(options.transcript);
    read.dumpFile = parser.value(options.dump);
    read.headless = parser.isSet(options.headless);
    if (!isValidSessionName(read.sessionName))
        throw TerminalOptionsError(
            QStringLiteral("the session name \"%1\" is not valid: use at most 64 letters, digits, "
                           "\".\", \"_\" and \"-\"")
                .arg(read.sessionName)
                .toStdString());
    return read;
}

bool needsWindow(const QStringList& arguments)
{
    OptionParser options;
    return options.parse(arguments) && !options.onlyToBeAnswered()
           && !options.parser.isSet(options.headless);
}

QStringList commandLine(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void withholdSessionOptionFromQt(int& argc, char* argv[])
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            while (i < argc)
                argv[kept++] = argv[i++];
            break;
        }
        if (std::strcmp(argv[i], "--session") == 0) {
            ++i; // and its NAME
            continue;
        }
        if (std::strncmp(argv[i], "--session=", 10) == 0)
            continue;
        argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
}
