#include "host/HostEnvironment.h"
#include "host/MessageBoxPrompt.h"
#include "host/TerminationSignals.h"
#include "run/MainModule.h"
#include "run/RunContext.h"

#include <QApplication>
#include <QTimer>

#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pta"));
    QApplication::setApplicationVersion(QStringLiteral(PTA_VERSION));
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
    QObject::connect(&run, &RunContext::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    QTimer::singleShot(0, &run, [&run] { Main(run); });
    return QApplication::exec();
}
