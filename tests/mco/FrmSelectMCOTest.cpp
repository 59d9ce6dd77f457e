/*
 * Checks the dialog in which an agent picks one of several MCO records: how its rows are laid out
 * and drawn, and what it hands back when it is accepted or refused. Populate fills the list from a
 * TSMInfo, mouse and keys are then simulated on the real widgets, and the choice is read from the
 * dialog's strSelected fields and intSelectedIndex. The fixture shows and activates the window
 * first, because the focus and key checks depend on an active window.
 */
#include "DrawnColumns.h"
#include "QtPrinters.h"

#include "mco/FrmSelectMCO.h"
#include "records/TSMInfo.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The arrays run in parallel, one index per row. The third row has the longest values: its
// segments take eight characters, which the tests use to check both the drawn width and the
// shortened result.
TSMInfo threeTSMs()
{
    TSMInfo tsm;
    tsm.intNoTSM = 3;
    tsm.arrIntM = {1, 2, 3};
    tsm.arrIntP = {1, 1, 2};
    tsm.arrStrFOP = {QStringLiteral("CASH"), QStringLiteral("CHECK"), QStringLiteral("CCVI4111111111111111")};
    tsm.arrStrL = {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5-6,8-10")};
    return tsm;
}

// Gives each test its own dialog, already filled with three rows, shown and active.
class SelectMCO : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog.Populate(threeTSMs());
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // Waits until the window is really active and stops the test if it never is, since focus
        // checks would otherwise fail for the wrong reason.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // The list's background colour, which tells whether a row has been picked yet.
    QColor listColour() const { return dialog.lstMCO->palette().color(QPalette::Base); }

    FrmSelectMCO dialog;
};

} // namespace

TEST_F(SelectMCO, EachRowHoldsItsColumnsAtTheirCharacters)
{
    ASSERT_EQ(dialog.lstMCO->count(), 3);
    // The columns are 9, 9 and 26 characters wide, so the person starts at character 9, the form
    // of payment at 18 and the segments at 44.
    EXPECT_EQ(dialog.lstMCO->item(1)->text(), QStringLiteral("2        1        CHECK                     4"));
    EXPECT_EQ(dialog.lstMCO->item(2)->text().mid(18, 26), QStringLiteral("CCVI4111111111111111").leftJustified(26));
    EXPECT_EQ(dialog.lstMCO->item(2)->text().mid(44), QStringLiteral("5-6,8-10")) << "the row shows the segments whole";
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("  PTA Script - MCO Record list"));
    EXPECT_EQ(dialog.lstMCO->geometry().topLeft(), Twips::rect(360, 720, 3975, 1035, &dialog).topLeft());
    EXPECT_EQ(dialog.height(), Twips::size(4620, 2580, &dialog).height());
    for (const QWidget* bold : std::initializer_list<const QWidget*>{dialog.lblSelectMCOHeading, dialog.lblMCOHeading,
                                                                     dialog.btnOK, dialog.btnCancel})
        EXPECT_TRUE(bold->font().bold()) << bold->objectName().toStdString();
}

// Drawn as the agent sees it (the tests run at scale 1 and 2): each word of the heading
// starts where its column starts in the rows, and the longest row shows whole.
TEST_F(SelectMCO, EachHeadingWordStandsOverItsColumnAndEveryRowShowsWhole)
{
    EXPECT_EQ(dialog.lblMCOHeading->text().simplified(), QStringLiteral("TSM P FOP SEGMENTS"));
    // One space of the list's font, so the limits below follow the font and scale in use.
    const int gap = QFontMetrics(dialog.lstMCO->font()).horizontalAdvance(QLatin1Char(' '));
    const QRect heading = dialog.lblMCOHeading->geometry();
    const std::vector<int> words = inkStarts(dialog, {0, heading.top(), dialog.width(), heading.height()}, gap);
    ASSERT_EQ(words.size(), 4u);
    QListWidgetItem* longest = dialog.lstMCO->item(2);
    // The row's rectangle is in viewport coordinates and is mapped to the dialog, so that its
    // columns can be compared with the heading's words.
    const QRect row(dialog.lstMCO->viewport()->mapTo(&dialog, dialog.lstMCO->visualItemRect(longest).topLeft()),
                    dialog.lstMCO->visualItemRect(longest).size());
    // Leaves out the row's top and bottom pixel lines, so the search looks at the inside of the
    // row.
    const std::vector<int> columns = inkStarts(dialog, row.adjusted(0, 1, 0, -1), gap);
    ASSERT_EQ(columns.size(), 4u) << "the segments column is drawn";
    // Two pixels of play are allowed, as different letters do not begin at exactly the same
    // distance from their origin.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(words.at(i), columns.at(i), 2) << "word " << i;
    EXPECT_FALSE(dialog.lstMCO->horizontalScrollBar()->isVisible());
    const int viewportRight =
        dialog.lstMCO->viewport()->mapTo(&dialog, QPoint(dialog.lstMCO->viewport()->width(), 0)).x();
    // Searched with no gap this time, so the last entry lies close to the right end of the text
    // and can be held against the viewport's edge.
    const std::vector<int> ink =
        inkStarts(dialog, {row.left(), row.top() + 1, viewportRight - row.left(), row.height() - 2}, 0);
    ASSERT_FALSE(ink.empty());
    EXPECT_LT(ink.back(), viewportRight - gap) << "the row ends before the list's edge";
    EXPECT_LE(dialog.lstMCO->geometry().right(), dialog.width());

    // However short the rows, the heading is drawn whole over the list.
    FrmSelectMCO shortRows;
    // The arguments are number, segments, person and form of payment, which is not the order of
    // the columns in the row.
    shortRows.addMCOtoList(QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("CASH"));
    EXPECT_LE(shortRows.lblMCOHeading->geometry().right(), shortRows.lstMCO->geometry().right());
    EXPECT_LT(shortRows.lstMCO->geometry().right(), shortRows.width());
    EXPECT_GE(shortRows.lblMCOHeading->width(), shortRows.lblMCOHeading->sizeHint().width());
}

TEST_F(SelectMCO, TabGoesFromTheListToOKAndCancel)
{
    dialog.lstMCO->setFocus();
    QTest::keyClick(dialog.lstMCO, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.btnOK);
    QTest::keyClick(dialog.btnOK, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.btnCancel);
}

TEST_F(SelectMCO, ValuesWithoutRoomInTheRowAreRefused)
{
    // The first case fills the three columns exactly, with 9, 9 and 26 characters; each of the
    // others is one character too long in one column.
    const struct {
        QString number, person, fop;
        bool fits;
    } cases[] = {
        {QStringLiteral("123456789"), QStringLiteral("123456789"), QString(26, QLatin1Char('F')), true},
        {QStringLiteral("1234567890"), QStringLiteral("1"), QStringLiteral("CASH"), false},
        {QStringLiteral("1"), QStringLiteral("1234567890"), QStringLiteral("CASH"), false},
        {QStringLiteral("1"), QStringLiteral("1"), QString(27, QLatin1Char('F')), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number.toStdString() + " " + c.person.toStdString() + " " + c.fop.toStdString());
        // The count before adding is also the index the new row will get.
        const int before = dialog.lstMCO->count();
        if (c.fits) {
            dialog.addMCOtoList(c.number, QStringLiteral("3"), c.person, c.fop);
            // 9 + 9 + 26 characters and the single segment digit make 45.
            EXPECT_EQ(dialog.lstMCO->item(before)->text().size(), 45);
        } else {
            EXPECT_THROW(dialog.addMCOtoList(c.number, QStringLiteral("3"), c.person, c.fop), std::length_error);
            // A refused value must leave the list as it was, without a partly built row.
            EXPECT_EQ(dialog.lstMCO->count(), before);
        }
    }
}

TEST_F(SelectMCO, OKAtOnceTakesTheFirstRowAndTheListStaysYellowUntilPicked)
{
    EXPECT_EQ(listColour(), QColor(Qt::yellow));
    EXPECT_EQ(dialog.focusWidget(), dialog.lstMCO);
    // No row has been clicked, so this relies on the first row being the choice from the start.
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.intSelectedIndex, 0);
    EXPECT_EQ(dialog.strSelectedMCO, QStringLiteral("1"));
    EXPECT_EQ(dialog.strSelectedFOP, QStringLiteral("CASH"));
}

TEST_F(SelectMCO, AClickedRowTurnsTheListWhiteAndOKGivesItsColumns)
{
    const QRect third = dialog.lstMCO->visualItemRect(dialog.lstMCO->item(2));
    // The click goes to the viewport and not to the list, because visualItemRect gives viewport
    // coordinates.
    QTest::mouseClick(dialog.lstMCO->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(listColour(), QColor(Qt::white));
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.intSelectedIndex, 2);
    EXPECT_EQ(dialog.strSelectedMCO, QStringLiteral("3"));
    EXPECT_EQ(dialog.strSelectedPerson, QStringLiteral("2"));
    EXPECT_EQ(dialog.strSelectedFOP, QStringLiteral("CCVI4111111111111111"));
    // The row shows 5-6,8-10, but the value handed back is cut, so it cannot be used as the full
    // list of segments.
    EXPECT_EQ(dialog.strSelectedSegment, QStringLiteral("5-6,8-")) << "six characters of the segments";
}

TEST_F(SelectMCO, TheArrowKeysPickARowAndEnterTakesIt)
{
    // From the first row the keys go down to index 1, down to 2 and back up to 1, so Enter takes
    // TSM 2. The first key press alone already turns the list white.
    QTest::keyClick(dialog.lstMCO, Qt::Key_Down);
    EXPECT_EQ(listColour(), QColor(Qt::white));
    QTest::keyClick(dialog.lstMCO, Qt::Key_Down);
    QTest::keyClick(dialog.lstMCO, Qt::Key_Up);
    QTest::keyClick(dialog.lstMCO, Qt::Key_Return);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.intSelectedIndex, 1);
    EXPECT_EQ(dialog.strSelectedMCO, QStringLiteral("2"));
}

TEST_F(SelectMCO, EscCancelAndTheCloseBoxRefuseTheDialog)
{
    // Three ways out that must end alike: Escape in the list, the Cancel button and closing the
    // window.
    const std::function<void(FrmSelectMCO&)> refusals[] = {
        [](FrmSelectMCO& d) { QTest::keyClick(d.lstMCO, Qt::Key_Escape); },
        [](FrmSelectMCO& d) { QTest::mouseClick(d.btnCancel, Qt::LeftButton); },
        [](FrmSelectMCO& d) { d.close(); },
    };
    for (const auto& refuse : refusals) {
        // A new dialog for each way, so that a result left by one cannot pass for the next.
        FrmSelectMCO other;
        other.Populate(threeTSMs());
        other.show();
        QApplication::setActiveWindow(&other);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        refuse(other);
        EXPECT_FALSE(other.isVisible());
        EXPECT_EQ(other.result(), QDialog::Rejected);
        // The choice stays empty after a refusal, although the first row would have been taken by
        // OK.
        EXPECT_TRUE(other.strSelectedMCO.isEmpty());
    }
}

TEST_F(SelectMCO, OKWithNoRowChosenKeepsTheDialogOpen)
{
    dialog.lstMCO->clearSelection();
    // Set to something other than 0, so that the check below can tell a reset from a value that
    // was never touched.
    dialog.intSelectedIndex = 2;
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);

    EXPECT_TRUE(dialog.isVisible());
    // OK puts the index back to 0 when nothing is selected, and the dialog stays open for another
    // try.
    EXPECT_EQ(dialog.intSelectedIndex, 0);
}
