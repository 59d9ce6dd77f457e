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
    // NAME=value set for this case alone, on top of the machine without a display.
    QStringList environment = {};
};

// Starts the program once per case, as a machine without a display starts it (or one
// whose display cannot be reached, where the case sets one), and checks each answer.
inline void expectAnswersWithoutADisplay(const QString& program, const std::vector<CommandLineCase>& cases)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    for (const CommandLineCase& c : cases) {
        QProcess process;
        QProcessEnvironment caseEnvironment = environment;
        for (const QString& setting : c.environment)
            caseEnvironment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
        process.setProcessEnvironment(caseEnvironment);
        process.start(program, c.arguments);
        const std::string shown = (c.environment + c.arguments).join(QLatin1Char(' ')).toStdString();
        ASSERT_TRUE(process.waitForFinished(20000)) << shown;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << shown;
        EXPECT_EQ(process.exitCode(), c.status) << shown;
        const QString output = QString::fromUtf8(process.readAllStandardOutput());
        EXPECT_TRUE(c.output.isEmpty() ? output.isEmpty() : output.contains(c.output))
            << shown << ": " << output.toStdString();
        EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()).toStdString(), c.errors.toStdString()) << shown;
    }
}
