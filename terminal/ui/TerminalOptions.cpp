#include "TerminalOptions.h"

#include "host/SessionName.h"

#include <QCommandLineParser>

#include <cstring>

TerminalOptions parseTerminalOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A training terminal session: serves pta scripts on a local socket and "
                       "answers entries from a simulated central system."));
    parser.addHelpOption();
    const QCommandLineOption session(
        QStringLiteral("session"),
        QStringLiteral("Serve scripts under NAME (default %1).").arg(defaultSessionName()),
        QStringLiteral("NAME"), defaultSessionName());
    const QCommandLineOption scenario(QStringLiteral("scenario"),
                                      QStringLiteral("Load the booking and behaviour of FILE."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption headless(QStringLiteral("headless"),
                                      QStringLiteral("No window: entries on standard input, "
                                                     "answers on standard output."));
    const QCommandLineOption transcript(QStringLiteral("transcript"),
                                        QStringLiteral("Write every entry and answer to FILE."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption dump(QStringLiteral("dump"),
                                  QStringLiteral("Write the booking to FILE on exit and on a "
                                                 "typed \"dump\"."),
                                  QStringLiteral("FILE"));
    parser.addOptions({session, scenario, headless, transcript, dump});
    parser.process(arguments);
    if (!parser.positionalArguments().isEmpty())
        throw TerminalOptionsError(QStringLiteral("unexpected argument \"%1\"; see --help")
                                       .arg(parser.positionalArguments().first())
                                       .toStdString());

    TerminalOptions options;
    options.sessionName = parser.value(session);
    options.scenarioFile = parser.value(scenario);
    options.transcriptFile = parser.value(transcript);
    options.dumpFile = parser.value(dump);
    options.headless = parser.isSet(headless);
    if (!isValidSessionName(options.sessionName))
        throw TerminalOptionsError(
            QStringLiteral("the session name \"%1\" is not valid: use at most 64 letters, digits, "
                           "\".\", \"_\" and \"-\"")
                .arg(options.sessionName)
                .toStdString());
    return options;
}

bool wantsHeadless(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0)
            return true;
        if (std::strcmp(argv[i], "--") == 0)
            break;
    }
    return false;
}
