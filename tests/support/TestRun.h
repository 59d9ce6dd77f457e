#pragma once

#include "ScriptedPrompt.h"

#include "context/RunContext.h"
#include "host/HostEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <stdexcept>

// A run whose prompts are answered by script and whose terminal session is whatever
// the test attaches; by default there is none to attach to.
struct TestRun {
    ScriptedPrompt prompt;
    std::function<std::unique_ptr<HostLink>()> attach = []() -> std::unique_ptr<HostLink> {
        throw HostLinkError("no terminal session is listening");
    };
    // Today's date for the run; the system clock when not set.
    std::function<QDate()> today;
    std::unique_ptr<RunContext> run;
    // The run's per-user store, its own and empty, never the user's.
    QTemporaryDir settingStore;
    // Where the run keeps its per-user store when not in settingStore.
    QString settingStoreLocation;
    // Where the run keeps its log; none when empty.
    QString runLogLocation;

    RunContext& make(const QString& programDirectory = QString())
    {
        HostEnvironment environment;
        environment.prompt = &prompt;
        environment.attachSession = [this] { return attach(); };
        environment.programDirectory = programDirectory;
        environment.sessionName = QStringLiteral("test-session");
        environment.settingStoreLocation = settingStoreLocation.isEmpty() ? settingStore.path() : settingStoreLocation;
        environment.runLogLocation = runLogLocation;
        environment.today = [this] { return today ? today() : QDate::currentDate(); };
        run = std::make_unique<RunContext>(environment);
        return *run;
    }

    // The last event of the run's log without its clock ("end: in order, the PTA was
    // issued"); empty when the run keeps no log.
    QString lastLogEvent() const
    {
        const QStringList logs = QDir(runLogLocation).entryList({QStringLiteral("run-*.log")}, QDir::Files, QDir::Name);
        if (runLogLocation.isEmpty() || logs.size() != 1)
            return QString();
        QFile log(QDir(runLogLocation).filePath(logs.first()));
        if (!log.open(QIODevice::ReadOnly))
            return QString();
        QString last;
        // The lines of one event after its first are indented; an event begins unindented.
        for (const QString& line : QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            last = line.startsWith(QLatin1Char(' ')) ? last + QLatin1Char('\n') + line.trimmed()
                                                     : line.section(QLatin1Char(' '), 1);
        return last;
    }
};
