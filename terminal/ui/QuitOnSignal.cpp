#include "QuitOnSignal.h"

#include "host/TerminationSignals.h"

#include <QCoreApplication>

void quitOnTerminationSignals(QObject* parent)
{
    onTerminationSignals(parent, [](int) { QCoreApplication::quit(); });
}
