/*
 * Runs the training terminal as a child process on scenario files and checks its answers, exit
 * codes, transcript and booking. Everything goes through run(), which starts the terminal, sends
 * the whole input, closes it, waits for the exit and returns the results as plain values. The
 * tests then compare those values, in one case between two runs. A scenario with a delay and a
 * broken connection is made on the spot by adding lines to the demo.
 */
#include "TerminalProcess.h"

#include "QtPrinters.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The real terminal on the shipped demo booking.
class TrainingTerminalTest : public ::testing::Test {
protected:
    QTemporaryDir directory;

    // What is left of one finished terminal. It holds copies, so it outlives both the process and
    // the next run, which uses the same file paths.
    struct Run {
        int exitCode = -1;
        QString output;
        QString errors;
        QString transcript;
        QString booking;
    };

    Run run(const QByteArray& input, const QString& scenario = QStringLiteral(PTA_SCENARIOS "/demo.scn"))
    {
        const QString transcriptPath = directory.filePath(QStringLiteral("transcript"));
        const QString dumpPath = directory.filePath(QStringLiteral("booking"));
        // Without this, a run that writes no booking would return the one from the run before.
        QFile::remove(dumpPath);
        TerminalProcess terminal;
        // The session name is the same for every run in this program. That works because the runs
        // follow one another and each terminal has ended before the next starts.
        terminal.start(QStringLiteral(TRAINING_TERMINAL),
                       {QStringLiteral("--headless"), QStringLiteral("--scenario"), scenario,
                        QStringLiteral("--session"),
                        QStringLiteral("pta-demo-%1").arg(QCoreApplication::applicationPid()),
                        QStringLiteral("--transcript"), transcriptPath, QStringLiteral("--dump"), dumpPath});
        terminal.process.write(input);
        terminal.process.closeWriteChannel();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with
        // a result does not allow. Output and files are collected after this wait so that they are
        // complete.
        EXPECT_TRUE(terminal.waitForExit());
        return {terminal.process.exitCode(), terminal.output(), terminal.errors(), read(transcriptPath),
                read(dumpPath)};
    }

    static QString read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(TrainingTerminalTest, AnswersTheDemoBookingOnStandardInputAndExits)
{
    const Run displays = run("RT\nTQT\nTQM\nXYZ\n");
    ASSERT_EQ(displays.exitCode, 0) << displays.errors.toStdString();
    // Each entry behind its prompt, each with an answer below it.
    static const QRegularExpression prompts(QStringLiteral("^> (RT|TQT|TQM|XYZ)\\n(?!> )"),
                                            QRegularExpression::MultilineOption);
    // The (?!> ) in the pattern leaves out a prompt followed directly by another prompt. "> RT"
    // with "> TQT" on the next line would not count for RT, so 4 means that each entry has
    // something below it.
    EXPECT_EQ(displays.output.count(prompts), 4) << displays.output.toStdString();
    EXPECT_TRUE(displays.output.contains(QStringLiteral("ABC123")));

    // Matches only where the verdict is on the line right after the typed entry, each line
    // starting with one word of its own. The two captures are joined below, for example to "XYZ
    // rejected".
    static const QRegularExpression verdicts(
        QStringLiteral("^\\S+ >> person typed: (\\S+)\\n\\S+ << (carried out|rejected)$"),
        QRegularExpression::MultilineOption);
    QStringList seen;
    for (auto match = verdicts.globalMatch(displays.transcript); match.hasNext();) {
        const auto verdict = match.next();
        seen << verdict.captured(1) + QLatin1Char(' ') + verdict.captured(2);
    }
    EXPECT_EQ(seen, QStringList({QStringLiteral("RT carried out"), QStringLiteral("TQT carried out"),
                                 QStringLiteral("TQM carried out"), QStringLiteral("XYZ rejected")}))
        << displays.transcript.toStdString();

    // Displays leave the booking as it was loaded.
    const Run untouched = run("");
    // Two missing files would both read as empty and compare equal, so the reference must have
    // content first.
    EXPECT_FALSE(untouched.booking.isEmpty());
    EXPECT_EQ(displays.booking, untouched.booking);
}

TEST_F(TrainingTerminalTest, RefusesAScenarioItCannotLoad)
{
    const QString missing = directory.filePath(QStringLiteral("missing.scn"));
    const Run refused = run("RT\n", missing);
    // 2 is the code for refusing to start; a run that ends well gives 0.
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.errors.startsWith(QStringLiteral("training-terminal: ")));
    EXPECT_TRUE(refused.errors.contains(missing)) << refused.errors.toStdString();
    // RT was waiting on standard input, yet not even its prompt appears: the scenario is loaded
    // before any entry is answered.
    EXPECT_TRUE(refused.output.isEmpty());
}

// A scenario's delay holds back what a script is answered, not what a person types; typed
// entries count towards drop-after, and the one that breaks the connection says so.
TEST_F(TrainingTerminalTest, AnswersTypedEntriesAtOnceAndSaysWhereTheConnectionBreaks)
{
    const QString scenario = directory.filePath(QStringLiteral("slow.scn"));
    {
        // The file object ends with this block, which closes the file and writes out its buffer
        // before the terminal reads it.
        QFile file(scenario);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The added lines follow a line break, so they stand alone even if the demo does not end
        // with one.
        file.write(read(QStringLiteral(PTA_SCENARIOS "/demo.scn")).toUtf8() + "\ndelay 3000\ndrop-after 1\n");
    }
    QElapsedTimer clock;
    clock.start();
    // With drop-after 1 the first entry, RT, is answered and the second, TQT, breaks the
    // connection.
    const Run typed = run("RT\nTQT\n", scenario);
    // Holding back a single answer would take 3000 ms by itself, so the limit covers the whole
    // run, including start and exit.
    EXPECT_LT(clock.elapsed(), 3000);
    // A connection broken by the scenario is no failure of the terminal, and the exit code stays
    // 0.
    ASSERT_EQ(typed.exitCode, 0) << typed.errors.toStdString();
    EXPECT_TRUE(typed.output.contains(QStringLiteral("> RT\nRP/"))) << typed.output.toStdString();
    // endsWith() also shows that nothing follows the note, neither an answer to TQT nor another
    // prompt.
    EXPECT_TRUE(typed.output.endsWith(
        QStringLiteral("> TQT\n-- the scenario breaks the connection at this entry; it is not answered\n")))
        << typed.output.toStdString();
    EXPECT_TRUE(typed.transcript.contains(
        QStringLiteral("-- the scenario breaks the connection at this entry; it is not answered\n")));
}

// What the central side does of itself is said on the screen and in the transcript, so a
// person knows how long is left to issue the document first.
TEST_F(TrainingTerminalTest, SaysOnTheScreenWhenTheCentralSideIssuesTheDocumentItself)
{
    const Run typed = run("IR\n", QStringLiteral(PTA_SCENARIOS "/waiting-for-fa.scn"));
    ASSERT_EQ(typed.exitCode, 0) << typed.errors.toStdString();
    // The time counts from the IR typed here: two further retrievals 5 s apart bring the third
    // about 10 s later.
    const QString note = QStringLiteral("-- the central side issues document 117-9876543210 itself at IR 3, about 10 s "
                                        "from now (the script retrieves every 5 s while it waits); to issue it "
                                        "yourself first, type FA117-9876543210/S4\n");
    EXPECT_TRUE(typed.output.contains(note)) << typed.output.toStdString();
    EXPECT_TRUE(typed.transcript.contains(note)) << typed.transcript.toStdString();
}

} // namespace
