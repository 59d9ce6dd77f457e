/*
 * Shows the TST selection dialog and works it with simulated keys and mouse clicks, then reads the
 * outcome from blnOK(), result() and the selected TST numbers. The fixture gives each test a new
 * dialog with four rows: the first three are on segments 4-5 and the last is on segment 6, so the
 * last cannot be confirmed together with another. A test that chooses rows first calls
 * showAndFocus(), because OK is enabled only when the dialog becomes active. Messages to the agent
 * are read back from the harness.
 */
#include "DrawnColumns.h"
#include "QtPrinters.h"
#include "TestRun.h"

#include "context/VismoConnectDef.h"
#include "tst/FrmSelectTST.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

// The TST selection dialog as the agent meets it, with the keyboard and the mouse.

namespace {

class SelectTSTDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateScriptUI(run);
        // The order is TST number, segments, passengers, form of payment. The row shows the
        // passengers second and the segments last, so mixing up the two middle values is easy.
        dialog.addTSTtoList(QStringLiteral("1"), QStringLiteral("4-5"), QStringLiteral("1-2"), QStringLiteral("CASH"));
        dialog.addTSTtoList(QStringLiteral("2"), QStringLiteral("4-5"), QStringLiteral("3"), QStringLiteral("CASH"));
        dialog.addTSTtoList(QStringLiteral("3"), QStringLiteral("4-5"), QStringLiteral("4"), QStringLiteral("CASH"));
        dialog.addTSTtoList(QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("1-2"), QStringLiteral("CASH"));
    }
    void TearDown() override { dialog.hide(); }

    void showAndFocus()
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // Activation arrives through the event loop and enables OK, so a key or click sent before
        // it could find the button still disabled.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // Keys go straight to the list, so Return and Esc have to work for the whole dialog from
    // there.
    void press(Qt::Key key) { QTest::keyClick(dialog.lstTST, key); }

    QColor listColour() const { return dialog.lstTST->palette().color(QPalette::Base); }

    void clickRow(int row)
    {
        // visualItemRect() counts from the viewport's corner, so the click is sent to the
        // viewport. Sent to the list, it would be off by the width of the frame.
        const QRect place = dialog.lstTST->visualItemRect(dialog.lstTST->item(row));
        QTest::mouseClick(dialog.lstTST->viewport(), Qt::LeftButton, {}, place.center());
    }

    // The order of these three matters. The run belongs to the harness and the dialog is built on
    // the run, so the dialog comes last and is destroyed first.
    TestRun harness;
    RunContext& run = harness.make();
    FrmSelectTST dialog{run};
};

} // namespace

// Drawn as the agent sees it (the tests run at scale 1 and 2): each word of the heading
// starts where its column starts in the rows, and a row as long as the columns allow
// shows whole.
TEST_F(SelectTSTDialog, EachHeadingWordStandsOverItsColumnAndEveryRowShowsWhole)
{
    // A fifth row whose TST number and passengers fill their nine characters, to measure the
    // longest row below.
    dialog.addTSTtoList(QStringLiteral("123456789"), QStringLiteral("4-5,7-9,11"), QStringLiteral("1-2,4-5,7"),
                        QStringLiteral("CCVI4111111111111111/0829"));
    showAndFocus();
    // The width of one blank in the list's own font, used as the gap between words. The heading
    // and the row are both measured with it, so they can be compared.
    const int gap = QFontMetrics(dialog.lstTST->font()).horizontalAdvance(QLatin1Char(' '));
    const QRect heading = dialog.lblSelectHeading->geometry();
    const std::vector<int> words = inkStarts(dialog, {0, heading.top(), dialog.width(), heading.height()}, gap);
    ASSERT_EQ(words.size(), 4u);
    // A row with a value in each column, drawn away from the current row's frame.
    QListWidgetItem* item = dialog.lstTST->item(1);
    const QRect place = dialog.lstTST->visualItemRect(item);
    // The row's place is known in the viewport, while the heading was measured in the dialog, so
    // it is moved into the dialog's coordinates first.
    const QRect row(dialog.lstTST->viewport()->mapTo(&dialog, place.topLeft()), place.size());
    // Two pixels are taken off above and below, which keeps lines at the row's edges out of the
    // search.
    const std::vector<int> columns = inkStarts(dialog, row.adjusted(0, 2, 0, -2), gap);
    ASSERT_EQ(columns.size(), 4u);
    // Letters and digits do not begin at the same distance from the left of their cell, so a
    // difference of two pixels is allowed.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(words.at(i), columns.at(i), 2) << "word " << i;

    EXPECT_FALSE(dialog.lstTST->horizontalScrollBar()->isVisible());
    const QRect longest = dialog.lstTST->visualItemRect(dialog.lstTST->item(4));
    const QRect last(dialog.lstTST->viewport()->mapTo(&dialog, longest.topLeft()), longest.size());
    const int viewportRight =
        dialog.lstTST->viewport()->mapTo(&dialog, QPoint(dialog.lstTST->viewport()->width(), 0)).x();
    // The gap is 0 here, since it matters where the row ends and not where its words start. The
    // strip reaches to the right edge of the viewport, so text running up to it would be found.
    const std::vector<int> ink =
        inkStarts(dialog, {last.left(), last.top() + 2, viewportRight - last.left(), last.height() - 4}, 0);
    ASSERT_FALSE(ink.empty());
    EXPECT_LT(ink.back(), viewportRight - gap) << "the row ends before the list's edge";
}

TEST_F(SelectTSTDialog, IsLaidOutInTwipsWithFixedPitchRowsInFourColumns)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("  PTA Script - TST Record list"));
    EXPECT_EQ(dialog.lblSelectTST->text(), QStringLiteral("Select one or many TST(s) "));
    EXPECT_EQ(dialog.lblSelectHeading->text().simplified(), QStringLiteral("TST P FOP SEGMENTS"));
    // The corner is fixed, but the width is only a least value, as the list may be wider than its
    // twips to show a full row.
    EXPECT_EQ(dialog.lstTST->geometry().topLeft(), Twips::rect(120, 720, 6900, 2010, &dialog).topLeft());
    EXPECT_GE(dialog.lstTST->width(), Twips::rect(120, 720, 6900, 2010, &dialog).width());
    EXPECT_EQ(dialog.lblSelectHeading->y(), Twips::rect(120, 480, 6975, 255, &dialog).y());
    EXPECT_EQ(dialog.cmdOK->geometry(), Twips::rect(120, 3000, 1035, 375, &dialog));
    EXPECT_EQ(dialog.cmdCancel->geometry(), Twips::rect(1440, 3000, 1035, 375, &dialog));
    EXPECT_TRUE(QFontInfo(dialog.lstTST->font()).fixedPitch());

    dialog.addTSTtoList(QStringLiteral("123456789"), QStringLiteral("4-5,7,9"), QStringLiteral("1-2,4-5,7"), QString());
    // The columns are 9, 9 and 26 characters wide, with the segments after them. In the fifth row
    // the first two are full and stand together without a blank, and the empty form of payment
    // leaves 26 blanks.
    EXPECT_EQ(dialog.lstTST->item(0)->text(), QStringLiteral("1        1-2      CASH                      4-5"));
    EXPECT_EQ(dialog.lstTST->item(4)->text(),
              QStringLiteral("1234567891-2,4-5,7") + QString(26, QLatin1Char(' ')) + QStringLiteral("4-5,7,9"));
}

TEST_F(SelectTSTDialog, RefusesAValueTooLongForItsColumn)
{
    // Ten digits are one more than the column holds, and 27 characters below are one more than 26.
    // Cutting a value short would show the agent a wrong one, so it throws, and the count shows
    // that no row was added.
    EXPECT_THROW(dialog.addTSTtoList(QStringLiteral("1234567890"), QStringLiteral("3"), QStringLiteral("1"), QString()),
                 std::length_error);
    EXPECT_THROW(dialog.addTSTtoList(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("1"), QString(27, 'C')),
                 std::length_error);
    EXPECT_EQ(dialog.lstTST->count(), 4);
}

TEST_F(SelectTSTDialog, OKIsEnabledOnActivationWithRowsAndTheFirstRowIsUnderTheCursorUnchosen)
{
    EXPECT_FALSE(dialog.cmdOK->isEnabled());
    showAndFocus();
    EXPECT_TRUE(dialog.cmdOK->isEnabled());
    EXPECT_EQ(dialog.lstTST->currentRow(), 0);
    // The current row and the chosen rows are separate things: row 0 has the cursor, but
    // confirming now would choose nothing. The list's colour shows this state.
    EXPECT_TRUE(dialog.lstTST->selectedItems().isEmpty());
    EXPECT_EQ(listColour(), FrmSelectTST::unchosenColour());
    EXPECT_TRUE(dialog.lstTST->hasFocus());

    FrmSelectTST empty(run);
    empty.show();
    EXPECT_FALSE(empty.cmdOK->isEnabled());
}

TEST_F(SelectTSTDialog, TheKeyboardAloneChoosesTwoRowsAndConfirms)
{
    showAndFocus();
    // From row 0, Down leads to row 1 and Space chooses it, then the same for row 2. Two Ups lead
    // back to row 0, which is chosen and given up again, so rows 1 and 2 remain, which are TST 2
    // and 3.
    press(Qt::Key_Down);
    EXPECT_TRUE(dialog.lstTST->selectedItems().isEmpty()) << "moving chooses nothing";
    press(Qt::Key_Space);
    EXPECT_EQ(listColour(), QColor(Qt::white)) << "the first choice ends the yellow";
    press(Qt::Key_Down);
    press(Qt::Key_Space);
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    press(Qt::Key_Space);
    press(Qt::Key_Space); // and back out again
    press(Qt::Key_Return);

    EXPECT_TRUE(dialog.blnOK());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.getStrSelectedTSTs(), QStringLiteral("2,3"));
    EXPECT_EQ(dialog.getStrArraySelectedTSTs(), (QStringList{"2", "3"}));
    EXPECT_TRUE(harness.prompt.shown().isEmpty());
}

TEST_F(SelectTSTDialog, TheMouseChoosesAndUnchoosesRowsAndOKConfirms)
{
    showAndFocus();
    // The row index starts at 0, so this is TST 3. It is clicked before TST 1, but the result
    // below is "1,3": list order and not click order.
    clickRow(2);
    EXPECT_EQ(listColour(), QColor(Qt::white));
    clickRow(0);
    clickRow(1);
    clickRow(1);
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);

    EXPECT_TRUE(dialog.blnOK());
    EXPECT_EQ(dialog.getStrSelectedTSTs(), QStringLiteral("1,3"));
}

TEST_F(SelectTSTDialog, OKWithoutAChoiceDoesNothingAndARefusedChoiceCanBeMended)
{
    showAndFocus();
    // With nothing chosen, Return leaves the dialog open and shows no message, although OK is
    // enabled.
    press(Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(harness.prompt.shown().isEmpty());

    clickRow(0);
    // Row 3 is on segment 6 and row 0 on 4-5, so the pair is refused. The choice is kept, so one
    // more click on row 3 is enough to mend it.
    clickRow(3);
    press(Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.blnOK());
    ASSERT_EQ(harness.prompt.shown().size(), 1);
    EXPECT_EQ(harness.prompt.shown().first().text, QStringLiteral("Selected TST's must belong to the same segment"));
    EXPECT_EQ(dialog.lstTST->selectedItems().size(), 2) << "the rows stay as they were";

    clickRow(3);
    press(Qt::Key_Return);
    EXPECT_TRUE(dialog.blnOK());
    EXPECT_EQ(dialog.getStrSelectedTSTs(), QStringLiteral("1"));
}

TEST_F(SelectTSTDialog, EscCancelAndTheCloseBoxEndWithoutAChoice)
{
    for (const char* how : {"Esc", "Cancel", "Enter on Cancel", "close box"}) {
        SCOPED_TRACE(how);
        showAndFocus();
        // A row is chosen first, so that each way out has a choice to throw away and could be told
        // from OK by its result.
        clickRow(0);
        // Compared as std::string, since == on two C strings would compare their addresses.
        if (how == std::string("Esc"))
            press(Qt::Key_Escape);
        else if (how == std::string("Cancel"))
            QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
        else if (how == std::string("Enter on Cancel")) {
            // Return has to press the button that has the focus and not OK, which would accept the
            // chosen row.
            dialog.cmdCancel->setFocus(Qt::TabFocusReason);
            QTest::keyClick(dialog.cmdCancel, Qt::Key_Return);
        } else
            dialog.close();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(dialog.blnOK());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        // The same dialog is shown again in the next round. A row still chosen would be given up
        // by the next click, and that round would start without a choice.
        dialog.lstTST->clearSelection();
    }
}
