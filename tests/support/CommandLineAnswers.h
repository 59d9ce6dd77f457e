#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

// What a program answers to a command line it is started with.
struct CommandLineCase {
    QStringList arguments;
    int status;
    QString output; // a part of standard output; empty: nothing on it
    QString errors; // the whole of standard error
};

// Starts the program once per case, as a machine without a display starts it, and
// checks each answer.
inline void expectAnswersWithoutADisplay(const QString& program, const std::vector<CommandLineCase>& cases)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    for (const CommandLineCase& c : cases) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, c.arguments);
        const std::string shown = c.arguments.join(QLatin1Char(' ')).toStdString();
        ASSERT_TRUE(process.waitForFinished(20000)) << shown;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << shown;
        EXPECT_EQ(process.exitCode(), c.status) << shown;
        const QString output = QString::fromUtf8(process.readAllStandardOutput());
        EXPECT_TRUE(c.output.isEmpty() ? output.isEmpty() : output.contains(c.output))
            << shown << ": " << output.toStdString();
        EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()).toStdString(), c.errors.toStdString()) << shown;
    }
}
