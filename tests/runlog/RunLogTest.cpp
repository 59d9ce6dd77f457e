/*
 * Runs the run log against real files in temporary folders and checks the text it leaves there.
 * The plain tests start a log directly and write to it, or wrap a link and a prompt so that
 * requests and message boxes pass through it. The fixture tests drive the whole program against a
 * simulated central system: they set the log folder and the way to attach, make the run, call the
 * main routine, press keys or buttons in the dialog, then read the log back. The disk tests use a
 * small mounted file system and are skipped where it cannot be mounted.
 */
#include "FileBytes.h"
#include "QtPrinters.h"
#include "TestSession.h"
// A full disk is a small file system mounted for the test, on Linux.
#ifdef __linux__
#include "SmallDisk.h"
#endif
#include "TestRun.h"

#include "InProcessLink.h"
#include "central/Scenario.h"
#include "central/SimulatedCentralSystem.h"
#include "dialog/FrmPTA.h"
#include "flow/MainModule.h"
#include "host/ScriptUtil.h"
#include "runlog/LoggingLink.h"
#include "runlog/LoggingPrompt.h"
#include "runlog/RunLog.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include <ctime>

namespace {

// Sorted by name, which puts the oldest run first because the start time stands at the front of
// the name. Other files in the folder, such as notes.txt, do not match the pattern.
QStringList runFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("run-*.log")}, QDir::Files, QDir::Name);
}

// With no log or several, the count comes back as the text, for instance "0 run logs", so a check
// for an expected line fails and can show why. A check that something is absent would pass on such
// a text, so it needs a positive check beside it.
QString onlyRunText(const QString& folder)
{
    const QStringList runs = runFiles(folder);
    if (runs.size() != 1)
        return QStringLiteral("%1 run logs").arg(runs.size());
    return QString::fromUtf8(readBytes(QDir(folder).filePath(runs.first())));
}

// Whether the parts stand in the log in this order, the last of them ending it.
::testing::AssertionResult inOrderToTheEnd(const QString& text, const QStringList& parts)
{
    qsizetype at = 0;
    // Each search starts where the previous part ended, so other lines may stand between the parts
    // but no part can match twice. In "a\nb\n" the parts "a" and "b\n" are found at 0 and 2, which
    // leaves at = 4, the size of the text.
    for (const QString& part : parts) {
        const qsizetype found = text.indexOf(part, at);
        if (found < 0)
            return ::testing::AssertionFailure() << part.toStdString() << " in order in\n" << text.toStdString();
        at = found + part.size();
    }
    // The last part is taken at its first place after the others. If the same words came again
    // later, at would stop short of the size and the check would fail.
    if (at != text.size())
        return ::testing::AssertionFailure() << "the end is not the last line in\n" << text.toStdString();
    return ::testing::AssertionSuccess();
}

// The demo booking paid by card: the card number stands in its FP element and in the
// displays of the booking.
QString cardScenario(const QTemporaryDir& directory)
{
    QString demo = QString::fromUtf8(readBytes(QStringLiteral(PTA_SOURCE_DIR "/scenarios/demo.scn")));
    // If the demo had no such element, replace would change nothing and the booking would stay
    // paid in cash. The test that uses this file therefore asserts first that the card number is
    // in the display.
    demo.replace(QStringLiteral("element FP CASH TST=1"), QStringLiteral("element FP CCVI4111111111111111/0829 TST=1"));
    const QString path = directory.filePath(QStringLiteral("card.scn"));
    writeBytes(path, demo.toUtf8());
    return path;
}

} // namespace

TEST(RunLog, KeepsTheLastFiftyRunsWithTheNewOneAndLeavesOtherFilesAlone)
{
    QTemporaryDir folder;
    for (int i = 0; i < 60; ++i) {
        // The number is padded to three digits so that the order by name is also the order by
        // number: 009 comes before 010.
        QFile old(folder.filePath(QStringLiteral("run-20200101-000000-%1-1.log").arg(i, 3, 10, QLatin1Char('0'))));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    }
    QFile other(folder.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    const std::unique_ptr<RunLog> log = RunLog::start(folder.path(), QStringLiteral("start"));
    ASSERT_TRUE(log);

    const QStringList runs = runFiles(folder.path());
    EXPECT_EQ(runs.size(), RunLog::kRunsKept);
    // Sixty old logs and the new one make 61. Keeping 50 with the new one among them leaves 49 old
    // ones, 011 to 059, so 000 to 010 are deleted.
    EXPECT_EQ(runs.first(), QStringLiteral("run-20200101-000000-011-1.log")) << "the oldest went";
    EXPECT_EQ(QDir(folder.path()).filePath(runs.last()), log->filePath()) << "the new run sorts last";
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("notes.txt"))));
    // In Qt's permission flags the two low hex digits hold the rights of the group and of others.
    // The owner's rights lie above the mask and are not compared.
    EXPECT_EQ(QFile::permissions(log->filePath()) & 0x0077, QFileDevice::Permissions())
        << "nobody but the user reads the log";
}

TEST(RunLog, AFolderThatCannotBeMadeGivesNoLog)
{
    QTemporaryDir directory;
    // A plain file stands where the folder should go. This stops the folder from being made even
    // for root, whom missing permissions would not stop.
    QFile blocker(directory.filePath(QStringLiteral("runs")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(RunLog::start(blocker.fileName(), QStringLiteral("start")));
}

TEST(RunLog, WritesEachEntryWithItsAnswerAndEachMessageWithCardNumbersMasked)
{
    QTemporaryDir folder;
    QTemporaryDir scenarios;
    SimulatedCentralSystem central{loadScenario(cardScenario(scenarios))};
    {
        // The log is declared before the link and the prompt that refer to it, so it is destroyed
        // after them. The inner block closes it before the file is read.
        const std::unique_ptr<RunLog> log = RunLog::start(folder.path(), QStringLiteral("start"));
        ASSERT_TRUE(log);
        LoggingLink link(std::make_unique<InProcessLink>(central), *log);
        const QString booking = link.send(SendMode::Entry, QStringLiteral("RT")).display;
        // Masking belongs to the log alone. The caller gets the full number, because the program
        // works with the display the link returns.
        ASSERT_TRUE(booking.contains(QStringLiteral("4111111111111111")))
            << "the display itself is unchanged: " << booking.toStdString();
        link.send(SendMode::EntryOK, QStringLiteral("FPCCVI5555555555554444/1230"));

        ScriptedPrompt agent;
        // The answer has to be queued before ask is called, and the wrapper must hand the same
        // answer back to its caller.
        agent.answerNext(PromptAnswer::Cancel);
        LoggingPrompt prompt(agent, *log);
        EXPECT_EQ(
            prompt.ask({QStringLiteral("PTA"), QStringLiteral("Paid by 4111111111111111?"), MessageStyle::OkCancel}),
            PromptAnswer::Cancel);
        ASSERT_EQ(agent.shown().size(), 1);
        EXPECT_EQ(agent.shown().first().text, QStringLiteral("Paid by 4111111111111111?"))
            << "the agent sees the box as it was asked";
        // The carriage return in the details reaches the agent as it is. In the log it becomes a
        // line break, and the next line gets the same four blanks of indent.
        prompt.ask({QStringLiteral("PTA"), QStringLiteral("Error"), MessageStyle::Critical,
                    QStringLiteral("Carried out before the failure:\r- Changing the booking's elements")});
        EXPECT_EQ(agent.shown().last().details,
                  QStringLiteral("Carried out before the failure:\r- Changing the booking's elements"));
    }

    const QString text = onlyRunText(folder.path());
    // The numbers must be missing from the answer, the entry and the message alike. The positive
    // checks below make sure that there is a log to search at all.
    EXPECT_FALSE(text.contains(QStringLiteral("4111111111111111"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("5555555555554444"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("request 1, entry: RT\n")));
    // Twelve of the sixteen digits become X and the last four stay, so 4111111111111111 reads
    // XXXXXXXXXXXX1111. The card code before the number and the expiry date after it are kept.
    EXPECT_TRUE(text.contains(QStringLiteral("CCVIXXXXXXXXXXXX1111/0829"))) << "the answer's card, masked";
    EXPECT_TRUE(text.contains(QStringLiteral("ABC123"))) << "the answer itself is there";
    EXPECT_TRUE(text.contains(QStringLiteral("request 2, checked entry: FPCCVIXXXXXXXXXXXX4444/1230\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("message \"PTA\" (OK/Cancel):\n    Paid by XXXXXXXXXXXX1111?\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("answered Cancel\n")));
    EXPECT_TRUE(text.contains(
        QStringLiteral("message \"PTA\" (OK only, critical):\n    Error\n"
                       "    details: Carried out before the failure:\n    - Changing the booking's elements\n")))
        << text.toStdString();
    // The time taken differs from run to run, so the test looks for the unit and not for a number.
    EXPECT_TRUE(text.contains(QStringLiteral(" ms")));
}

// Whole runs of the program with their log: the road to the dialog and Esc, and a start
// without a terminal to attach to.
class LoggedRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        session.emplace(QStringLiteral("run-log-test"), runtime.path());
        ASSERT_TRUE(QFile::copy(QStringLiteral(PTA_SOURCE_DIR "/config/Mirtal.ini"),
                                programDirectory.filePath(QStringLiteral("Mirtal.ini"))));
        // This has to be set before harness.make, which is where the log is started. The folder
        // does not exist yet, so the run has to create it.
        harness.runLogLocation = logs.filePath(QStringLiteral("runs"));
    }
    // The order matters: first the run goes, then the objects Qt was asked to delete later, and
    // the session last. No event loop runs between tests, so without the explicit call those
    // deletions would stay pending beyond the session they belong to.
    void TearDown() override
    {
        harness.run.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        session.reset();
    }

    QTemporaryDir runtime;
    // Optional, so that SetUp can start the session once the folder exists and TearDown can end it
    // after the run, not when the members are destroyed.
    std::optional<TestSession> session;
    QTemporaryDir programDirectory;
    QTemporaryDir logs;
    // Declared last and so destroyed first, while the temporary folders still exist.
    TestRun harness;
};

TEST_F(LoggedRun, ARunToTheDialogAndEscWritesItsStartEntriesAndEnd)
{
    SimulatedCentralSystem central{loadScenario(QStringLiteral(PTA_SOURCE_DIR "/scenarios/demo.scn"))};
    harness.attach = [&central] { return std::make_unique<InProcessLink>(central); };
    RunContext& run = harness.make(programDirectory.path());
    // Main returns with the dialog still open. The run goes on through the key presses below and
    // ends with Esc.
    Main(run);
    ASSERT_TRUE(run.frmPTA);
    QTest::keyClick(ptaForm(run).txtPWCT, Qt::Key_F2);
    ASSERT_EQ(harness.prompt.shown().size(), 1);
    EXPECT_TRUE(harness.prompt.shown().first().text.contains(QStringLiteral("Run logs: ")
                                                             + QDir::toNativeSeparators(harness.runLogLocation)));
    QTest::keyClick(ptaForm(run).txtPWCT, Qt::Key_Escape);
    ASSERT_TRUE(run.isEnded());

    // The run object still exists here, so the end line has to be in the file as soon as the run
    // ends and may not wait for the log to be destroyed.
    const QString text = onlyRunText(harness.runLogLocation);
    // Other lines may come between these. The last part carries its line break, so nothing may
    // follow the end line.
    const QStringList events{QStringLiteral("start: "),
                             QStringLiteral("terminal session test-session"),
                             QStringLiteral("attached to the terminal session"),
                             QStringLiteral("request 1, long entry: PV"),
                             QStringLiteral("answer 1 after "),
                             QStringLiteral("STOXX2100"),
                             QStringLiteral("message \"About "),
                             QStringLiteral("answered OK"),
                             QStringLiteral("end: in order, the agent pressed Cancel in the PTA dialog\n")};
    EXPECT_TRUE(inOrderToTheEnd(text, events));
}

TEST_F(LoggedRun, AStartWithoutATerminalLogsTheFailureTheMessageAndTheEnd)
{
    // The harness keeps its own way to attach here, which finds no terminal session listening.
    RunContext& run = harness.make(programDirectory.path());
    Main(run);
    ASSERT_TRUE(run.isEnded());
    ASSERT_EQ(harness.prompt.shown().size(), 1);

    const QString text = onlyRunText(harness.runLogLocation);
    const qsizetype failure = text.indexOf(QStringLiteral("could not attach to the terminal session: "
                                                          "no terminal session is listening"));
    const qsizetype message = text.indexOf(QStringLiteral("message \"") + harness.prompt.shown().first().title);
    const qsizetype end = text.indexOf(QStringLiteral("end: in order"));
    // indexOf gives -1 for a missing text, so the three comparisons prove both that the lines are
    // there and that they come in this order: a missing message at -1 could not be greater than
    // failure.
    EXPECT_GE(failure, 0) << text.toStdString();
    EXPECT_GT(message, failure) << text.toStdString();
    EXPECT_GT(end, message) << text.toStdString();
}

namespace {

// A terminal whose link breaks at the first request, the way a socket breaks it.
class LinkBrokenAtOnce final : public HostLink {
public:
    explicit LinkBrokenAtOnce(const char* reason) : m_reason(reason) {}
    // Attaching succeeds and the first use of the link fails, which is why the log names request 1
    // as the broken one and not the attaching.
    HostReply send(SendMode, const QString&) override { throw HostLinkError(m_reason); }
    std::optional<QJsonObject> activePnr() override { throw HostLinkError(m_reason); }

private:
    // Kept as a pointer and not copied, so the text must outlive the link. The cases below pass
    // string literals, which last as long as the program.
    const char* m_reason;
};

} // namespace

// Whichever way a run ends, the end line says why: a link lost, garbled or silent is
// named, and is a failure (status 1) as a script error is; a second run on the session
// says that another one holds it. A script error's box comes just after the line that
// names the error by its number; a broken link's box is no script error.
TEST_F(LoggedRun, EveryEndLineSaysWhyTheRunEnded)
{
    struct Case {
        const char* name;
        const char* linkBreaks; // nullptr: no terminal session to attach to
        bool anotherRunHoldsTheSession;
        const char* endLine;
        bool failed;
        const char* beforeTheBox; // what the line before the last box holds; nullptr: no box
    };
    // Expected on the line before the box when a link breaks: the request that failed, and no
    // script error number.
    const char* const noError = "request 1 broke after ";
    const Case cases[] = {
        {"no terminal session", nullptr, false, "end: in order, after a script error", true, "script error 99 shown"},
        {"the connection lost", "the connection to the terminal session was lost", false,
         "end: in order, the link to the terminal session broke: the connection to the terminal session was lost", true,
         noError},
        {"a garbled answer", "the peer sent something that is not a link message", false,
         "end: in order, the link to the terminal session broke: the peer sent something that is not a link message",
         true, noError},
        {"no answer in time", "the terminal session did not answer in time", false,
         "end: in order, the link to the terminal session broke: the terminal session did not answer in time", true,
         noError},
        {"a second run", nullptr, true, "end: at once, another run of pta is running on this terminal session", false,
         nullptr},
    };
    // Kept aside because the cases replace the way to attach. The second-run case comes after
    // three broken links and needs the original again.
    const auto noTerminal = harness.attach;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir logs;
        harness.runLogLocation = logs.path();
        TestRun holder;
        if (c.anotherRunHoldsTheSession) {
            // False means that no other run was found on the session. From here on holder has it
            // until the end of this pass, so the run made below is the second one.
            ASSERT_FALSE(holder.make().scriptUtil().StartUpCheck());
        }
        harness.attach = noTerminal;
        if (c.linkBreaks)
            harness.attach = [&c] { return std::make_unique<LinkBrokenAtOnce>(c.linkBreaks); };
        RunContext& run = harness.make(programDirectory.path());
        Main(run);
        ASSERT_TRUE(run.isEnded());
        // Compared as a whole and without the time stamp, so an end line with a reason too many
        // fails as well.
        EXPECT_EQ(harness.lastLogEvent().toStdString(), c.endLine);
        EXPECT_EQ(run.endedInFailure(), c.failed);
        const QStringList lines = onlyRunText(logs.path()).split(QLatin1Char('\n'));
        // Searched from the end, so box is the last message in the log and std::next(box) is the
        // line above it in the file, not the one below. With the lines "script error 99 shown",
        // "message ...", "answered ...", next leads to the script error.
        const auto box = std::find_if(lines.rbegin(), lines.rend(),
                                      [](const QString& line) { return line.contains(QLatin1String(" message \"")); });
        if (!c.beforeTheBox) {
            EXPECT_EQ(box, lines.rend());
        } else {
            ASSERT_NE(box, lines.rend());
            // A box on the very first line would have nothing above it, and the next check would
            // read past the list.
            ASSERT_NE(std::next(box), lines.rend());
            EXPECT_TRUE(std::next(box)->contains(QLatin1String(c.beforeTheBox))) << std::next(box)->toStdString();
        }
        // The run and its pending deletions are cleared before the next case makes a new run, and
        // while this case's log folder still exists.
        harness.run.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// What the help desk asks first: what the dialog proposed, what the agent changed, and
// how the dialog and the run ended, each way the agent can end it.
TEST_F(LoggedRun, TellsWhatTheDialogShowedWhatTheAgentChangedAndHowTheRunEnded)
{
    struct Case {
        const char* name;
        // Ends the dialog the way the agent would. The three ways must stay apart in the log:
        // Cancel ends the run in order, the close box ends it at once.
        std::function<void(FrmPTA&)> end;
        const char* dialogEnd;
        const char* runEnd;
    };
    const Case cases[] = {
        {"OK", [](FrmPTA& form) { form.cmdOK->click(); }, "PTA dialog OK pressed", "end: in order, the PTA was issued"},
        {"Cancel", [](FrmPTA& form) { form.cmdCancel->click(); }, "PTA dialog Cancel pressed",
         "end: in order, the agent pressed Cancel in the PTA dialog"},
        {"close box", [](FrmPTA& form) { form.close(); }, "PTA dialog closed with its close box",
         "end: at once, the agent closed the PTA dialog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir logs;
        harness.runLogLocation = logs.path();
        SimulatedCentralSystem central{loadScenario(QStringLiteral(PTA_SOURCE_DIR "/scenarios/demo.scn"))};
        harness.attach = [&central] { return std::make_unique<InProcessLink>(central); };
        RunContext& run = harness.make(programDirectory.path());
        Main(run);
        ASSERT_TRUE(run.frmPTA);
        // Stands for the agent's typing. The number is written in groups of four to show that
        // blanks do not hide a card number from the masking and that they are kept in the masked
        // text.
        ptaForm(run).txtRMBORInfo->setText(QStringLiteral("SEE 4111 1111 1111 1111"));
        c.end(ptaForm(run));
        ASSERT_TRUE(run.isEnded());
        const QString text = onlyRunText(logs.path());
        // The heading and the changed field are one part, so this field must come first under "the
        // agent changed". If the untouched txtPWCT were listed before it, the check would fail.
        const QStringList story{QStringLiteral("PTA dialog shown with:\n"),
                                QStringLiteral("    txtPWCT = \"SK AT ARN\"\n"),
                                QStringLiteral("    txtRMBORInfo = \"\"\n"),
                                QLatin1String(c.dialogEnd)
                                    + QStringLiteral(", the agent changed:\n"
                                                     "    txtRMBORInfo: \"\" -> \"SEE XXXX XXXX XXXX 1111\"\n"),
                                QLatin1String(c.runEnd) + QLatin1Char('\n')};
        EXPECT_TRUE(inOrderToTheEnd(text, story));
        // Done inside the loop because central is local to it and the link refers to it: the run
        // has to go first.
        harness.run.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Every line begins with the local time and its offset from UTC, in the time zone the
// desktop has, even one half an hour off the hour and west of Greenwich.
TEST(RunLog, EachLineBeginsWithTheLocalTimeAndItsOffset)
{
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing. The guard uses this to put back the exact state, also when an assertion leaves the
    // test early.
    const QByteArray zone = qgetenv("TZ");
    const auto restoreZone = qScopeGuard([&zone] {
        zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
        ::tzset();
    });
    // In a POSIX zone the sign is turned round: 3:30 is what has to be added to local time to get
    // UTC. At 12:00 UTC the local time is 08:30 and the offset is written as -03:30. The C library
    // takes up the change with tzset.
    qputenv("TZ", "XNT3:30");
    ::tzset();
    QTemporaryDir folder;
    const QDateTime before = QDateTime::currentDateTime();
    // The returned log is dropped at once, so the file is closed with its start line before it is
    // read.
    RunLog::start(folder.path(), QStringLiteral("start"));
    const QDateTime after = QDateTime::currentDateTime();

    const QString text = onlyRunText(folder.path());
    // The offset stays outside the captured group, so fromString reads the rest as local time,
    // which compares directly with before and after. The multiline option lets ^ and $ match at
    // each line.
    static const QRegularExpression stamp(QStringLiteral(R"(^(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3})-03:30 start$)"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch line = stamp.match(text);
    ASSERT_TRUE(line.hasMatch()) << text.toStdString();
    const QDateTime written = QDateTime::fromString(line.captured(1), Qt::ISODateWithMs);
    EXPECT_GE(written, before) << line.captured(1).toStdString();
    EXPECT_LE(written, after) << line.captured(1).toStdString();
}

#ifdef Q_OS_LINUX
// A disk that fills up while the run goes on: the log says in its last line that it was
// cut and why, standard error says it once, and nothing is written after.
TEST(RunLog, ALogCutByAFullDiskEndsWithALineSayingSo)
{
    const SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << "needs root to mount a small disk";
    const QString folder = disk.filePath(QStringLiteral("runs"));
    // Captured from before the start, so the comparison at the end also shows that the log said
    // nothing else on standard error.
    testing::internal::CaptureStderr();
    const std::unique_ptr<RunLog> log = RunLog::start(folder, QStringLiteral("start"));
    ASSERT_TRUE(log);
    log->write(QStringLiteral("sent entry: RT"));
    disk.fill();
    // One line may not be enough to hit the limit, as the log can still have room it took before
    // the disk was filled. The limit of 200 lines of 300 letters ends the loop if the log is never
    // cut.
    for (int i = 0; i < 200 && log->cutReason().isEmpty(); ++i)
        log->write(QStringLiteral("sent entry: %1").arg(QString(300, QLatin1Char('A'))));
    // Written after the cut on purpose: it must neither reach the file nor bring a second message
    // on standard error.
    log->write(QStringLiteral("end: in order"));
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_EQ(log->cutReason(), QStringLiteral("No space left on device"));
    const QString text = onlyRunText(folder);
    EXPECT_TRUE(text.contains(QStringLiteral("sent entry: RT\n"))) << text.toStdString();
    // This line has to get into the file although the disk has no room left.
    EXPECT_TRUE(
        text.endsWith(QStringLiteral(" run log cut: No space left on device; nothing after this line was logged\n")))
        << text.right(300).toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("end: in order")));
    const std::string said = "pta: the run log " + log->filePath().toStdString()
                             + " is cut: No space left on device; the rest of this run is not logged\n";
    EXPECT_EQ(errors, said);
}
#endif

#ifdef Q_OS_LINUX
// The log takes room on the disk ahead of its lines; a disk with less left than that
// still takes every line that fits.
TEST(RunLog, ADiskWithLittleRoomLeftStillTakesTheLinesThatFit)
{
    const SmallDisk disk(16);
    if (!disk.isMounted())
        GTEST_SKIP() << "needs root to mount a small disk";
    const QString folder = disk.filePath(QStringLiteral("runs"));
    const std::unique_ptr<RunLog> log = RunLog::start(folder, QStringLiteral("start"));
    ASSERT_TRUE(log);
    // Each line has its own letter, from A for 0 to J for 9, so finding the J line shows that the
    // last of them arrived whole.
    for (int i = 0; i < 10; ++i)
        log->write(QStringLiteral("sent entry: %1").arg(QString(300, QLatin1Char('A' + i))));
    log->write(QStringLiteral("end: in order"));

    EXPECT_EQ(log->cutReason(), QString());
    const QString text = onlyRunText(folder);
    EXPECT_TRUE(text.contains(QString(300, QLatin1Char('J')))) << text.right(300).toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" end: in order\n"))) << text.right(300).toStdString();
}
#endif

// The agent learns on F2 why the help desk will find no log of this run.
TEST_F(LoggedRun, ARunWithoutItsLogSaysWhyOnF2)
{
    // The same path that SetUp gave the harness as its log folder, now taken by a plain file.
    QFile blocker(logs.filePath(QStringLiteral("runs")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SimulatedCentralSystem central{loadScenario(QStringLiteral(PTA_SOURCE_DIR "/scenarios/demo.scn"))};
    harness.attach = [&central] { return std::make_unique<InProcessLink>(central); };
    // The capture covers make alone, since the log is started there and its failure is reported
    // before Main runs.
    testing::internal::CaptureStderr();
    RunContext& run = harness.make(programDirectory.path());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, "pta: cannot create the run log folder " + harness.runLogLocation.toStdString()
                          + "; this run keeps no log\n");
    // The failed log does not stop the run: the dialog opens as usual.
    Main(run);
    ASSERT_TRUE(run.frmPTA);
    QTest::keyClick(ptaForm(run).txtPWCT, Qt::Key_F2);
    ASSERT_EQ(harness.prompt.shown().size(), 1);
    EXPECT_TRUE(harness.prompt.shown().first().text.contains(
        QStringLiteral("\rRun log: cannot create the run log folder ") + harness.runLogLocation))
        << harness.prompt.shown().first().text.toStdString();
    // Ends the run while central, which its link refers to, still exists.
    QTest::keyClick(ptaForm(run).txtPWCT, Qt::Key_Escape);
}

// The details of a box (the file that failed and why) reach the help desk too.
TEST(RunLog, KeepsTheDetailsOfAMessage)
{
    QTemporaryDir folder;
    {
        const std::unique_ptr<RunLog> log = RunLog::start(folder.path(), QStringLiteral("start"));
        ASSERT_TRUE(log);
        ScriptedPrompt agent;
        LoggingPrompt prompt(agent, *log);
        // The details hold no carriage return here, so they are expected on a single line after
        // "details: ", below the text of the message.
        prompt.ask({QStringLiteral("  PTA Script "), QStringLiteral("Error when updating the settings!"),
                    MessageStyle::Critical, QStringLiteral("/opt/pta/Mirtal.ini: is read-only")});
    }
    const QString text = onlyRunText(folder.path());
    EXPECT_TRUE(text.contains(QStringLiteral("    Error when updating the settings!\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("    details: /opt/pta/Mirtal.ini: is read-only\n")))
        << text.toStdString();
}
