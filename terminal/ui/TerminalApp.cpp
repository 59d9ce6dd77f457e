#include "TerminalApp.h"

#include "HeadlessConsole.h"
#include "QuitOnSignal.h"
#include "TerminalOptions.h"
#include "TerminalWindow.h"

#include "CentralSystem.h"
#include "link/DisplayCheck.h"
#include "link/RunLogReader.h"
#include "link/StandardStreams.h"
#include "replay/ReplayFolder.h"
#include "replay/RunLogReplay.h"
#include "server/ScriptServer.h"
#include "server/TerminalCore.h"
#include "server/Transcript.h"

#include <QApplication>

#include <csignal>
#include <cstdio>

namespace {

constexpr int kStartFailed = 2;
constexpr int kEndFailed = 1;

// Headless, --help and a wrong command line need no display at all.
std::unique_ptr<QCoreApplication> makeApplication(bool window, int& argc, char* argv[])
{
    if (!window)
        return std::make_unique<QCoreApplication>(argc, argv);
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

int runTerminal(int argc, char* argv[], const CentralSystemFactory& makeCentralSystem)
{
    // A script or a reader of standard output that goes away must not end the terminal
    // (Windows has no such signal: the write fails).
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
    reachStartingConsole();
    writeStandardStreamsAsIs();
    const QStringList arguments = commandLine(argc, argv);
    withholdSessionOptionFromQt(argc, argv);
    const bool window = needsWindow(arguments);
    // Qt would abort without one; say so in a line, as for any other start that fails.
    if (const QString problem = window ? displayProblem() : QString(); !problem.isEmpty()) {
        std::fprintf(stderr,
                     "training-terminal: needs a display for its window, and %s; start it with "
                     "--headless to run without one\n",
                     qUtf8Printable(problem));
        return kStartFailed;
    }
    const std::unique_ptr<QCoreApplication> app = makeApplication(window, argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("training-terminal"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PTA_VERSION));
    try {
        const TerminalOptions options = parseTerminalOptions(arguments);
        std::unique_ptr<RunLogReplay> replay;
        if (!options.replayLog.isEmpty()) {
            RunLogRecord record = readRunLog(options.replayLog);
            if (!options.replayFolder.isEmpty()) {
                writeReplayFolder(record, options.replayFolder);
                return 0;
            }
            replay = std::make_unique<RunLogReplay>(std::move(record), options.replayTiming);
        }
        const std::unique_ptr<CentralSystem> central = makeCentralSystem(options);
        std::unique_ptr<Transcript> transcript;
        if (!options.transcriptFile.isEmpty())
            transcript = std::make_unique<Transcript>(options.transcriptFile);
        TerminalCore core(*central, transcript.get());
        core.setDumpFile(options.dumpFile);
        core.setReplay(replay.get());
        // Before the session is served: a signal that comes as soon as scripts can find
        // the terminal still ends it in order.
        quitOnTerminationSignals(app.get());
        ScriptServer server(core);
        QObject::connect(&server, &ScriptServer::servingFailed, app.get(), [](const QString& reason) {
            std::fprintf(stderr,
                         "training-terminal: scripts cannot reach the session "
                         "any more: %s\n",
                         qUtf8Printable(reason));
            QCoreApplication::exit(kStartFailed);
        });
        server.serve(options.sessionName);
        if (replay) {
            core.note(QStringLiteral("replaying %1: %2 requests").arg(options.replayLog).arg(replay->total()));
            // How the replay went is said once the script has gone, whichever way it went.
            QObject::connect(&server, &ScriptServer::scriptAttachedChanged, &core, [&core, &replay](bool attached) {
                if (!attached)
                    core.note(QStringLiteral("replay ended: ") + replay->outcome());
            });
        }

        std::unique_ptr<HeadlessConsole> console;
        std::unique_ptr<TerminalWindow> window;
        if (options.headless) {
            console = std::make_unique<HeadlessConsole>(core, server);
            QObject::connect(console.get(), &HeadlessConsole::finished, app.get(), &QCoreApplication::quit,
                             Qt::QueuedConnection);
        } else {
            window = std::make_unique<TerminalWindow>(core, server);
            window->show();
        }
        const int status = QCoreApplication::exec();
        // Whoever reads the booking afterwards must not take a missing one for written.
        if (const std::optional<QString> failure = core.finish()) {
            std::fprintf(stderr, "training-terminal: %s\n", qUtf8Printable(*failure));
            return status == 0 ? kEndFailed : status;
        }
        return status;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "training-terminal: %s\n", failure.what());
        return kStartFailed;
    }
}
