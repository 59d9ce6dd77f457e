#pragma once

#include "link/SessionName.h"

#include <QLocalSocket>
#include <QProcess>
#include <QTest>

// A terminal started as a process of its own on a session of its own.
struct TerminalProcess {
    QProcess process;

    void start(const QString& program, const QStringList& arguments)
    {
        process.setProgram(program);
        process.setArguments(arguments);
        process.start();
        process.waitForStarted();
    }

    // Until the session takes connections (or the process has ended).
    bool waitForSession(const QString& name)
    {
        return QTest::qWaitFor(
                   [&] {
                       if (process.state() == QProcess::NotRunning)
                           return true;
                       QLocalSocket probe;
                       probe.connectToServer(sessionSocketPath(name));
                       return probe.waitForConnected(100);
                   },
                   10000)
               && process.state() == QProcess::Running;
    }

    bool waitForExit() { return process.waitForFinished(10000); }
    QString output() { return QString::fromUtf8(process.readAllStandardOutput()); }
    QString errors() { return QString::fromUtf8(process.readAllStandardError()); }

    // Ended as a person ends it, so that it removes its socket; killed only when it
    // does not end.
    ~TerminalProcess()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished();
        }
    }
};
