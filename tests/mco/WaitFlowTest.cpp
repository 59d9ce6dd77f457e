#include "BookingRun.h"
#include "BrokenLink.h"

#include "context/ErrorDefinitions.h"
#include "context/TopLevel.h"
#include "dialog/FrmPTA.h"
#include "mco/FrmSelectMCO.h"
#include "mco/FrmWaitForMCO.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace {

using WaitForFA = BookingRun;

// The MCO segment has no FA element; the central side writes it at the given IR.
QByteArray waitingBooking(const QByteArray& central = "central 3 fa 1 117-9876543210\n")
{
    return without(oneMCOBooking(), "fa 1 117-1234567890") + central;
}

QString waitingText(int minutes)
{
    return QStringLiteral("Waiting for MCO segments to be completed with FA elements - waited for %1 minute(s)...")
        .arg(minutes);
}

// Fails the terminal's copy of the booking once, when armed: the read of a check fails.
class FailingReadLink final : public HostLink {
public:
    FailingReadLink(std::unique_ptr<HostLink> inner, bool& armed) : m_inner(std::move(inner)), m_armed(armed) {}
    HostReply send(SendMode mode, const QString& entry) override { return m_inner->send(mode, entry); }
    std::optional<QJsonObject> activePnr() override
    {
        if (std::exchange(m_armed, false))
            return std::nullopt;
        return m_inner->activePnr();
    }

private:
    std::unique_ptr<HostLink> m_inner;
    bool& m_armed;
};

// Fails one read of the terminal's copy of the booking: the given one after the first IR.
class FailingReadAfterIRLink final : public HostLink {
public:
    FailingReadAfterIRLink(std::unique_ptr<HostLink> inner, int failing) : m_inner(std::move(inner)), m_failing(failing)
    {
    }
    HostReply send(SendMode mode, const QString& entry) override
    {
        m_sawIR = m_sawIR || entry == QLatin1String("IR");
        return m_inner->send(mode, entry);
    }
    std::optional<QJsonObject> activePnr() override
    {
        if (m_sawIR && ++m_reads == m_failing)
            return std::nullopt;
        return m_inner->activePnr();
    }

private:
    std::unique_ptr<HostLink> m_inner;
    int m_failing;
    bool m_sawIR = false;
    int m_reads = 0;
};

} // namespace

TEST_F(WaitForFA, TheTickWhoseRetrievalBringsTheFAElementClosesTheWaitAndTheDocumentIsProposed)
{
    QStringList rows;
    QString statusAtStart;
    bool openAfterFirstTick = false;
    bool openAfterSecondTick = true;
    whenModal<FrmWaitForMCO>([&](FrmWaitForMCO& wait) {
        for (int i = 0; i < wait.lstMCOElements->count(); ++i)
            rows.append(wait.lstMCOElements->item(i)->text());
        statusAtStart = wait.staStatusText->currentMessage();
        wait.tmrWait_Timer();
        openAfterFirstTick = wait.isVisible();
        wait.tmrWait_Timer();
        openAfterSecondTick = wait.isVisible();
    });
    RunContext& run = start(waitingBooking());

    EXPECT_EQ(rows, QStringList{QStringLiteral("MCO SK HK1 ARN 16MAR PTA").leftJustified(50)});
    EXPECT_EQ(statusAtStart, waitingText(0));
    EXPECT_TRUE(openAfterFirstTick);
    EXPECT_FALSE(openAfterSecondTick);
    EXPECT_EQ(entries().count(QStringLiteral("IR")), 3);
    ASSERT_FALSE(run.isEnded()) << messages().join(QLatin1Char('|')).toStdString();
    const FrmPTA& form = ptaForm(run);
    EXPECT_EQ(form.txtMCONumber->text(), QStringLiteral("9876543210"));
    EXPECT_FALSE(form.txtMCONumber->isEnabled());
    EXPECT_EQ(form.txtAirlinePrefix->text(), QStringLiteral("117"));
}

TEST_F(WaitForFA, CompleteSegmentsAtTheFirstCheckShowNoWait)
{
    bool waitSeen = false;
    whenModal<FrmWaitForMCO>([&](FrmWaitForMCO& wait) {
        waitSeen = true;
        wait.reject();
    });
    RunContext& run = start(oneMCOBooking());

    EXPECT_FALSE(run.isEnded()) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(waitSeen);
    EXPECT_EQ(entries().count(QStringLiteral("IR")), 1);
}

TEST_F(WaitForFA, TheWaitedMinutesAreRoundedToWholeMinutesAndCancelEndsTheRunInOrder)
{
    // Ticks of five seconds: 30 s is half a minute, rounded to the even 0.
    const QList<std::pair<int, int>> ticksAndMinutes{{6, 0}, {7, 1}, {18, 2}, {31, 3}};
    QList<std::pair<int, QString>> seen;
    whenModal<FrmWaitForMCO>([&](FrmWaitForMCO& wait) {
        int ticks = 0;
        for (const auto& [until, minutes] : ticksAndMinutes) {
            while (ticks < until) {
                wait.tmrWait_Timer();
                ++ticks;
            }
            seen.append({wait.shownMinutes(), wait.staStatusText->currentMessage()});
        }
        QTest::mouseClick(wait.cmdCancel, Qt::LeftButton);
    });
    RunContext& run = start(waitingBooking(""));

    ASSERT_EQ(seen.size(), ticksAndMinutes.size());
    for (qsizetype i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen.at(i).first, ticksAndMinutes.at(i).second);
        EXPECT_EQ(seen.at(i).second, waitingText(ticksAndMinutes.at(i).second));
    }
    EXPECT_TRUE(run.endedInOrder());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(entries().contains(QStringLiteral("TQM")));
}

TEST_F(WaitForFA, ABookingWithoutMCOSegmentEndsTheProgramWithItsPlainNotice)
{
    QByteArray booking = without(without(oneMCOBooking(), "mco SK ARN 16MAR FM=4 FP=CASH"), "fa 1 117-1234567890");
    booking = booking.left(booking.indexOf("tsm 1\n"));
    RunContext& run = start(booking);

    ASSERT_EQ(prompt().shown().size(), 1);
    EXPECT_EQ(prompt().shown().first().text, QStringLiteral("No MCO's in PNR, script is closing"));
    EXPECT_EQ(prompt().shown().first().style, MessageStyle::OkOnly);
    EXPECT_TRUE(prompt().shown().first().title.isEmpty());
    EXPECT_TRUE(run.isEnded());
    EXPECT_FALSE(run.endedInOrder());
    EXPECT_FALSE(run.endedInFailure()) << "an orderly notice, no script error";
}

TEST_F(WaitForFA, SegmentsThatLoseTheirMCOSegmentKeepTheWaitGoing)
{
    bool openWithoutSegments = false;
    whenModal<FrmWaitForMCO>([&](FrmWaitForMCO& wait) {
        wait.tmrWait_Timer();
        wait.tmrWait_Timer();
        openWithoutSegments = wait.isVisible();
        wait.close();
    });
    // Without TSM: its segment association would name the segment taken out.
    QByteArray booking = waitingBooking("");
    booking = booking.left(booking.indexOf("tsm 1\n")) + "central 2 cancel mco 1\n";
    RunContext& run = start(booking);

    EXPECT_TRUE(openWithoutSegments);
    EXPECT_TRUE(run.endedInOrder()) << "the close box cancels the wait";
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(WaitForFA, ARefusedRetrievalIsToldAndTheWaitGoesOn)
{
    whenModal<FrmWaitForMCO>([&](FrmWaitForMCO& wait) { wait.tmrWait_Timer(); });
    RunContext& run = start(waitingBooking("reject once IR\ncentral 1 fa 1 117-9876543210\n"));

    EXPECT_EQ(messages().first(), QStringLiteral("No IR"));
    EXPECT_FALSE(run.isEnded()) << messages().join(QLatin1Char('|')).toStdString();
}

// The first check counts the MCO segment and then fails to read it: the booking has
// MCO segments all the same, so the wait goes on rather than the program ending.
TEST_F(WaitForFA, ASegmentReadFailingAtTheFirstCheckKeepsTheWaitGoing)
{
    wrapLink = [](std::unique_ptr<HostLink> link) -> std::unique_ptr<HostLink> {
        // The retrieval, the count, then the first MCO segment.
        return std::make_unique<FailingReadAfterIRLink>(std::move(link), 3);
    };
    bool waitSeen = false;
    QString status;
    whenModal<FrmWaitForMCO>([&](FrmWaitForMCO& wait) {
        waitSeen = true;
        status = wait.staStatusText->currentMessage();
        wait.tmrWait_Timer();
    });
    RunContext& run = start(oneMCOBooking());

    ASSERT_FALSE(run.isEnded()) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(waitSeen);
    EXPECT_EQ(status, waitingText(0));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(ptaForm(run).txtMCONumber->text(), QStringLiteral("1234567890"));
}

// A check that fails is passed over, and its error with it: a later, different failure
// of the run is shown with its own text.
TEST_F(WaitForFA, AFailedCheckLeavesNoErrorBehindForALaterFailure)
{
    bool failRead = false;
    wrapLink = [&](std::unique_ptr<HostLink> link) -> std::unique_ptr<HostLink> {
        return std::make_unique<FailingReadLink>(std::move(link), failRead);
    };
    setIni(QStringLiteral("Airlines"), QStringLiteral("NotValid"), QStringLiteral("SK"));
    bool openAfterFailedCheck = false;
    whenModal<FrmWaitForMCO>([&](FrmWaitForMCO& wait) {
        failRead = true;
        wait.tmrWait_Timer();
        openAfterFailedCheck = wait.isVisible();
        wait.tmrWait_Timer();
    });
    RunContext& run = start(waitingBooking("central 3 fa 1 117-9876543210\n"));

    EXPECT_TRUE(openAfterFailedCheck);
    EXPECT_FALSE(failRead) << "the failure was used";
    EXPECT_EQ(messages(), QStringList{Err::AirlineNotValid.text});
    EXPECT_TRUE(run.endedInOrder());
}

TEST_F(WaitForFA, ADocumentVoidedWhileWaitingIsListedUntilBothArrive)
{
    QFile shipped(QStringLiteral(PTA_SOURCE_DIR "/scenarios/losing-fa.scn"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QList<int> listed;
    bool closedAtFourthRetrieval = false;
    whenModal<FrmWaitForMCO>([&](FrmWaitForMCO& wait) {
        listed.append(wait.lstMCOElements->count());
        for (int tick = 0; tick < 2; ++tick) {
            wait.tmrWait_Timer();
            listed.append(wait.lstMCOElements->count());
        }
        wait.tmrWait_Timer();
        closedAtFourthRetrieval = !wait.isVisible();
    });
    // Two segments, two TSMs: the agent takes the first.
    whenModal<FrmSelectMCO>([](FrmSelectMCO& select) { QTest::keyClick(select.lstMCO, Qt::Key_Return); });
    RunContext& run = start(shipped.readAll());

    EXPECT_EQ(listed, (QList<int>{1, 2, 2}));
    EXPECT_TRUE(closedAtFourthRetrieval);
    ASSERT_FALSE(run.isEnded()) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ptaForm(run).txtMCONumber->text(), QStringLiteral("1234567893"));
}

// A check that fails because the link broke is not passed over: the wait could never
// end on a dead link. The link's own message, once, and the run ends.
TEST_F(WaitForFA, AConnectionThatBreaksAtATickEndsTheWaitAndTheRunWithTheLinksMessage)
{
    bool openAfterTick = true;
    whenModal<FrmWaitForMCO>([&](FrmWaitForMCO& wait) {
        wait.tmrWait_Timer();
        openAfterTick = wait.isVisible();
        if (openAfterTick)
            wait.cmdCancel->click(); // so that a wait that goes on fails, not hangs
    });
    // The office check and the first check's IR are answered, the tick's IR is not.
    RunContext& run = start(waitingBooking("drop-after 2\n"));

    EXPECT_FALSE(openAfterTick);
    EXPECT_EQ(messages(), QStringList{kConnectionLost});
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("PV"), QStringLiteral("IR"), QStringLiteral("IR")}));
    expectEndedByBrokenLink(run);
}

TEST_F(WaitForFA, ARunEndedWhileTheWaitIsOpenClosesItAndNothingFollows)
{
    load(waitingBooking(""));
    RunContext& run = prepare();
    // Whatever ends the run inside the wait's loop (here a handler of the dialog's own).
    whenModal<FrmWaitForMCO>([&](FrmWaitForMCO&) { atQtBoundary(run, Err::MCOCount, [&] { run.EndScript(); }); });
    Main(run);

    EXPECT_TRUE(run.endedInOrder());
    EXPECT_FALSE(entries().contains(QStringLiteral("TQT")));
}
