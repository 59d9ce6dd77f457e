#pragma once

#include <QObject>

// SIGTERM, SIGINT and SIGHUP end the terminal like a closed window or ended input: the
// event loop leaves, the booking is dumped and the socket removed, instead of the
// process dying with its socket file left behind.
void quitOnTerminationSignals(QObject* parent);
