/*
 * Drives the waiting dialog by itself against a simulated central system and checks its texts,
 * layout, timer and ways of ending. The fixture loads and shows the dialog before a test body
 * starts, which uses up the first retrieval of the booking. Tests then call the timer's handler
 * directly, or let the timer fire, and such a check retrieves the booking once more. The missing
 * FA element comes with the fourth retrieval, so the third check closes the dialog as accepted.
 * Cancelling instead leaves it rejected and sets blnWaitCancelled on the run.
 */
#include "QtPrinters.h"
#include "TestRun.h"

#include "InProcessLink.h"
#include "central/Scenario.h"
#include "central/SimulatedCentralSystem.h"
#include "context/VismoConnectDef.h"
#include "mco/FrmWaitForMCO.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The wait on a booking whose second MCO segment has no FA element, as the agent
// meets it: loaded, shown and waiting.
class WaitDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The session gets its link from this function, so it has to be in place before
        // ConnectSession.
        harness.attach = [this] { return std::make_unique<InProcessLink>(central); };
        run = &harness.make();
        CreateScriptUI(*run);
        run->createRecords();
        ConnectSession(*run);
        wait = std::make_unique<FrmWaitForMCO>(*run);
        // A fatal failure in SetUp makes googletest skip the test body, so no test works on a
        // dialog that did not load.
        ASSERT_TRUE(wait->load());
        wait->show();
        QApplication::setActiveWindow(wait.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(wait.get()));
    }

    // The dialog was built on the run that came from harness, so it goes while harness still
    // exists.
    void TearDown() override { wait.reset(); }

    // Declared ahead of harness and so destroyed after it, because the links that harness.attach
    // makes are built on central.
    SimulatedCentralSystem central{parseScenario("office STOXX2100\nlocator ABC123\nname SMITH/JOHN MR\n"
                                                 "mco SK ARN 16MAR\nmco LH FRA 17MAR\nfa 1 117-1234567890\n"
                                                 "central 4 fa 2 220-1234567890\n",
                                                 QStringLiteral("wait.scn"))};
    TestRun harness;
    RunContext* run = nullptr;
    std::unique_ptr<FrmWaitForMCO> wait;
};

} // namespace

TEST_F(WaitDialog, ItListsTheIncompleteSegmentInAFixedPitchBoldFaceAndWaitsFiveSeconds)
{
    EXPECT_EQ(wait->windowTitle(), QStringLiteral("  PTA Script "));
    EXPECT_EQ(wait->lblTSTListMessage->text(),
              QStringLiteral("The script is waiting for MCO segments to be completed.\n"
                             "FA elements are missing for one or several of the MCO segments. \n\n"
                             "Wait or press Cancel to end the script"));
    ASSERT_EQ(wait->lstMCOElements->count(), 1);
    // The row's 24 characters are padded with 26 spaces to a width of 50.
    EXPECT_EQ(wait->lstMCOElements->item(0)->text(), QStringLiteral("MCO LH HK1 FRA 17MAR PTA").leftJustified(50));
    EXPECT_EQ(wait->lstMCOElements->item(0)->data(Qt::UserRole).toInt(), 3);
    // QFontInfo tells which face the system really chose; the QFont itself would only repeat what
    // was asked for.
    const QFontInfo face(wait->lstMCOElements->font());
    EXPECT_TRUE(face.fixedPitch());
    EXPECT_TRUE(face.bold());
    EXPECT_TRUE(wait->tmrWait->isActive());
    EXPECT_EQ(wait->tmrWait->interval(), FrmWaitForMCO::kWaitInterval);
    EXPECT_EQ(wait->cmdCancel->geometry().size(), Twips::size(1035, 375, wait.get()));
}

// The texts in the face this machine has (the tests run at scale 1 and 2): the explanation,
// a whole row of the list and every status text (the longest wait a 32-bit count of
// milliseconds holds, and the text once it is done) each fit the room they are drawn in.
TEST_F(WaitDialog, NothingItDrawsIsCutOff)
{
    QLabel* explanation = wait->lblTSTListMessage;
    // The rectangle returned grows past the one passed in when the wrapped text needs more room,
    // which is what makes the contains() check below meaningful.
    const QRect needed = explanation->fontMetrics().boundingRect(
        explanation->contentsRect(), Qt::TextWordWrap | int(explanation->alignment()), explanation->text());
    EXPECT_TRUE(explanation->contentsRect().contains(needed))
        << needed.width() << "x" << needed.height() << " in " << explanation->width() << "x" << explanation->height();

    QListWidget* list = wait->lstMCOElements;
    const QRect row = list->visualItemRect(list->item(0));
    // Measured from the text, padding included, because the item's rectangle says nothing about
    // whether its text fits.
    const int rowWidth = list->fontMetrics().horizontalAdvance(list->item(0)->text());
    EXPECT_LE(row.left() + rowWidth, list->viewport()->width()) << "a whole 50-character row";
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());

    const WrappingStatusBar* status = wait->staStatusText;
    // QRect::bottom() is the last row inside the rectangle: top 100 and height 20 give 119, hence
    // the + 1.
    EXPECT_EQ(status->geometry().bottom() + 1, wait->height()) << "along the bottom edge";
    EXPECT_EQ(status->width(), wait->width());
    const auto fits = [status](const QString& text) {
        const QRect room = status->messageRect();
        const QRect drawn =
            status->fontMetrics().boundingRect(room, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextWordWrap, text);
        return room.contains(drawn);
    };
    // 2,147,483,647 ms divided by 60,000 is 35,791.39, so 35791 is the last whole minute and the
    // widest number to fit.
    for (const qint32 minutes : {0, 35791}) {
        wait->ShowWaitTime(minutes);
        EXPECT_TRUE(fits(wait->staStatusText->currentMessage())) << minutes;
    }
    wait->ShowWaitDone();
    EXPECT_TRUE(fits(wait->staStatusText->currentMessage()));
    for (QWidget* control :
         {static_cast<QWidget*>(explanation), static_cast<QWidget*>(list), static_cast<QWidget*>(wait->cmdCancel)})
        EXPECT_TRUE(wait->rect().contains(control->geometry())) << control->objectName().toStdString();
    EXPECT_LE(list->geometry().bottom(), wait->cmdCancel->y());
    EXPECT_LE(explanation->geometry().bottom(), list->y());
    EXPECT_LE(wait->cmdCancel->geometry().bottom(), status->y());
}

TEST_F(WaitDialog, OnceEverySegmentIsCompleteTheTickStopsTheTimerAndClosesTheDialog)
{
    // Set to the opposite of what is expected, so the false checked below must have been written
    // by the close and is not just the starting value.
    run->blnWaitCancelled = true;
    wait->tmrWait_Timer();
    wait->tmrWait_Timer();
    EXPECT_TRUE(wait->isVisible()) << "the document arrives at the fourth retrieval";
    wait->tmrWait_Timer();

    EXPECT_FALSE(wait->isVisible());
    EXPECT_EQ(wait->result(), QDialog::Accepted);
    EXPECT_FALSE(wait->tmrWait->isActive());
    EXPECT_FALSE(run->blnWaitCancelled);
    EXPECT_EQ(wait->staStatusText->currentMessage(),
              QStringLiteral("Select the MCO segment to use. Note that it is only possible to select MCO "
                             "segments with an FA number."));
}

TEST_F(WaitDialog, EnterDoesNotEndTheWait)
{
    // A Return key the list does not use goes on to the QDialog, which clicks its default button
    // if it has one. Were Cancel that button, the wait would end here.
    QTest::keyClick(wait->lstMCOElements, Qt::Key_Return);
    EXPECT_TRUE(wait->isVisible());
    EXPECT_FALSE(run->blnWaitCancelled);
}

TEST_F(WaitDialog, CancelEscAndTheCloseBoxEachTellTheRunTheAgentCancelled)
{
    const std::function<void(FrmWaitForMCO&)> cancels[] = {
        [](FrmWaitForMCO& w) { QTest::mouseClick(w.cmdCancel, Qt::LeftButton); },
        [](FrmWaitForMCO& w) { QTest::keyClick(w.lstMCOElements, Qt::Key_Escape); },
        [](FrmWaitForMCO& w) { w.close(); },
    };
    // The first pass uses the dialog from SetUp, the later ones a new dialog on the same run.
    // Their loads are the second and third retrievals, still short of the fourth, which brings the
    // missing document. A fourth way of cancelling would need a later arrival in the scenario.
    for (const auto& cancel : cancels) {
        if (!wait->isVisible()) {
            wait = std::make_unique<FrmWaitForMCO>(*run);
            // Cleared so that the flag left by the previous pass cannot satisfy this one.
            run->blnWaitCancelled = false;
            ASSERT_TRUE(wait->load());
            wait->show();
            QApplication::setActiveWindow(wait.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(wait.get()));
        }
        cancel(*wait);
        EXPECT_FALSE(wait->isVisible());
        // A new QDialog's result is already Rejected, so the visibility and the flag checked
        // around this line carry the proof.
        EXPECT_EQ(wait->result(), QDialog::Rejected);
        EXPECT_TRUE(run->blnWaitCancelled);
        EXPECT_FALSE(wait->tmrWait->isActive());
    }
}

TEST_F(WaitDialog, TheTimerItselfRunsTheCheck)
{
    // One real tick, sooner than five seconds, so that the test does not wait them.
    wait->tmrWait->setInterval(10);
    // The event loop has to run for the timer to fire. Three intervals of 10 ms reach the fourth
    // retrieval; the 5000 ms are just the limit for giving up.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !wait->isVisible(); }, 5000));
    EXPECT_EQ(wait->result(), QDialog::Accepted);
}
