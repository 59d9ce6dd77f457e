/*
 * Runs the script on whole bookings and checks how it gets from the TSM display to the fee, the
 * chosen MCO segment and the PTA form. A TQM entry brings either the TSM itself or a list; from a
 * list, one TSM is then asked for by number with TQM/M, after a dialog if there are several.
 * Handlers for modal dialogs are registered before start(), since the dialogs open while it runs.
 * Tests that loop over cases call again() before each start. What was sent, what was shown and how
 * the run ended are then compared with the case.
 */
#include "BookingRun.h"
#include "FileBytes.h"

#include "context/ErrorDefinitions.h"
#include "dialog/FrmPTA.h"
#include "mco/FrmSelectMCO.h"
#include "records/MCOInfo.h"
#include "records/TSMInfo.h"

#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QTest>

namespace {

using TSMStep = BookingRun;

// Three MCO segments, each complete and with its TSM.
QByteArray threeTSMBooking()
{
    // The edits depend on the exact text of oneMCOBooking(): replace() leaves the booking
    // unchanged, without any error, when its pattern is not found.
    QByteArray booking = oneMCOBooking();
    booking.replace("mco SK ARN 16MAR FM=4 FP=CASH\n",
                    "mco SK ARN 16MAR FM=4 FP=CASH\nmco SK ARN 16MAR FM=5 FP=CHECK\nmco SK ARN 16MAR FM=6 FP=CC\n");
    booking.replace("fa 1 117-1234567890\n", "fa 1 117-1234567890\nfa 2 117-2222222222\nfa 3 117-3333333333\n");
    // The fees 150, 200 and 250 differ, and so do the forms of payment, so a test can tell from
    // the values which TSM was read.
    booking += "tsm 2\n  pax 1\n  seg 4\n  fop CHECK\n  amount SEK5000.00\n  fee 200\n"
               "tsm 3\n  pax 1\n  seg 5\n  fop CC\n  amount SEK5000.00\n  fee 250\n";
    return booking;
}

QByteArray withoutTSMs()
{
    const QByteArray booking = oneMCOBooking();
    return booking.left(booking.indexOf("tsm 1\n"));
}

QStringList tsmDisplays(const QStringList& entries)
{
    // Matches TQM as well as TQM/M2 but not TQT, and keeps the order sent, so a comparison checks
    // both the number and the sequence of displays.
    return entries.filter(QRegularExpression(QStringLiteral("^TQM")));
}

// Answers the TSM list display with the test's own text; everything else as the
// terminal does.
class TSMListLink final : public HostLink {
public:
    // Takes over the inner link, which lives as long as this one.
    TSMListLink(std::unique_ptr<HostLink> inner, QString list) : m_inner(std::move(inner)), m_list(std::move(list)) {}
    HostReply send(SendMode mode, const QString& entry) override
    {
        // The entry still goes to the inner link, so it is processed there as usual and the rest
        // of its reply is kept; just the display text is swapped.
        HostReply reply = m_inner->send(mode, entry);
        // An exact match: the display of a single TSM, such as TQM/M2, passes through unchanged.
        if (entry == QLatin1String("TQM"))
            reply.display = m_list;
        return reply;
    }
    std::optional<QJsonObject> activePnr() override { return m_inner->activePnr(); }

private:
    std::unique_ptr<HostLink> m_inner;
    QString m_list;
};

// Ends with a line break, so that the rows a case appends start on a line of their own.
const QString kListHeading = QStringLiteral("TSM  P   R   CUR       AMOUNT SEGMENTS  FOP                   NAME\n");

} // namespace

TEST_F(TSMStep, TheOnlyTSMShownAtOnceGivesItsFeeWithOneDisplay)
{
    RunContext& run = start(oneMCOBooking());

    ASSERT_FALSE(run.isEnded()) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(tsmDisplays(entries()), QStringList{QStringLiteral("TQM")});
    EXPECT_TRUE(entries().contains(QStringLiteral("TQT")));
    EXPECT_EQ(run.mcoInfo->dblMCOFee, 150);
    // The TSM's number counts from 1 and the index of its row from 0, so the first TSM gives 1 and
    // 0.
    EXPECT_EQ(run.tsmInfo->intSelectedMCO, 1);
    EXPECT_EQ(run.tsmInfo->intSelectedMCOIndex, 0);
    EXPECT_EQ(ptaForm(run).txtMCOFee->text(), QStringLiteral("150"));
}

TEST_F(TSMStep, AListOfOneTSMAsksForItByNumberWithoutADialog)
{
    // The number is the one the list gives, not the row's.
    for (const QByteArray number : {"1", "3"}) {
        SCOPED_TRACE(number.toStdString());
        again();
        bool dialogSeen = false;
        // No dialog is expected. Should one open, it is noted and rejected, so that the test fails
        // instead of hanging in a modal loop.
        whenModal<FrmSelectMCO>([&](FrmSelectMCO& dialog) {
            dialogSeen = true;
            dialog.reject();
        });
        QByteArray booking = oneMCOBooking();
        // With number 3 the second display must be TQM/M3; a run that counted rows would send
        // TQM/M1.
        booking.replace("tsm 1\n", "tsm " + number + "\n");
        // The closing tsm-list line makes the simulated host answer with a list even for a single
        // TSM.
        RunContext& run = start(booking + "tsm-list\n");

        ASSERT_FALSE(run.isEnded()) << messages().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(dialogSeen);
        EXPECT_EQ(tsmDisplays(entries()), (QStringList{QStringLiteral("TQM"), QStringLiteral("TQM/M") + number}));
        EXPECT_EQ(run.mcoInfo->dblMCOFee, 150);
    }
}

TEST_F(TSMStep, FromAListOfThreeTheAgentsRowGivesTheTSMAskedForAndTheMCOSegmentRead)
{
    whenModal<FrmSelectMCO>([](FrmSelectMCO& dialog) {
        // The list opens on its first row, so one Down reaches the second, and Return takes it.
        QTest::keyClick(dialog.lstMCO, Qt::Key_Down);
        QTest::keyClick(dialog.lstMCO, Qt::Key_Return);
    });
    RunContext& run = start(threeTSMBooking());

    ASSERT_FALSE(run.isEnded()) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(tsmDisplays(entries()), (QStringList{QStringLiteral("TQM"), QStringLiteral("TQM/M2")}));
    // Row index 1 stands for TSM 2, whose fee is 200. The same index picks the second MCO segment,
    // hence the document number from fa 2 and the payment CHECK.
    EXPECT_EQ(run.tsmInfo->intSelectedMCOIndex, 1);
    EXPECT_EQ(run.tsmInfo->intSelectedMCO, 2);
    EXPECT_EQ(run.mcoInfo->dblMCOFee, 200);
    EXPECT_EQ(ptaForm(run).txtMCONumber->text(), QStringLiteral("2222222222"));
    EXPECT_EQ(ptaForm(run).txtFormOfPayment->text(), QStringLiteral("CHECK"));
}

TEST_F(TSMStep, CancellingTheChoiceEndsTheProgramAtOnceWithNothingMoreSent)
{
    whenModal<FrmSelectMCO>([](FrmSelectMCO& dialog) { QTest::keyClick(dialog.lstMCO, Qt::Key_Escape); });
    RunContext& run = start(threeTSMBooking());

    EXPECT_TRUE(run.isEnded());
    // Cancelling this dialog ends the run without endedInOrder() being set, unlike the failures
    // below, which show a message and do end in order.
    EXPECT_FALSE(run.endedInOrder());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(entries().last(), QStringLiteral("TQM"));
}

TEST_F(TSMStep, EveryFailedTSMDisplayEndsTheRunWithItsTextAndWritesNothing)
{
    struct Case {
        const char* name;
        QByteArray booking;
        QString text;
        QStringList displays;
    };
    const QString tqm = QStringLiteral("TQM");
    const Case cases[] = {
        {"no fee", without(oneMCOBooking(), "  fee 150"), Err::MCOFeeMissing.text + QStringLiteral(" FEE NONE"), {tqm}},
        {"host error",
         oneMCOBooking() + "reject once TQM => TSM DISPLAY NOT AVAILABLE\n",
         Err::SendTQM.text + QStringLiteral(" TSM DISPLAY NOT AVAILABLE"),
         {tqm}},
        // An empty list chooses nothing: the second display asks for the list again.
        {"list of none", withoutTSMs() + "tsm-list\n", Err::TSMList.text, {tqm, tqm}},
        // A fee is read whole or not at all: never 1 from "1,234.50".
        {"fee with a thousands separator",
         readBytes(QStringLiteral(PTA_SOURCE_DIR "/scenarios/fee-with-separator.scn")),
         Err::MCOFeeMissing.text + QStringLiteral(" FEE 1,234.50"),
         {tqm}},
        {"fee with an exponent",
         QByteArray(oneMCOBooking()).replace("  fee 150\n", "  fee 1E3\n"),
         Err::MCOFeeMissing.text + QStringLiteral(" FEE 1E3"),
         {tqm}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        again();
        RunContext& run = start(c.booking);

        // Fatal because first() must not be called on an empty list. It leaves the whole test, so
        // the cases after a failing one are not run.
        ASSERT_EQ(prompt().shown().size(), 1);
        EXPECT_EQ(prompt().shown().first().text, c.text);
        EXPECT_EQ(prompt().shown().first().style, MessageStyle::Critical);
        EXPECT_TRUE(run.endedInOrder());
        EXPECT_EQ(tsmDisplays(entries()), c.displays);
        // This entry would write to the booking; its absence shows that the run stopped before
        // that.
        EXPECT_FALSE(entries().contains(QStringLiteral("OS SK PTA")));
    }
}

// The host writes the fee with "." as decimal point; the dialog shows it with the
// user's decimal symbol.
TEST_F(TSMStep, AFeeWithDecimalsIsReadAsTheHostWroteItUnderAnyLocale)
{
    struct Case {
        QLocale locale;
        const char* shown;
    };
    const Case cases[] = {{QLocale(QLocale::English, QLocale::UnitedStates), "150.5"},
                          {QLocale(QLocale::Swedish, QLocale::Sweden), "150,5"}};
    // A default-constructed QLocale copies the current default, so it has to be taken before the
    // loop changes it.
    const QLocale before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        again();
        QLocale::setDefault(c.locale);
        QByteArray booking = oneMCOBooking();
        booking.replace("  fee 150\n", "  fee 150.50\n");
        RunContext& run = start(booking);
        // Put back ahead of the checks: a failing ASSERT returns at once and would otherwise leave
        // the case's locale to later tests.
        QLocale::setDefault(before);

        ASSERT_FALSE(run.isEnded()) << messages().join(QLatin1Char('|')).toStdString();
        // 150.5 has an exact binary form, so comparing for equality is sound here.
        EXPECT_EQ(run.mcoInfo->dblMCOFee, 150.5);
        EXPECT_EQ(ptaForm(run).txtMCOFee->text(), QLatin1String(c.shown));
    }
}

TEST_F(TSMStep, AListTheRunCannotReadEndsItWithTheDisplaysErrorAndWritesNothing)
{
    // Nothing follows "Description=" in the expected text. The amount case differs: it gives the
    // list's own error and quotes the field that could not be read.
    const QString unexpected = Err::SendTQM.text + QStringLiteral(" Description=");
    const struct {
        const char* name;
        QString rows;
        QString shown;
    } cases[] = {
        {"cut short", QStringLiteral("1\n2    1   PT  SEK      5000.00 3         CASH"), unexpected},
        {"TSM number not a number",
         QStringLiteral("X1   1   PT  SEK      5000.00 3         CASH\n"
                        "2    1   PT  SEK      5000.00 3         CASH"),
         unexpected},
        {"an amount only partly a number",
         QStringLiteral("1    1   PT  SEK     1,234.50 3         CASH\n"
                        "2    1   PT  SEK      5000.00 3         CASH"),
         Err::TSMList.text + QStringLiteral(" 1,234.50")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        again();
        const QString list = kListHeading + c.rows;
        // The list is captured by value because wrapLink outlives this pass of the loop, and the
        // local string does not.
        wrapLink = [list](std::unique_ptr<HostLink> link) -> std::unique_ptr<HostLink> {
            return std::make_unique<TSMListLink>(std::move(link), list);
        };
        // A list read as if it were whole would offer its rows: cancelling then ends the
        // run without the message, so the case fails rather than waits.
        whenModal<FrmSelectMCO>([](FrmSelectMCO& select) { select.reject(); });
        // The booking itself is complete, so the replaced list is the one thing that can stop the
        // run.
        RunContext& run = start(threeTSMBooking());

        EXPECT_EQ(messages(), QStringList{c.shown});
        EXPECT_TRUE(run.endedInOrder());
        EXPECT_EQ(tsmDisplays(entries()), QStringList{QStringLiteral("TQM")});
        EXPECT_FALSE(entries().contains(QStringLiteral("OS SK PTA")));
    }
}

TEST_F(TSMStep, ATSMWhoseMCOSegmentTheBookingLacksEndsTheRunWithTheMCOError)
{
    // Two TSMs but one MCO segment: the second TSM's segment cannot be read.
    whenModal<FrmSelectMCO>([](FrmSelectMCO& dialog) {
        // Down moves to the second row, index 1, while the booking's single MCO segment has index
        // 0.
        QTest::keyClick(dialog.lstMCO, Qt::Key_Down);
        QTest::keyClick(dialog.lstMCO, Qt::Key_Return);
    });
    RunContext& run = start(oneMCOBooking() + "tsm 2\n  pax 1\n  fop CHECK\n  amount SEK5000.00\n  fee 200\n");

    EXPECT_EQ(messages(), QStringList{Err::ReadMCOInfo.text});
    EXPECT_TRUE(run.endedInOrder());
    EXPECT_FALSE(entries().contains(QStringLiteral("OS SK PTA")));
}
