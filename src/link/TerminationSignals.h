#pragma once

#include <QObject>

#include <functional>

// What ends a program from outside, handed to the event loop: the handler runs once, on
// the window thread, with the event's number, where it may do what a signal handler may
// not (write a file, quit the event loop). On Linux: SIGTERM, SIGINT and SIGHUP. On
// Windows: a request to end (WM_CLOSE, as taskkill sends it), Ctrl+C and Ctrl+Break at
// the console, the console window closed, and the user logging off or the machine
// shutting down (to a console program as the console's event, to a windowed one as
// WM_ENDSESSION); the system ends the process once the last two have been answered, so
// the handler ends what it has to before it returns.
void onTerminationSignals(QObject* parent, std::function<void(int signal)> handler);

// The signal's name, as the run log's end line gives it: "SIGTERM", "SIGINT", "SIGHUP";
// "WM_CLOSE", "CTRL_C_EVENT", "CTRL_BREAK_EVENT", "CTRL_CLOSE_EVENT",
// "CTRL_LOGOFF_EVENT", "CTRL_SHUTDOWN_EVENT" on Windows; the number for any other.
QString terminationSignalName(int signal);
