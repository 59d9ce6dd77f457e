/*
 * Turns a termination signal, whichever it is, into an ordinary quit.
 */
#include "QuitOnSignal.h"

#include "link/TerminationSignals.h"

#include <QCoreApplication>

void quitOnTerminationSignals(QObject* parent)
{
    onTerminationSignals(parent, [](int) { QCoreApplication::quit(); });
}
