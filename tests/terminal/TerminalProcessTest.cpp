/*
 * Runs the terminal program as a process of its own and judges it from outside, by its output and
 * error streams, its exit code, the transcript and booking files, and whether its session takes
 * connections. Most tests start it on a session and paths that belong to the fixture, drive it
 * through standard input, a script link, a signal or window messages, then wait for it to exit
 * before reading what it left. That order matters, as the booking is also written on the way out.
 * The expected exit codes tell endings apart: 0 for an orderly end, 1 for a booking that could not
 * be written, 2 for a start that was refused.
 */
#include "TerminalProcess.h"
#include "CommandLineAnswers.h"

#include "QtPrinters.h"

#include "host/LocalSocketLink.h"
#include "link/SessionName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#ifdef _WIN32
#include <utility>
#include <vector>

#include <windows.h>
#endif

namespace {

// GoogleTest builds a new fixture for each test, so each gets its own session name and directory.
// A TerminalProcess is a local of the test body and is therefore ended before the directory is
// removed.
class TerminalProcessTest : public ::testing::Test {
protected:
    // The process id separates test programs running at once, the counter separates tests within
    // one. With process id 4711 and seed 0, the third fixture made gets "pta-process-4711-2".
    QString session = QStringLiteral("pta-process-%1-%2")
                          .arg(QCoreApplication::applicationPid())
                          .arg(::testing::UnitTest::GetInstance()->random_seed() + s_count++);
    // Must stay declared before the two paths: members are initialised in declaration order, and
    // both initialisers call filePath() on it.
    QTemporaryDir directory;
    QString transcriptPath = directory.filePath(QStringLiteral("transcript"));
    QString dumpPath = directory.filePath(QStringLiteral("booking"));

    // Two terminals started with this list share session, transcript and booking file, which the
    // test of a command started twice relies on.
    QStringList headless() const
    {
        return {QStringLiteral("--headless"),
                QStringLiteral("--session"),
                session,
                QStringLiteral("--transcript"),
                transcriptPath,
                QStringLiteral("--dump"),
                dumpPath};
    }

    // Gives an empty string when the file cannot be opened, so a test may poll for a file that the
    // terminal has yet to create.
    QString read(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    // Static because the fixture is built anew for each test; an ordinary member would start at 0
    // each time and repeat the session name.
    static inline int s_count = 0;
};

TEST_F(TerminalProcessTest, AnswersTypedLinesAndEndsWithItsInput)
{
    // If a failed ASSERT leaves the test early, the destructor still ends the process.
    TerminalProcess terminal;
    terminal.start(QStringLiteral(FAKE_TERMINAL), headless());
    terminal.process.write("RT\nTQT\nclear\nXYZ\ndump\n");
    // The channel closes once the queued lines are written, so the terminal reads all five and
    // then meets the end of its input, which is what makes it exit.
    terminal.process.closeWriteChannel();
    ASSERT_TRUE(terminal.waitForExit());
    EXPECT_EQ(terminal.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(terminal.process.exitCode(), 0) << terminal.errors().toStdString();
    // Entries are echoed after "> ". "clear" and "dump" are not: the first leaves no trace here,
    // the second just the booking line at the end.
    EXPECT_EQ(terminal.output(), QStringLiteral("> RT\nRP/NCE1A0950/ ABC123\n  1.SMITH/JOHN MR\n"
                                                "> TQT\nTST 1 SMITH/JOHN MR\n"
                                                "> XYZ\nINVALID FORMAT\n"
                                                "BOOKING ABC123\n"));
    EXPECT_EQ(read(dumpPath), QStringLiteral("BOOKING ABC123\n"));
    const QString transcript = read(transcriptPath);
    EXPECT_TRUE(transcript.contains(QStringLiteral(">> person typed: XYZ"))) << transcript.toStdString();
    EXPECT_FALSE(transcript.contains(QStringLiteral("clear")));
    EXPECT_TRUE(transcript.contains(QStringLiteral("== booking at exit\n")));
}

TEST_F(TerminalProcessTest, ServesAnAttachedScriptPastTheEndOfItsInput)
{
    TerminalProcess terminal;
    terminal.start(QStringLiteral(FAKE_TERMINAL), headless());
    ASSERT_TRUE(terminal.waitForSession(session)) << terminal.errors().toStdString();
    // Has to come before the input is closed: with no script attached, the end of the input ends
    // the terminal.
    auto link = LocalSocketLink::attach(session);
    terminal.process.closeWriteChannel();
    // Expected to run out its 300 ms, since the attached script keeps the terminal alive. The
    // entry sent next shows that it still answers, too.
    EXPECT_FALSE(terminal.process.waitForFinished(300));
    EXPECT_EQ(link->send(SendMode::Entry, QStringLiteral("RT")).display,
              QStringLiteral("RP/NCE1A0950/ ABC123\n  1.SMITH/JOHN MR"));
    // Dropping the link detaches the script, the last thing holding the terminal open; without
    // this the wait below would time out.
    link.reset();
    ASSERT_TRUE(terminal.waitForExit());
    EXPECT_EQ(terminal.process.exitCode(), 0);
    const QString output = terminal.output();
    EXPECT_TRUE(output.contains(QStringLiteral("script> RT\nRP/NCE1A0950/ ABC123"))) << output.toStdString();
    EXPECT_TRUE(output.endsWith(QStringLiteral("-- script detached\n"))) << output.toStdString();
}

#ifdef Q_OS_LINUX
TEST_F(TerminalProcessTest, LeavesOnATerminationSignalWithTheBookingWrittenAndTheSocketGone)
{
    TerminalProcess terminal;
    terminal.start(QStringLiteral(FAKE_TERMINAL), headless());
    ASSERT_TRUE(terminal.waitForSession(session));
    ::kill(static_cast<pid_t>(terminal.process.processId()), SIGTERM);
    ASSERT_TRUE(terminal.waitForExit());
    // QProcess reports a process killed by a signal as CrashExit, so NormalExit shows that the
    // terminal caught SIGTERM and left by itself.
    EXPECT_EQ(terminal.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(read(dumpPath), QStringLiteral("BOOKING ABC123\n"));
    EXPECT_FALSE(QFile::exists(sessionSocketPath(session)));
}
#endif

#ifdef Q_OS_WIN
// What Windows sends the terminal's windows to end it: WM_CLOSE (taskkill, End task), and
// WM_QUERYENDSESSION and WM_ENDSESSION at a logoff or shutdown.
void sendToWindowsOf(qint64 processId, std::initializer_list<std::pair<UINT, LPARAM>> messages)
{
    // EnumWindows takes a plain function pointer, so the lambda cannot capture. The process id and
    // the list to fill travel through its LPARAM in this struct instead.
    struct Target {
        DWORD processId;
        std::vector<HWND> windows;
    } target{static_cast<DWORD>(processId), {}};
    ::EnumWindows(
        [](HWND window, LPARAM into) -> BOOL {
            auto* found = reinterpret_cast<Target*>(into);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            if (owner == found->processId)
                found->windows.push_back(window);
            // TRUE keeps the enumeration going, as one process can own several top-level windows.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&target));
    // With no window the loops below would send nothing, and the failure would show up later as a
    // mere timeout.
    ASSERT_FALSE(target.windows.empty()) << "the terminal has no window to hear it";
    // Each message reaches all the windows before the next one is sent, so at a logoff every
    // window is queried before any is told that the session ends.
    for (const auto& [message, lParam] : messages) {
        for (HWND window : target.windows) {
            // The time limit and SMTO_ABORTIFHUNG keep a terminal that hangs from blocking the
            // test. TRUE as wParam tells WM_ENDSESSION that the session really is ending.
            DWORD_PTR answer = 0;
            ::SendMessageTimeoutW(window, message, TRUE, lParam, SMTO_ABORTIFHUNG, 5000, &answer);
        }
    }
}

TEST_F(TerminalProcessTest, LeavesInOrderWhenWindowsAsksItToEndOrTheUserLogsOff)
{
    const struct {
        const char* name;
        std::initializer_list<std::pair<UINT, LPARAM>> messages;
    } cases[] = {
        {"asked to end", {{WM_CLOSE, 0}}},
        {"logoff", {{WM_QUERYENDSESSION, ENDSESSION_LOGOFF}, {WM_ENDSESSION, ENDSESSION_LOGOFF}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The booking from the case before would otherwise satisfy the check at the end of the
        // loop even if this terminal wrote none.
        QFile::remove(dumpPath);
        TerminalProcess terminal;
        terminal.start(QStringLiteral(FAKE_TERMINAL), headless());
        ASSERT_TRUE(terminal.waitForSession(session));
        sendToWindowsOf(terminal.process.processId(), c.messages);
        ASSERT_TRUE(terminal.waitForExit());
        EXPECT_EQ(terminal.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(terminal.process.exitCode(), 0);
        EXPECT_EQ(read(dumpPath), QStringLiteral("BOOKING ABC123\n"));
    }
}
#endif

TEST_F(TerminalProcessTest, SaysSoWhenTheBookingCannotBeWrittenAtTheEnd)
{
    TerminalProcess terminal;
    terminal.start(QStringLiteral(FAKE_TERMINAL),
                   {QStringLiteral("--headless"), QStringLiteral("--session"), session, QStringLiteral("--dump"),
                    QStringLiteral("/nonexistent/dir/booking")});
    // The end of the input starts the exit, and with it the attempt to write into a directory that
    // does not exist.
    terminal.process.closeWriteChannel();
    ASSERT_TRUE(terminal.waitForExit());
    EXPECT_EQ(terminal.process.exitCode(), 1);
    // Just the beginning is compared, because the reason that follows comes from the system.
    EXPECT_TRUE(terminal.errors().startsWith(
        QStringLiteral("training-terminal: could not write the booking to /nonexistent/dir/booking: ")));
}

// The transcript and the booking hold whole card numbers: only the user may read them,
// also where the files were there before, readable by everyone.
TEST_F(TerminalProcessTest, KeepsTheTranscriptAndTheBookingToTheUser)
{
    // The first pass lets the terminal create both files, the second has it take over files that
    // already exist. Removing them first keeps the private files of pass one from standing in for
    // the readable ones of pass two.
    for (const bool thereBefore : {false, true}) {
        QFile::remove(transcriptPath);
        QFile::remove(dumpPath);
        if (thereBefore) {
            for (const QString& path : {transcriptPath, dumpPath}) {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                // Set explicitly, so that the umask of whoever runs the tests cannot make the file
                // private beforehand.
                ASSERT_TRUE(
                    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
            }
        }
        TerminalProcess terminal;
        terminal.start(QStringLiteral(FAKE_TERMINAL), headless());
        terminal.process.write("RT\ndump\n");
        terminal.process.closeWriteChannel();
        ASSERT_TRUE(terminal.waitForExit());
        for (const QString& path : {transcriptPath, dumpPath}) {
            // The files made beforehand are empty, so content proves that the terminal wrote to
            // them.
            EXPECT_FALSE(read(path).isEmpty()) << path.toStdString();
            // Qt reports the rights of the current user beside those of the owner, so a file with
            // mode 0600 shows up as these four flags.
            EXPECT_EQ(QFile::permissions(path),
                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser)
                << path.toStdString() << (thereBefore ? ", there before" : ", new");
        }
    }
}

// What a person starting the terminal wrongly sees: one line saying why, and no session.
TEST_F(TerminalProcessTest, RefusesToStartWithAClearMessage)
{
    // Stays running through the whole loop, so that the first case finds its session taken.
    TerminalProcess first;
    first.start(QStringLiteral(FAKE_TERMINAL), headless());
    ASSERT_TRUE(first.waitForSession(session));

    // Each case is wrong in one way only. The third adds "b" to the session name, so that the
    // refusal comes from the transcript path and not from the session already being served.
    const struct {
        QStringList arguments;
        QString message;
    } cases[] = {
        {{QStringLiteral("--headless"), QStringLiteral("--session"), session},
         QStringLiteral("training-terminal: a training terminal already serves the session \"%1\"\n").arg(session)},
        {{QStringLiteral("--headless"), QStringLiteral("--session"), QStringLiteral("../x")},
         QStringLiteral("training-terminal: the session name \"../x\" is not valid: use at most 64 "
                        "letters, digits, \".\", \"_\" and \"-\"\n")},
        {{QStringLiteral("--headless"), QStringLiteral("--session"), session + QStringLiteral("b"),
          QStringLiteral("--transcript"), QStringLiteral("/nonexistent/dir/t")},
         QStringLiteral("training-terminal: cannot write the transcript /nonexistent/dir/t: No "
                        "such file or directory\n")},
    };
    for (const auto& wrong : cases) {
        TerminalProcess second;
        second.start(QStringLiteral(FAKE_TERMINAL), wrong.arguments);
        // The input of the second terminal is left open, so it must leave by its own decision and
        // not because its input ended.
        ASSERT_TRUE(second.waitForExit());
        EXPECT_EQ(second.process.exitCode(), 2);
        EXPECT_EQ(second.errors(), wrong.message);
    }
    // The first terminal still serves its session.
    EXPECT_NO_THROW(LocalSocketLink::attach(session));
}

// The same command started twice: the second one refuses, and the files the first one
// writes are still the first one's.
TEST_F(TerminalProcessTest, ATerminalThatCannotStartLeavesTheRunningOnesTranscriptWhole)
{
    TerminalProcess first;
    first.start(QStringLiteral(FAKE_TERMINAL), headless());
    ASSERT_TRUE(first.waitForSession(session));
    // A session that takes connections does not prove that this line is in the file yet. Waiting
    // for it gives the snapshot below something that a truncated transcript would lose.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return read(transcriptPath).contains(QStringLiteral("-- serving scripts on session ")); }, 5000));
    const QString before = read(transcriptPath);

    TerminalProcess second;
    second.start(QStringLiteral(FAKE_TERMINAL), headless());
    ASSERT_TRUE(second.waitForExit());
    EXPECT_EQ(second.process.exitCode(), 2);

    // An entry made after the refusal shows that the first terminal still writes to the file at
    // this path, not just that the old text survived.
    first.process.write("XYZ\n");
    first.process.closeWriteChannel();
    ASSERT_TRUE(first.waitForExit());
    const QString transcript = read(transcriptPath);
    EXPECT_TRUE(transcript.startsWith(before)) << transcript.toStdString();
    EXPECT_TRUE(transcript.contains(QStringLiteral(">> person typed: XYZ")));
}

// The window's application object has a --session of its own; the terminal's must win.
TEST_F(TerminalProcessTest, ServesTheNamedSessionInWindowModeToo)
{
    TerminalProcess terminal;
    // setProcessEnvironment() replaces the inherited environment, so the copy of the system's is
    // needed to keep everything but the platform. It takes effect only if set before the start.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    terminal.process.setProcessEnvironment(environment);
    // Without "--headless" the terminal opens its window, here on Qt's offscreen platform, which
    // needs no display.
    terminal.start(QStringLiteral(FAKE_TERMINAL),
                   {QStringLiteral("--session"), session, QStringLiteral("--transcript"), transcriptPath});
    ASSERT_TRUE(terminal.waitForSession(session)) << terminal.errors().toStdString();
    EXPECT_NO_THROW(LocalSocketLink::attach(session));
    EXPECT_TRUE(read(transcriptPath).contains(QStringLiteral("-- serving scripts on session %1\n").arg(session)));
}

// Asking for help or mistyping an option is answered on any machine, display or none.
TEST_F(TerminalProcessTest, AnswersHelpAndAWrongCommandLineWithoutADisplay)
{
    // Each row gives the arguments, the exit code, then the text expected on the output and on the
    // error stream; the last two add an environment setting for a display that nobody serves.
    expectAnswersWithoutADisplay(
        QStringLiteral(FAKE_TERMINAL),
        {
            {{QStringLiteral("--help")}, 0, QStringLiteral("--session <NAME>"), QString()},
            {{QStringLiteral("-h"), QStringLiteral("--session"), session},
             0,
             QStringLiteral("--scenario <FILE>"),
             QString()},
            {{QStringLiteral("--bogus")},
             2,
             QString(),
             QStringLiteral("training-terminal: Unknown option 'bogus'. See --help.\n")},
            {{QStringLiteral("--session")},
             2,
             QString(),
             QStringLiteral("training-terminal: Missing value after '--session'. See --help.\n")},
            {{QStringLiteral("--version")}, 0, QStringLiteral("training-terminal %1\n").arg(PTA_VERSION), QString()},
            // An option answered beside an argument would hide a mistyped line.
            {{QStringLiteral("--version"), QStringLiteral("extra")},
             2,
             QString(),
             QStringLiteral("training-terminal: unexpected argument \"extra\"; see --help\n")},
            {{QStringLiteral("--help"), QStringLiteral("extra")},
             2,
             QString(),
             QStringLiteral("training-terminal: unexpected argument \"extra\"; see --help\n")},
            // A wrong command line is refused as such, before the window asks for a display.
            {{QStringLiteral("extra")},
             2,
             QString(),
             QStringLiteral("training-terminal: unexpected argument \"extra\"; see --help\n")},
            // The window needs a display: one line and no session, where Qt would abort.
            {{QStringLiteral("--session"), session},
             2,
             QString(),
             QStringLiteral("training-terminal: needs a display for its window, and none is set (DISPLAY, "
                            "WAYLAND_DISPLAY); start it with --headless to run without one\n")},
            // A display that is set but not there is as good as none.
            {{QStringLiteral("--session"), session},
             2,
             QString(),
             QStringLiteral("training-terminal: needs a display for its window, and the X display :65000 "
                            "(DISPLAY) cannot be reached; start it with --headless to run without one\n"),
             {QStringLiteral("DISPLAY=:65000")}},
            {{QStringLiteral("--session"), session},
             2,
             QString(),
             QStringLiteral("training-terminal: needs a display for its window, and the Wayland display "
                            "pta-no-compositor (WAYLAND_DISPLAY) cannot be reached; start it with --headless "
                            "to run without one\n"),
             {QStringLiteral("WAYLAND_DISPLAY=pta-no-compositor")}},
        });
    // Several rows name this session, and none of them may leave a socket behind.
    EXPECT_FALSE(QFile::exists(sessionSocketPath(session)));
}

#ifdef Q_OS_LINUX
// A terminal that runs out of file descriptors loses its socket (Qt closes a server that
// cannot accept); it listens again instead of leaving every later script "no session".
TEST_F(TerminalProcessTest, ServesOnAfterRunningOutOfFileDescriptors)
{
    // prlimit sets the limit and then becomes the terminal, so the process watched here is the
    // terminal itself, with at most 24 descriptors.
    TerminalProcess terminal;
    terminal.start(QStringLiteral("prlimit"),
                   QStringList({QStringLiteral("--nofile=24"), QStringLiteral(FAKE_TERMINAL)}) + headless());
    ASSERT_TRUE(terminal.waitForSession(session)) << terminal.errors().toStdString();
    // Keeps the connections open. Each one accepted costs the terminal a descriptor, so 40 of them
    // exceed its 24.
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < 40; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(sessionSocketPath(session));
        // The result is ignored, since later connections are expected to fail; the short limit
        // bounds the loop to about 8 seconds.
        idle.back()->waitForConnected(200);
    }
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return read(transcriptPath)
                .contains(QStringLiteral("-- the session's socket had stopped listening; listening again\n"));
        },
        5000));
    // Closing the idle connections lets the terminal free their descriptors, which it needs to
    // accept the script that attaches next.
    idle.clear();
    EXPECT_NO_THROW(LocalSocketLink::attach(session));
    EXPECT_EQ(terminal.process.state(), QProcess::Running);
}
#endif

} // namespace
