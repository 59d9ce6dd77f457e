/*
 * Drives the terminal's window inside the test process and compares the screen with what the
 * central system was asked and what the transcript holds. A person is played by key presses on the
 * entry line, a script by a link that attaches to the session's socket. After a script has run,
 * settle() comes before the screen is compared. The history behind the Up and Down keys is also
 * tested alone, without a window.
 */
#include "TerminalFixture.h"

#include "QtPrinters.h"

#include "host/LocalSocketLink.h"
#include "ui/EntryHistory.h"
#include "ui/TerminalWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The window is built on the core and server of the base class. As a member of the derived class
// it is destroyed before them.
class TerminalWindowTest : public TerminalFixture {
protected:
    TerminalWindowTest()
    {
        // The central system knows just these two entries, and the tests look at its list of asked
        // entries to see what got through.
        central.answers[QStringLiteral("RT")] = {QStringLiteral("RP/NCE1A0950/ ABC123"), true};
        central.answers[QStringLiteral("TQT")] = {QStringLiteral("TST 1"), true};
        serve();
        window = std::make_unique<TerminalWindow>(core, server);
        window->show();
        // Widgets are found by object name. A name that does not match gives a null pointer, which
        // the first test checks before using either one.
        screen = window->findChild<QPlainTextEdit*>(QStringLiteral("screen"));
        entry = window->findChild<QLineEdit*>(QStringLiteral("entry"));
    }
    ~TerminalWindowTest() override { window->close(); }

    // The keys go straight to the entry widget, so typing does not need the window to be active.
    void type(const QString& text)
    {
        QTest::keyClicks(entry, text);
        QTest::keyClick(entry, Qt::Key_Return);
    }
    // The name must belong to an existing label, since the result of the search is used without a
    // check.
    QString label(const char* name) const { return window->findChild<QLabel*>(QString::fromLatin1(name))->text(); }

    std::unique_ptr<TerminalWindow> window;
    QPlainTextEdit* screen = nullptr;
    QLineEdit* entry = nullptr;
};

TEST_F(TerminalWindowTest, ShowsTypedEntriesAndScriptEntriesWithTheirAnswers)
{
    ASSERT_TRUE(screen && entry);
    EXPECT_TRUE(screen->isReadOnly());
    // The labels are filled from the booking at the start, before any entry is typed.
    EXPECT_EQ(label("recordLocator"), QStringLiteral("Record locator: ABC123"));
    EXPECT_EQ(label("office"), QStringLiteral("Office: NCE1A0950"));
    EXPECT_EQ(label("script"), QStringLiteral("No script"));

    type(QStringLiteral("RT"));
    EXPECT_TRUE(entry->text().isEmpty());
    asScript([this] {
        // The link lives only as long as this function, and its end is what puts "-- script
        // detached" on the screen.
        auto link = LocalSocketLink::attach(sessionName);
        link->send(SendMode::Display, QStringLiteral("TQT"));
    });
    settle();
    // The script runs within this test program, so the pid on the screen is the test's own.
    EXPECT_EQ(screen->toPlainText(), QStringLiteral("> RT\nRP/NCE1A0950/ ABC123\n"
                                                    "-- script attached: pta, pid %1\n"
                                                    "script> TQT\nTST 1\n"
                                                    "-- script detached")
                                         .arg(QCoreApplication::applicationPid()));
    EXPECT_EQ(central.asked, QStringList({QStringLiteral("RT"), QStringLiteral("TQT")}));
}

// A script reads the booking between most of its entries: on the screen the reads in a
// row are one line with their count, while the transcript keeps every one.
TEST_F(TerminalWindowTest, CountsNotesThatFollowOneAnotherOnOneLine)
{
    asScript([this] {
        auto link = LocalSocketLink::attach(sessionName);
        link->activePnr();
        link->activePnr();
        link->activePnr();
        link->send(SendMode::Entry, QStringLiteral("RT"));
        link->activePnr();
    });
    settle();
    // Three reads in a row share one line. The RT entry breaks the row, so the fourth read starts
    // a new line, and a single read carries no count.
    EXPECT_EQ(screen->toPlainText(), QStringLiteral("-- script attached: pta, pid %1\n"
                                                    "-- script read the active booking (pnr) (3 times)\n"
                                                    "script> RT\nRP/NCE1A0950/ ABC123\n"
                                                    "-- script read the active booking (pnr)\n"
                                                    "-- script detached")
                                         .arg(QCoreApplication::applicationPid()));
    // 3 reads before the entry and 1 after it: the transcript has them all, without counts.
    EXPECT_EQ(transcriptLines().count(QStringLiteral("-- script read the active booking (pnr)")), 4);
}

TEST_F(TerminalWindowTest, RecallsEarlierEntriesWithUpAndDown)
{
    type(QStringLiteral("RT"));
    type(QStringLiteral("TQT"));
    // Left unsent on purpose: it is the draft that must come back after walking through the
    // history.
    QTest::keyClicks(entry, QStringLiteral("TQ"));
    QTest::keyClick(entry, Qt::Key_Up);
    EXPECT_EQ(entry->text(), QStringLiteral("TQT"));
    QTest::keyClick(entry, Qt::Key_Up);
    EXPECT_EQ(entry->text(), QStringLiteral("RT"));
    // RT is the oldest entry, so a further Up stays on it instead of wrapping round or emptying
    // the line.
    QTest::keyClick(entry, Qt::Key_Up);
    EXPECT_EQ(entry->text(), QStringLiteral("RT"));
    QTest::keyClick(entry, Qt::Key_Down);
    EXPECT_EQ(entry->text(), QStringLiteral("TQT"));
    QTest::keyClick(entry, Qt::Key_Down);
    EXPECT_EQ(entry->text(), QStringLiteral("TQ"));
    // The restored draft is an ordinary entry again and can be sent.
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(central.asked.last(), QStringLiteral("TQ"));
}

// "clear" and "dump" are the terminal's own: the central system never sees them.
TEST_F(TerminalWindowTest, KeepsLocalCommandsFromTheHost)
{
    type(QStringLiteral("RT"));
    type(QStringLiteral("clear"));
    EXPECT_TRUE(screen->toPlainText().isEmpty());
    // The spaces and the capital show that a local command is recognised regardless of case and
    // surrounding blanks.
    type(QStringLiteral(" Dump "));
    EXPECT_EQ(screen->toPlainText(), QStringLiteral("BOOKING ABC123"));
    // A Qt window shortcut works only while its window is active, unlike the plain typing above,
    // so activation has to be awaited before Ctrl+L.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(entry, Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(screen->toPlainText().isEmpty());
    EXPECT_EQ(central.asked, QStringList({QStringLiteral("RT")}));
    EXPECT_TRUE(transcriptLines().contains(QStringLiteral("== booking dumped by a person")));
}

TEST(EntryHistoryTest, WalksBackAndForthAndKeepsTheDraft)
{
    EntryHistory history;
    // With nothing to recall, the text passed in comes back unchanged.
    EXPECT_EQ(history.older(QStringLiteral("draft")), QStringLiteral("draft"));
    for (const char* entry : {"RT", "RT", "", "TQT"})
        history.add(QString::fromLatin1(entry));
    // Repeats and empty lines are kept once and not at all.
    EXPECT_EQ(history.older(QStringLiteral("TQ")), QStringLiteral("TQT"));
    // The argument is what the entry line shows now. It is kept as the draft only on the first
    // step back, so the TQT passed here does not replace TQ.
    EXPECT_EQ(history.older(QStringLiteral("TQT")), QStringLiteral("RT"));
    EXPECT_EQ(history.older(QStringLiteral("RT")), QStringLiteral("RT"));
    EXPECT_EQ(history.newer(QStringLiteral("RT")), QStringLiteral("TQT"));
    // One step past the newest entry returns the draft TQ; the next call is already at the end and
    // gives back its own argument.
    EXPECT_EQ(history.newer(QStringLiteral("TQT")), QStringLiteral("TQ"));
    EXPECT_EQ(history.newer(QStringLiteral("TQ")), QStringLiteral("TQ"));
}

} // namespace
