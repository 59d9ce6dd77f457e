#pragma once

#include <QObject>

#include <functional>

// SIGTERM, SIGINT and SIGHUP, handed to the event loop: the handler runs on the window
// thread with the signal's number, where it may do what a signal handler may not
// (write a file, quit the event loop).
void onTerminationSignals(QObject* parent, std::function<void(int signal)> handler);

// "SIGTERM", "SIGINT", "SIGHUP"; the number for any other.
QString terminationSignalName(int signal);
