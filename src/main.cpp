#include "host/HostEnvironment.h"
#include "host/MessageBoxPrompt.h"
#include "run/MainModule.h"
#include "run/RunContext.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pta"));
    QApplication::setApplicationVersion(QStringLiteral(PTA_VERSION));
    // The run decides when the program ends, not the last window.
    QApplication::setQuitOnLastWindowClosed(false);

    MessageBoxPrompt prompt;
    RunContext run(desktopEnvironment(prompt));
    QObject::connect(&run, &RunContext::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    QTimer::singleShot(0, &run, [&run] { Main(run); });
    return QApplication::exec();
}
