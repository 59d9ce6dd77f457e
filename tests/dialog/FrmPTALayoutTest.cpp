#include "DialogFixture.h"

#include "ui/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

class FrmPTALayout : public DialogFixture {};

TEST_F(FrmPTALayout, IsAFixedCentredWindowWithItsCaption)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("  PTA Script - Prepaid Ticket Advice"));
    EXPECT_EQ(form->size(), Twips::size(8160, 10365, form));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(form->isVisible()) << "loaded hidden";
    form->showCentred();
    const QPoint screenCentre = form->screen()->availableGeometry().center();
    // The window frame is known only once the window is shown.
    EXPECT_LE((form->frameGeometry().center() - screenCentre).manhattanLength(), 4);
}

TEST_F(FrmPTALayout, PlacesControlsAtTheirTwipsInsideTheirFrames)
{
    struct Placement {
        QWidget* control;
        QWidget* parent;
        QRect twips;
    };
    const QList<Placement> placements{
        {form->fraRemarks, form, {120, 120, 6615, 1815}},
        {form->txtPTA, form->fraRemarks, {1680, 240, 4575, 590}},
        {form->txtQueueCat, form->fraQueuingInformation, {5160, 360, 1095, 315}},
        {form->lblDash, form->fraDocumentInformation, {2280, 400, 75, 195}},
        {form->txtRMBORInfo, form->fraBOR, {3000, 240, 3255, 285}},
        {form->cmdCancel, form, {6960, 840, 1035, 375}},
        {form->fraOP, form->fraOptions, {120, 240, 6375, 700}},
        {form->chkPrintPNR, form->fraPrint, {120, 300, 1455, 195}},
        {form->staStatusText, form, {0, 9975, 8160, 390}},
    };
    for (const Placement& p : placements) {
        EXPECT_EQ(p.control->parentWidget(), p.parent) << p.control->objectName().toStdString();
        EXPECT_EQ(p.control->geometry(),
                  Twips::rect(p.twips.x(), p.twips.y(), p.twips.width(), p.twips.height(), form))
            << p.control->objectName().toStdString();
    }
}

TEST_F(FrmPTALayout, TabsThroughTheControlsInTheirOrder)
{
    const QList<QWidget*> order{
        form->txtPTA,        form->txtMCOFee,      form->txtPWCT,      form->txtQueueingOfficeID,
        form->txtQueueCat,   form->txtAirlinePrefix, form->txtMCONumber, form->txtCarrier,
        form->txtCityCode,   form->txtCommission,  form->txtIATANumber, form->txtFormOfPayment,
        form->chkBOR,        form->txtRMBORInfo,   form->chkPasSegAsso, form->cmdOK,
        form->cmdCancel,     form->txtOPText,      form->chkOP,        form->chkTKNoUpdate,
        form->chkPanelMode,  form->chkTSTNoUpdate, form->chkPrintPNR};
    for (qsizetype i = 1; i < order.size(); ++i) {
        QWidget* next = order.at(i - 1)->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        EXPECT_EQ(next, order.at(i)) << "after " << order.at(i - 1)->objectName().toStdString();
    }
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
    for (QCheckBox* box : {form->chkOP, form->chkBOR, form->chkPasSegAsso, form->chkPanelMode,
                           form->chkPrintPNR})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_FALSE(form->chkTKNoUpdate->isChecked());
    EXPECT_FALSE(form->chkTSTNoUpdate->isChecked());

    const QColor yellow(255, 255, 0);
    for (QWidget* field : {static_cast<QWidget*>(form->txtPTA), static_cast<QWidget*>(form->txtPWCT),
                           static_cast<QWidget*>(form->txtCityCode),
                           static_cast<QWidget*>(form->txtIATANumber)})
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
}

TEST_F(FrmPTALayout, NoCaptionIsCutOffAndLabelsEndWhereTheLayoutPutsThem)
{
    for (QLabel* text : form->findChildren<QLabel*>())
        EXPECT_GE(text->width(), text->sizeHint().width()) << text->objectName().toStdString();
    for (QCheckBox* box : form->findChildren<QCheckBox*>())
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->objectName().toStdString();
    const QRect officeLabel = Twips::rect(3700, 420, 1400, 195, form);
    EXPECT_EQ(form->lblQueuecatnumber->geometry().right(), officeLabel.right());
    EXPECT_EQ(form->lblQueuecatnumber->geometry().top(), officeLabel.top());
}
