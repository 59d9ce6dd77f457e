/*
 * Starts the built pta program as a separate process without a display and checks its exit status,
 * standard output and standard error. Help and version must work with no display at all, wrong
 * arguments must be reported before the display is looked for, and a plain start must end with a
 * single line saying that a display is needed.
 */
#include "run/CommandLine.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// pta as a person or a script starts it, on a machine without a display.
TEST(CommandLine, IsAnsweredWithoutADisplayAndARunWithoutOneSaysSoInALine)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // On a desktop these would be inherited and windows could open. QT_QPA_PLATFORM goes too,
    // because it can select a Qt platform that needs no display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // An empty output means that nothing may be printed there; other text has to occur somewhere
    // in it. The errors are compared in full.
    const struct {
        QStringList arguments;
        int status;
        QString output;
        QString errors;
    } cases[] = {
        {{QStringLiteral("--help")}, ExitStatus::InOrder, QStringLiteral("Usage: pta [--help] [--version]\n"),
         QString()},
        {{QStringLiteral("-h")}, ExitStatus::InOrder, QStringLiteral("Exit status: 0 when the run ended"),
         QString()},
        {{QStringLiteral("--version")}, ExitStatus::InOrder, QStringLiteral("pta %1\n").arg(PTA_VERSION),
         QString()},
        {{QStringLiteral("--bogus")}, ExitStatus::CouldNotStart, QString(),
         QStringLiteral("pta: Unknown option 'bogus'. See --help.\n")},
        {{QStringLiteral("demo.scn")}, ExitStatus::CouldNotStart, QString(),
         QStringLiteral("pta: Unexpected argument 'demo.scn'. See --help.\n")},
        {{}, ExitStatus::CouldNotStart, QString(),
         QStringLiteral("pta: needs a display to show its windows, and none is set "
                        "(DISPLAY, WAYLAND_DISPLAY)\n")},
    };
    for (const auto& c : cases) {
        QProcess pta;
        pta.setProcessEnvironment(environment);
        pta.start(QStringLiteral(PTA_PROGRAM), c.arguments);
        // A program that hangs fails the test after 20 seconds instead of blocking it.
        ASSERT_TRUE(pta.waitForFinished(20000));
        const std::string shown = c.arguments.join(QLatin1Char(' ')).toStdString();
        // The exit code is meaningful only after a normal exit, so a crash is checked for
        // separately.
        EXPECT_EQ(pta.exitStatus(), QProcess::NormalExit) << shown;
        EXPECT_EQ(pta.exitCode(), c.status) << shown;
        const QString output = QString::fromUtf8(pta.readAllStandardOutput());
        EXPECT_TRUE(c.output.isEmpty() ? output.isEmpty() : output.contains(c.output))
            << shown << ": " << output.toStdString();
        EXPECT_EQ(QString::fromUtf8(pta.readAllStandardError()).toStdString(), c.errors.toStdString())
            << shown;
    }
}

} // namespace
