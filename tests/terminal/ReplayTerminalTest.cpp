/*
 * Runs the terminal as a process of its own that replays a log of three requests, and plays the
 * script against it over LocalSocketLink. The fixture writes the log and waits until the session
 * is served; a test then attaches, sends its requests, and closes the terminal's standard input to
 * make it exit. One test follows the log to its end, the other departs from it at the first
 * request, and both compare what the terminal wrote about it.
 */
#include "TerminalProcess.h"

#include "QtPrinters.h"

#include "host/LocalSocketLink.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A run of three requests as its log has them: the office, a reading of the booking
// and a display of the stored fares. In version 1, as agents of the earlier program
// still send their logs.
const char* const kLog = "2026-03-02T10:00:00.000+01:00 run log version 1\n"
                         "2026-03-02T10:00:00.001+01:00 start: pta 1.0, terminal session s, program folder /opt/pta\n"
                         "2026-03-02T10:00:00.002+01:00 request 1, long entry: PV\n"
                         "2026-03-02T10:00:00.003+01:00 answer 1 after 1 ms, carried out:\n"
                         "    OFFICE  STOXX2100\n"
                         "    AGENT   AA\n"
                         "2026-03-02T10:00:00.004+01:00 request 2, booking read\n"
                         "2026-03-02T10:00:00.005+01:00 answer 2 after 0 ms:\n"
                         "    {\"office\":\"STOXX2100\",\"recordLocator\":\"ABC123\",\"elements\":[]}\n"
                         "2026-03-02T10:00:00.006+01:00 request 3, entry: TQT\n"
                         "2026-03-02T10:00:00.007+01:00 answer 3 after 2 ms, not carried out:\n"
                         "    NO TST RECORD EXISTS\n"
                         "2026-03-02T10:00:00.008+01:00 end: in order, after a script error\n";

class ReplayTerminal : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile log(logPath);
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write(kLog);
        // Closed before the terminal starts, so that the whole log is on disk when it is read.
        log.close();
        terminal.start(QStringLiteral(TRAINING_TERMINAL),
                       {QStringLiteral("--headless"), QStringLiteral("--session"), session, QStringLiteral("--replay"),
                        logPath, QStringLiteral("--transcript"), transcriptPath});
        ASSERT_TRUE(terminal.waitForSession(session)) << terminal.errors().toStdString();
    }

    // Reads the file afresh on each call, so a test can poll it while the terminal still writes. A
    // file that cannot be opened gives an empty text, which fails the caller's search.
    QString transcript() const
    {
        QFile file(transcriptPath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The order matters: the paths below are built from this folder, so it comes first, and
    // terminal comes last so that it is destroyed before the folder is removed.
    QTemporaryDir directory;
    QString logPath = directory.filePath(QStringLiteral("run.log"));
    QString transcriptPath = directory.filePath(QStringLiteral("transcript"));
    QString session = QStringLiteral("pta-replay-%1").arg(QCoreApplication::applicationPid());
    TerminalProcess terminal;
};

TEST_F(ReplayTerminal, ServesTheLoggedAnswersInOrder)
{
    auto link = LocalSocketLink::attach(session);
    // EntryEx is what the log calls a "long entry"; the plain Entry mode would diverge here.
    const HostReply office = link->send(SendMode::EntryEx, QStringLiteral("PV"));
    // The log's indent of four spaces is gone, while the spaces inside a line stay.
    EXPECT_EQ(office.display, QStringLiteral("OFFICE  STOXX2100\nAGENT   AA"));
    EXPECT_TRUE(office.carriedOut);
    const std::optional<QJsonObject> booking = link->activePnr();
    ASSERT_TRUE(booking);
    EXPECT_EQ(booking->value(QStringLiteral("recordLocator")).toString(), QStringLiteral("ABC123"));
    const HostReply fares = link->send(SendMode::Entry, QStringLiteral("TQT"));
    EXPECT_EQ(fares.display, QStringLiteral("NO TST RECORD EXISTS"));
    EXPECT_FALSE(fares.carriedOut);
    link.reset();
    // The end of its standard input makes the terminal exit; after that the transcript is complete
    // and can be read once, without polling.
    terminal.process.closeWriteChannel();
    ASSERT_TRUE(terminal.waitForExit());
    EXPECT_TRUE(transcript().contains(QStringLiteral("-- replay ended: replayed 3 requests, no divergence\n")))
        << transcript().toStdString();
}

TEST_F(ReplayTerminal, ADifferentRequestIsRejectedShownAndTheLinkClosed)
{
    // A table of where the run goes another way: another entry, another send mode, a
    // reading of the booking where the log has an entry.
    struct Case {
        const char* name;
        std::function<void(HostLink&)> request;
        const char* came;
    };
    // A diverging entry still gets a reply, with the divergence as its display; a diverging
    // booking read throws instead. The link closes after either.
    const auto rejected = [](HostLink& link, SendMode mode, const char* entry) {
        const HostReply reply = link.send(mode, QLatin1String(entry));
        EXPECT_EQ(reply.display, QStringLiteral("REPLAY DIVERGED AT REQUEST 1 OF 3"));
        EXPECT_FALSE(reply.carriedOut);
    };
    // The second case sends the logged text PV, so the mode alone makes it differ. One terminal
    // serves all the cases, and the position stays at request 1 of 3 after the first divergence,
    // which is why the second expects the same display.
    const Case cases[] = {
        {"another entry", [&](HostLink& l) { rejected(l, SendMode::EntryEx, "PV2"); }, "long entry: PV2"},
        {"another mode", [&](HostLink& l) { rejected(l, SendMode::Entry, "PV"); }, "entry: PV"},
        {"a booking read", [](HostLink& l) { EXPECT_THROW(l.activePnr(), HostLinkError); }, "booking read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto link = LocalSocketLink::attach(session);
        c.request(*link);
        EXPECT_THROW(link->send(SendMode::Entry, QStringLiteral("TQT")), HostLinkError)
            << "the link is closed after the divergence";
        // The session takes one script at a time, so this link goes before the next case attaches.
        link.reset();
        // The first divergence is the replay's; the later runs meet a replay diverged.
        if (&c != &cases[0])
            continue;
        const QString divergence =
            QStringLiteral("replay diverged at request 1 of 3: the log expected \"long entry: PV\", came \"%1\"")
                .arg(QLatin1String(c.came));
        // The terminal writes the transcript in its own process, so the line may come a little
        // after the reply.
        ASSERT_TRUE(QTest::qWaitFor([&] { return transcript().contains(divergence); }, 5000))
            << transcript().toStdString();
    }
    terminal.process.closeWriteChannel();
    ASSERT_TRUE(terminal.waitForExit());
    const QString screen = terminal.output();
    EXPECT_TRUE(screen.contains(QStringLiteral("-- replay diverged at request 1 of 3"))) << screen.toStdString();
    // The screen shows the script's entry together with the answer it got, so a person watching
    // sees which request went astray.
    EXPECT_TRUE(screen.contains(QStringLiteral("script> PV2\nREPLAY DIVERGED AT REQUEST 1 OF 3")))
        << screen.toStdString();
}

} // namespace
