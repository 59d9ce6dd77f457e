#include "DialogFixture.h"
#include "LayoutFaults.h"

#include "ui/ScreenFit.h"
#include "ui/ScreenPlacement.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>

#include <algorithm>

class FrmPTALayout : public DialogFixture {};

TEST_F(FrmPTALayout, IsAFixedCentredWindowWithItsCaption)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("  PTA Script - Prepaid Ticket Advice"));
    // Only the status bar may grow downwards, where its texts need two lines of the face.
    const auto status = std::find_if(form->placements().begin(), form->placements().end(),
                                     [&](const FrmPTA::Placement& p) { return p.control == form->staStatusText; });
    ASSERT_NE(status, form->placements().end());
    const int statusGrowth = form->staStatusText->height() - Twips::toPixels(status->twips.height(), form);
    EXPECT_GE(statusGrowth, 0);
    EXPECT_EQ(form->size(),
              Twips::size(FrmPTA::kClientTwips.width(), FrmPTA::kClientTwips.height(), form) + QSize(0, statusGrowth));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(form->isVisible()) << "loaded hidden";
    form->showCentred();
    const QRect available = form->screen()->availableGeometry();
    // The window frame is known only once the window is shown.
    const QPoint expected = ScreenPlacement::centredTopLeft(form->frameGeometry(), available);
    EXPECT_LE((form->frameGeometry().topLeft() - expected).manhattanLength(), 4);
    EXPECT_TRUE(available.contains(form->frameGeometry().topLeft()));
}

// A window larger than the screen's free area is not centred off its top or left edge.
TEST(ScreenPlacement, KeepsTheTopLeftCornerOfALargeWindowOnTheScreen)
{
    const struct {
        QRect frame;
        QRect available;
        QPoint topLeft;
    } cases[] = {
        {{0, 0, 200, 100}, {0, 0, 1280, 1024}, {540, 462}},
        {{0, 0, 200, 100}, {100, 50, 1180, 974}, {590, 487}},
        // The PTA dialog at a scale factor of 2 on a 1280x1024 screen, in logical pixels.
        {{0, 0, 544, 691}, {0, 0, 640, 512}, {48, 0}},
        {{0, 0, 700, 691}, {0, 24, 640, 488}, {0, 24}},
        {{0, 0, 640, 512}, {0, 0, 640, 512}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenPlacement::centredTopLeft(c.frame, c.available), c.topLeft)
            << c.frame.width() << "x" << c.frame.height();
}

// The table is where the layout starts: a control keeps the place it gives, except that
// where the face needs more room it grows (a right-aligned label to the left, so that
// its text still ends where the table puts it; anything else to the right or down) or
// moves down below a frame's caption. The status bar lies along the bottom edge. Every
// control of the dialog has its row.
TEST_F(FrmPTALayout, StartsEveryControlWhereItsRowOfTheTablePutsIt)
{
    QList<QWidget*> placed;
    for (const FrmPTA::Placement& p : form->placements()) {
        const std::string name = p.control->objectName().toStdString();
        placed.append(p.control);
        const QRect twips = Twips::rect(p.twips.x(), p.twips.y(), p.twips.width(), p.twips.height(), form);
        const QRect actual = p.control->geometry();
        EXPECT_GE(actual.width(), twips.width()) << name;
        EXPECT_GE(actual.height(), twips.height()) << name;
        EXPECT_GE(actual.top(), twips.top()) << name;
        const auto* label = qobject_cast<QLabel*>(p.control);
        if (label && (label->alignment() & Qt::AlignRight)) {
            EXPECT_EQ(actual.right(), twips.right()) << name;
        } else {
            EXPECT_EQ(actual.left(), twips.left()) << name;
        }
        if (p.control == form->staStatusText) {
            EXPECT_EQ(actual.bottom() + 1, form->height()) << "along the bottom edge";
            EXPECT_EQ(actual.width(), form->width());
        }
    }
    QList<QWidget*> containers{form};
    for (qsizetype i = 0; i < containers.size(); ++i) {
        for (QWidget* control : containers.at(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_TRUE(placed.contains(control)) << control->objectName().toStdString() << " has no row";
            if (qobject_cast<QGroupBox*>(control))
                containers.append(control);
        }
    }
}

// The focus goes through the controls that take it in the order of their tab places in
// the table, and every control the agent can tab to has one.
TEST_F(FrmPTALayout, TabsThroughTheControlsInTheOrderOfTheirTabPlaces)
{
    QList<FrmPTA::Placement> byTab;
    for (const FrmPTA::Placement& p : form->placements())
        if (p.tab && (p.control->focusPolicy() & Qt::TabFocus))
            byTab.append(p);
    std::sort(byTab.begin(), byTab.end(), [](const auto& a, const auto& b) { return *a.tab < *b.tab; });
    QList<QWidget*> order;
    for (const FrmPTA::Placement& p : byTab)
        order.append(p.control);
    ASSERT_FALSE(order.isEmpty());
    for (QWidget* control : form->findChildren<QWidget*>()) {
        if (control->focusPolicy() & Qt::TabFocus) {
            EXPECT_TRUE(order.contains(control)) << control->objectName().toStdString() << " has no tab place";
        }
    }
    for (qsizetype i = 1; i < order.size(); ++i) {
        QWidget* next = order.at(i - 1)->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        EXPECT_EQ(next, order.at(i)) << "after " << order.at(i - 1)->objectName().toStdString();
    }
    EXPECT_EQ(form->firstChangeableField(), static_cast<QWidget*>(form->txtPTA));
}

TEST_F(FrmPTALayout, AccessKeysLeadToTheFieldsTheLabelsName)
{
    EXPECT_EQ(form->lblPTATotal->buddy(), form->txtPTA);
    EXPECT_EQ(form->lblPwct->buddy(), form->txtPWCT);
    EXPECT_EQ(form->lblOfficeID->buddy(), form->txtQueueingOfficeID);
    EXPECT_EQ(form->lblCommission->buddy(), form->txtCommission);
    EXPECT_EQ(form->lblRMStar->buddy(), form->txtRMBORInfo);
    EXPECT_EQ(form->lblOPText->buddy(), form->txtOPText);

    focusOn(form->txtPTA);
    QTest::keyClick(form, Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(form->focusWidget(), form->txtPWCT);
    QTest::keyClick(form, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(form->focusWidget(), form->txtCommission);
    EXPECT_EQ(form->txtPWCT->text(), QString()) << "an access key types nothing";
}

TEST_F(FrmPTALayout, StartsInItsInitialState)
{
    // The agent can type or paste no more than a field's maximum; a longer value that the
    // file or the host gives stays whole, so that the verification sees it.
    form->txtQueueingOfficeID->setText(QStringLiteral("CPHSK0001"));
    const QList<std::pair<QLineEdit*, int>> limited{{form->txtQueueingOfficeID, 10},
                                                    {form->txtCarrier, 2},
                                                    {form->txtCityCode, 3},
                                                    {form->txtIATANumber, 8},
                                                    {form->txtRMBORInfo, 40}};
    for (const auto& [field, maxLength] : limited) {
        const QString longer(maxLength + 1, QLatin1Char('1'));
        field->clear();
        field->insert(longer);
        EXPECT_EQ(field->text(), QString()) << field->objectName().toStdString();
        field->insert(longer.left(maxLength));
        field->insert(QStringLiteral("1"));
        EXPECT_EQ(field->text().size(), maxLength) << field->objectName().toStdString();
        field->setText(longer);
        EXPECT_EQ(field->text(), longer) << field->objectName().toStdString();
    }
    for (const auto& [field, maxLength] : limited)
        field->clear();

    EXPECT_FALSE(form->txtMCOFee->isEnabled());
    EXPECT_FALSE(form->txtQueueCat->isEnabled());
    EXPECT_FALSE(form->lblQueuecatnumber->isEnabled());
    for (QCheckBox* box : {form->chkOP, form->chkBOR, form->chkPasSegAsso, form->chkPanelMode, form->chkPrintPNR})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_FALSE(form->chkTKNoUpdate->isChecked());
    EXPECT_FALSE(form->chkTSTNoUpdate->isChecked());

    const QColor yellow(255, 255, 0);
    for (QWidget* field : {static_cast<QWidget*>(form->txtPTA), static_cast<QWidget*>(form->txtPWCT),
                           static_cast<QWidget*>(form->txtCityCode), static_cast<QWidget*>(form->txtIATANumber)})
        EXPECT_EQ(field->palette().color(QPalette::Base), yellow) << field->objectName().toStdString();
    EXPECT_EQ(form->txtMCOFee->palette().color(QPalette::Disabled, QPalette::Base), QColor(Qt::white));
    EXPECT_TRUE(form->staStatusText->currentMessage().isEmpty());
}

TEST_F(FrmPTALayout, FramesFieldsAndButtonsAreBoldOtherLabelsAndBoxesAreNot)
{
    EXPECT_TRUE(form->fraRemarks->font().bold());
    EXPECT_TRUE(form->txtPWCT->font().bold());
    EXPECT_TRUE(form->txtPTA->font().bold());
    EXPECT_TRUE(form->cmdOK->font().bold());
    EXPECT_TRUE(form->lblDash->font().bold());
    EXPECT_FALSE(form->lblPwct->font().bold());
    EXPECT_FALSE(form->chkBOR->font().bold());
    EXPECT_TRUE(form->lblPwct->alignment() & Qt::AlignRight);
    EXPECT_TRUE(form->lblDash->alignment() & Qt::AlignLeft);
    // The dialog's face is a proportional one wherever it is drawn, whatever the
    // machine puts in place of the one it names.
    for (QWidget* control : {static_cast<QWidget*>(form->lblPwct), static_cast<QWidget*>(form->txtPTA)})
        EXPECT_FALSE(QFontInfo(control->font()).fixedPitch()) << control->objectName().toStdString();
}

// Whatever the face and the scale (the tests run at 1 and at 2): no control is cut off,
// crosses its frame's caption or line or covers another, as loaded and as shown with an
// office's texts in it; a frame's caption, a check box's box and the OP text that the
// sample settings give each show whole.
TEST_F(FrmPTALayout, HoldsEveryControlWholeInsideItsFrameAndClearOfTheOthers)
{
    EXPECT_EQ(layoutFaults(*form), QStringList());

    form->txtOPText->setText(QStringLiteral("CHECK IF TICKET HAS BEEN ISSUED"));
    form->txtQueueingOfficeID->setText(QStringLiteral("CPHSK0001"));
    form->txtQueueCat->setText(QStringLiteral("80C2"));
    fillRequiredFields();
    form->showCentred();
    EXPECT_EQ(layoutFaults(*form), QStringList());
}

// A screen too small for the dialog (1280x1024 or 1024x768 at a scale factor of 2, in
// logical pixels, less a title bar): the dialog shrinks to the room and scrolls, its
// status bar stays along its bottom edge, OK and Cancel show at the start where the
// room is as wide as the layout, and a
// control the focus moves to is scrolled into view. Where the dialog fits (1024x768 at
// scale 1) its layout stays exactly as it is.
TEST_F(FrmPTALayout, ScrollsOnAScreenTooSmallForItAndKeepsEveryControlReachable)
{
    const QSize laidOut = form->size();
    const QRect remarks = form->fraRemarks->geometry();
    ScreenFit::scrollWhenTooLarge(form, QSize(1024, 740));
    EXPECT_EQ(form->size(), laidOut);
    EXPECT_EQ(form->fraRemarks->parentWidget(), form);
    EXPECT_EQ(form->fraRemarks->geometry(), remarks);

    for (const QSize room : {QSize(640, 488), QSize(512, 360)}) {
        FrmPTA small(*run, PerformUpdates);
        ScreenFit::scrollWhenTooLarge(&small, room);
        EXPECT_LE(small.width(), room.width());
        EXPECT_LE(small.height(), room.height());
        small.show();
        QApplication::setActiveWindow(&small);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&small));

        const QRect status = small.staStatusText->geometry();
        EXPECT_EQ(status.bottom() + 1, small.height()) << room.width();
        EXPECT_EQ(status.width(), small.width());
        auto* scroller = small.findChild<QScrollArea*>();
        ASSERT_NE(scroller, nullptr);
        const QRect view(scroller->viewport()->mapTo(&small, QPoint(0, 0)), scroller->viewport()->size());
        EXPECT_LE(view.bottom(), status.top());
        const auto shown = [&](QWidget* control) {
            return view.contains(QRect(control->mapTo(&small, QPoint(0, 0)), control->size()));
        };
        // Where the room is as wide as the layout, OK and Cancel (at its top right) show
        // at once; on a narrower one they scroll into view with the focus, and Enter and
        // Esc reach them from anywhere.
        if (view.width() >= laidOut.width()) {
            for (QWidget* button : {static_cast<QWidget*>(small.cmdOK), static_cast<QWidget*>(small.cmdCancel)})
                EXPECT_TRUE(shown(button)) << button->objectName().toStdString() << " at " << room.width();
        }
        // Tab through every control: each is brought into view as the focus reaches it.
        small.txtPTA->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 22; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            if (focused->width() <= view.width() && focused->height() <= view.height()) {
                EXPECT_TRUE(shown(focused)) << focused->objectName().toStdString() << " at " << room.width();
            }
        }
        small.hide();
    }
}
