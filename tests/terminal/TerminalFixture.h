#pragma once

#include "FakeCentralSystem.h"

#include "server/ScriptServer.h"
#include "server/TerminalCore.h"
#include "server/Transcript.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

// A terminal serving a session of its own over the fake central system, with a
// transcript a test can read back.
class TerminalFixture : public ::testing::Test {
protected:
    TerminalFixture()
        : sessionName(QStringLiteral("pta-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++s_sessions))
        , transcript(std::make_unique<Transcript>(directory.filePath(QStringLiteral("transcript"))))
        , core(central, transcript.get())
    {
    }

    void serve() { server.serve(sessionName); }

    // The transcript without its time stamps.
    QStringList transcriptLines() const
    {
        QFile file(directory.filePath(QStringLiteral("transcript")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        static const QRegularExpression stamp(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d "));
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        for (QString& line : lines)
            line.remove(stamp);
        return lines;
    }

    // Runs body on a thread of its own, as a script in another process would, while
    // this thread's event loop serves it; rethrows what the body threw.
    static void asScript(const std::function<void()>& body)
    {
        std::exception_ptr failure;
        std::atomic<bool> done = false;
        std::unique_ptr<QThread> thread(QThread::create([&] {
            try {
                body();
            } catch (...) {
                failure = std::current_exception();
            }
            done = true;
        }));
        thread->start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 30000));
        thread->wait();
        if (failure)
            std::rethrow_exception(failure);
    }

    // Lets the terminal take what the script's last steps left (a detach, a drop).
    static void settle() { QTest::qWait(50); }

    QTemporaryDir directory;
    QString sessionName;
    FakeCentralSystem central;
    std::unique_ptr<Transcript> transcript;
    TerminalCore core;
    ScriptServer server{core};

private:
    static inline int s_sessions = 0;
};
