#include "context/RunContext.h"
#include "context/StartupTrace.h"
#include "flow/CommandLine.h"
#include "flow/MainModule.h"
#include "host/HostEnvironment.h"
#include "host/MessageBoxPrompt.h"
#include "link/DisplayCheck.h"
#include "link/StandardStreams.h"
#include "link/TerminationSignals.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    reachStartingConsole();
    const std::unique_ptr<StartupTrace> trace = StartupTrace::fromEnvironment();
    if (trace)
        trace->stamp("main");
    QCoreApplication::setApplicationName(QStringLiteral("pta"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PTA_VERSION));
    const CommandLine commandLine = readCommandLine(commandLineArguments(argc, argv));
    if (commandLine.request != CommandLine::Request::Run)
        return answerCommandLine(commandLine);
    // Qt would abort without one; the agent or the script that started pta gets a line.
    if (const QString problem = displayProblem(); !problem.isEmpty()) {
        std::fprintf(stderr, "pta: needs a display to show its windows, and %s\n", qUtf8Printable(problem));
        return ExitStatus::CouldNotStart;
    }

    QApplication app(argc, argv);
    if (trace)
        trace->stamp("application");
    // The run decides when the program ends, not the last window.
    QApplication::setQuitOnLastWindowClosed(false);

    MessageBoxPrompt prompt;
    RunContext run(desktopEnvironment(prompt));
    // A signal ends the program as it always has, with nothing more sent to the host;
    // the run log says so first.
    onTerminationSignals(&app, [&run](int signal) {
        run.endedBySignal(terminationSignalName(signal));
        std::_Exit(128 + signal);
    });
    if (trace)
        run.keepStartupTrace(*trace);
    QObject::connect(&run, &RunContext::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    QTimer::singleShot(0, &run, [&run] { Main(run); });
    QApplication::exec();
    return run.endedInFailure() ? ExitStatus::Failed : ExitStatus::InOrder;
}
