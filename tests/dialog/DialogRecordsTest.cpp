/*
 * Exercises showProposals and readChoices on the fixture's form. The proposal tests start from one
 * complete set, alter the few fields they are about, show it and look at the texts, ticks and
 * enabled states of the controls. The read-back tests show no proposals: they set the controls
 * directly and compare what readChoices returns, going through a table that ties each control to
 * its member of PTAChoices.
 */
#include "DialogFixture.h"

#include "dialog/DialogRecords.h"
#include "records/PTAChoices.h"
#include "records/PTAProposals.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

// Start-up's proposals into the PTA dialog, and the agent's choices back out of it.

namespace {

using DialogRecords = DialogFixture;

// Every field start-up fills, each with a valid value.
PTAProposals completeProposals()
{
    // With this set OK becomes available, so a test that clears one field can put a disabled OK
    // down to that field alone.
    PTAProposals proposals;
    proposals.strPTATotal = QStringLiteral("SEK10000/TAX SEK400YQ");
    proposals.strPWCT = QStringLiteral("SK AT ARN A/P BEFORE DEPARTURE");
    proposals.strOfficeID = QStringLiteral("CPHSK0001");
    proposals.strQueueCat = QStringLiteral("80C2");
    proposals.strAirlinePrefix = QStringLiteral("117");
    proposals.strMCONumber = QStringLiteral("1234567890");
    proposals.strCarrier = QStringLiteral("SK");
    proposals.strCityCode = QStringLiteral("STO");
    proposals.strCommission = QStringLiteral("4");
    proposals.strIATANumber = QStringLiteral("80246878");
    proposals.strFormOfPayment = QStringLiteral("CASH");
    // Locks the prefix, the MCO number, the carrier and the form of payment in the dialog; the
    // commission stays open, as the first test checks.
    proposals.blnDocumentFixed = true;
    return proposals;
}

} // namespace

TEST_F(DialogRecords, TheProposedTextsAreShownAndOKBecomesAvailable)
{
    const PTAProposals proposals = completeProposals();
    showProposals(*form, proposals);

    EXPECT_EQ(form->txtPTA->toPlainText(), proposals.strPTATotal);
    EXPECT_EQ(form->txtPWCT->text(), proposals.strPWCT);
    EXPECT_EQ(form->txtQueueingOfficeID->text(), proposals.strOfficeID);
    EXPECT_EQ(form->txtQueueCat->text(), QStringLiteral("80C2")) << "the office's own queue, not the default";
    EXPECT_TRUE(form->txtQueueCat->isEnabled()) << "beside an office";
    EXPECT_EQ(form->txtMCONumber->text(), proposals.strMCONumber);
    EXPECT_EQ(form->txtFormOfPayment->text(), proposals.strFormOfPayment);
    EXPECT_TRUE(form->cmdOK->isEnabled());
    for (const QLineEdit* document :
         {form->txtAirlinePrefix, form->txtMCONumber, form->txtCarrier, form->txtFormOfPayment})
        EXPECT_FALSE(document->isEnabled()) << document->objectName().toStdString();
    EXPECT_TRUE(form->txtCommission->isEnabled());
}

TEST_F(DialogRecords, AMissingRequiredTextKeepsOKUnavailableAndAnOpenPaymentCanBeTyped)
{
    // The document is still fixed in this set, which by itself would lock the form of payment.
    // blnFormOfPaymentOpen must win for this one field, or the agent could not supply the text
    // that OK waits for.
    PTAProposals proposals = completeProposals();
    proposals.strFormOfPayment.clear();
    proposals.blnFormOfPaymentOpen = true;
    showProposals(*form, proposals);

    EXPECT_TRUE(form->txtFormOfPayment->isEnabled());
    EXPECT_FALSE(form->cmdOK->isEnabled());
    // Only the end of the label is compared, so its leading words may change; the missing field
    // has to be the last one it names.
    EXPECT_TRUE(form->lblRequiredEmpty->text().endsWith(QStringLiteral("Form of Payment")))
        << form->lblRequiredEmpty->text().toStdString();
}

TEST_F(DialogRecords, ProposedBoxesGoThroughTheirClickHandling)
{
    PTAProposals proposals = completeProposals();
    // Taking the tick from chkBOR must also disable the two controls that depend on it,
    // txtRMBORInfo and chkPasSegAsso. Setting the box without its handling would leave them
    // enabled.
    proposals.blnBOR = false;
    proposals.blnTSTNoUpdate = true;
    proposals.blnPanelMode = false;
    showProposals(*form, proposals);

    EXPECT_FALSE(form->chkBOR->isChecked());
    EXPECT_FALSE(form->txtRMBORInfo->isEnabled());
    EXPECT_FALSE(form->chkPasSegAsso->isEnabled());
    EXPECT_TRUE(form->chkTSTNoUpdate->isChecked());
    EXPECT_FALSE(form->chkPanelMode->isChecked());
    EXPECT_TRUE(form->chkPrintPNR->isChecked()) << "a box nobody proposed keeps its initial state";
    EXPECT_TRUE(form->chkOP->isChecked());
    EXPECT_TRUE(form->txtOPText->isEnabled());
}

TEST_F(DialogRecords, AnOptionSwitchedOffForTheBookingCannotBeChanged)
{
    PTAProposals proposals = completeProposals();
    // The set both proposes the option and switches it off. Switching off wins: the box ends up
    // without its tick and disabled, although blnOP is true.
    proposals.blnOP = true;
    proposals.strOPText = QStringLiteral("CHECK PTA");
    proposals.blnOPSwitchedOff = true;
    showProposals(*form, proposals);

    EXPECT_FALSE(form->chkOP->isChecked());
    EXPECT_FALSE(form->chkOP->isEnabled());
    EXPECT_FALSE(form->txtOPText->isEnabled());
    EXPECT_FALSE(form->lblOPText->isEnabled());
    EXPECT_EQ(form->txtOPText->text(), QStringLiteral("CHECK PTA")) << "the text stays to be read";
    // Whether the option is set and whether the agent could have changed it are separate answers;
    // here both are false.
    EXPECT_FALSE(readChoices(*form).blnOPChangeable);
    EXPECT_FALSE(readChoices(*form).blnOP);
}

TEST_F(DialogRecords, TheChoicesAreReadBackWithoutTheirOuterBlanks)
{
    struct Case {
        const char* field;
        std::function<void()> type;
        // A pointer to member lets one loop compare any of the texts: readChoices(*form).*c.read
        // picks the member that belongs to the control just filled.
        QString PTAChoices::*read;
    };
    // Blanks outside and inside: the outer pairs must go and the inner one must stay, so "  X Y  "
    // is read back as "X Y".
    const QString padded = QStringLiteral("  X Y  ");
    const QList<Case> cases{
        {"txtPTA", [&] { form->txtPTA->setPlainText(padded); }, &PTAChoices::strPTATotal},
        {"txtPWCT", [&] { form->txtPWCT->setText(padded); }, &PTAChoices::strPWCT},
        {"txtQueueingOfficeID", [&] { form->txtQueueingOfficeID->setText(padded); }, &PTAChoices::strOfficeID},
        {"txtQueueCat", [&] { form->txtQueueCat->setText(padded); }, &PTAChoices::strQueueCat},
        {"txtAirlinePrefix", [&] { form->txtAirlinePrefix->setText(padded); }, &PTAChoices::strAirlinePrefix},
        {"txtMCONumber", [&] { form->txtMCONumber->setText(padded); }, &PTAChoices::strMCONumber},
        {"txtCarrier", [&] { form->txtCarrier->setText(padded); }, &PTAChoices::strCarrier},
        {"txtCityCode", [&] { form->txtCityCode->setText(padded); }, &PTAChoices::strCityCode},
        {"txtCommission", [&] { form->txtCommission->setText(padded); }, &PTAChoices::strCommission},
        {"txtIATANumber", [&] { form->txtIATANumber->setText(padded); }, &PTAChoices::strIATANumber},
        {"txtFormOfPayment", [&] { form->txtFormOfPayment->setText(padded); }, &PTAChoices::strFormOfPayment},
        {"txtRMBORInfo", [&] { form->txtRMBORInfo->setText(padded); }, &PTAChoices::strRMBORInfo},
        {"txtOPText", [&] { form->txtOPText->setText(padded); }, &PTAChoices::strOPText},
    };
    for (const Case& c : cases) {
        // The fields filled in earlier rounds keep their text, and the choices are read afresh
        // each time. The label c.field tells which control failed, since the expected text is the
        // same for all.
        c.type();
        EXPECT_EQ(readChoices(*form).*c.read, QStringLiteral("X Y")) << c.field;
    }
}

TEST_F(DialogRecords, TheBoxesAreReadBackAsTheAgentLeftThem)
{
    struct Case {
        QCheckBox* box;
        bool PTAChoices::*read;
    };
    const QList<Case> cases{
        {form->chkBOR, &PTAChoices::blnBOR},
        {form->chkPasSegAsso, &PTAChoices::blnPasSegAsso},
        {form->chkOP, &PTAChoices::blnOP},
        {form->chkTKNoUpdate, &PTAChoices::blnTKNoUpdate},
        {form->chkPanelMode, &PTAChoices::blnPanelMode},
        {form->chkTSTNoUpdate, &PTAChoices::blnTSTNoUpdate},
        {form->chkPrintPNR, &PTAChoices::blnPrintPNR},
    };
    for (const Case& c : cases) {
        // Both states are tried, so that one of them is a real change whatever the box started
        // with, and a member that is never filled in cannot pass. setChecked also works on a
        // disabled box, and it does not emit clicked.
        for (const bool checked : {true, false}) {
            c.box->setChecked(checked);
            EXPECT_EQ(readChoices(*form).*c.read, checked) << c.box->objectName().toStdString();
        }
    }
    // The loop has left chkOP without its tick, yet the option still counts as changeable, because
    // no proposal has switched it off.
    EXPECT_TRUE(readChoices(*form).blnOPChangeable);
}
