/*
 * Checks a two-way mapping between plain records and the form's widgets: showProposals writes a
 * PTAProposals value into the form, readChoices collects a PTAChoices value from it. Most tests
 * that show proposals start from completeProposals and alter their own copy, so a failure points
 * at the altered field. The read-back tests set widgets directly and need no proposals shown
 * first. The last two tests walk kSettingKeys instead of a fixed list, so a key added to that
 * table is covered without a new test. Some tests show proposals repeatedly on one form, which
 * relies on a later call replacing what an earlier one left.
 */
#include "DialogFixture.h"

#include "dialog/DialogRecords.h"
#include "records/PTAChoices.h"
#include "records/PTAProposals.h"
#include "records/Settings.h"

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
    PTAProposals proposals;
    proposals.strPTATotal = QStringLiteral("SEK10000/TAX SEK400YQ");
    proposals.strPWCT = QStringLiteral("SK AT ARN A/P BEFORE DEPARTURE");
    proposals.strOfficeID = QStringLiteral("CPHSK0001");
    proposals.strQueueCat = QStringLiteral("80C2");
    proposals.strAirlinePrefix = QStringLiteral("117");
    proposals.strMCONumber = QStringLiteral("1234567890");
    proposals.strCarrier = QStringLiteral("SK");
    proposals.strCommission = QStringLiteral("4");
    proposals.strFormOfPayment = QStringLiteral("CASH");
    // With this flag set, the airline prefix, number, carrier and form of payment boxes are
    // expected to be locked, while the commission stays editable.
    proposals.blnDocumentFixed = true;
    // The boxes as the dialog starts, so a test changes only what it names.
    Settings stored;
    stored.strCityCode = QStringLiteral("STO");
    stored.strIATANumber = QStringLiteral("80246878");
    stored.strOPText = QStringLiteral("CHECK PTA");
    stored.blnPrintPNR = true;
    stored.blnAddOP = true;
    stored.blnPanelMode = true;
    stored.blnSendBOR = true;
    stored.blnAddPasSegAsso = true;
    // The settings are optional as a whole: a test can reset them to stand for a start-up that
    // proposes none.
    proposals.settings = stored;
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
    // These four boxes are locked by blnDocumentFixed; the object name in the message tells which
    // one failed, since the loop shares one expectation.
    for (const QLineEdit* document :
         {form->txtAirlinePrefix, form->txtMCONumber, form->txtCarrier, form->txtFormOfPayment})
        EXPECT_FALSE(document->isEnabled()) << document->objectName().toStdString();
    EXPECT_TRUE(form->txtCommission->isEnabled());
}

TEST_F(DialogRecords, AMissingRequiredTextKeepsOKUnavailableAndAnOpenPaymentCanBeTyped)
{
    PTAProposals proposals = completeProposals();
    proposals.strFormOfPayment.clear();
    // blnDocumentFixed is still true here, so this flag has to win over it for the payment box
    // alone; otherwise the agent could not supply the missing text.
    proposals.blnFormOfPaymentOpen = true;
    showProposals(*form, proposals);

    EXPECT_TRUE(form->txtFormOfPayment->isEnabled());
    EXPECT_FALSE(form->cmdOK->isEnabled());
    // Only the end of the label is compared, so the wording in front of the field's caption may
    // change without breaking the test.
    EXPECT_TRUE(form->lblRequiredEmpty->text().endsWith(QStringLiteral("Form of Payment")))
        << form->lblRequiredEmpty->text().toStdString();
}

TEST_F(DialogRecords, ProposedBoxesGoThroughTheirClickHandling)
{
    PTAProposals proposals = completeProposals();
    // Without settings, showProposals has no value for these boxes and must not treat the absence
    // as false: chkPrintPNR has to stay checked.
    proposals.settings.reset();
    showProposals(*form, proposals);
    EXPECT_TRUE(form->chkPrintPNR->isChecked()) << "a box nobody proposed keeps its initial state";
    EXPECT_FALSE(form->chkTKNoUpdate->isChecked()) << "a box nobody proposed keeps its initial state";

    // A fresh value is needed because the settings were reset above, and reaching through an empty
    // optional is undefined.
    proposals = completeProposals();
    proposals.settings->blnSendBOR = false;
    proposals.settings->blnPanelMode = false;
    proposals.blnTSTNoUpdate = true;
    showProposals(*form, proposals);

    // The enabled states below are not proposed directly. They follow from the boxes, so they show
    // that setting a box from a proposal also updates the controls depending on it.
    EXPECT_FALSE(form->chkBOR->isChecked());
    EXPECT_FALSE(form->txtRMBORInfo->isEnabled());
    EXPECT_FALSE(form->chkPasSegAsso->isEnabled());
    EXPECT_TRUE(form->chkTSTNoUpdate->isChecked());
    EXPECT_FALSE(form->chkPanelMode->isChecked());
    EXPECT_TRUE(form->chkOP->isChecked());
    EXPECT_TRUE(form->txtOPText->isEnabled());
}

TEST_F(DialogRecords, AnOptionSwitchedOffForTheBookingCannotBeChanged)
{
    PTAProposals proposals = completeProposals();
    // The option is proposed as wanted, with its text, so that the unchecked box below can only
    // come from blnOPSwitchedOff taking precedence.
    proposals.settings->blnAddOP = true;
    proposals.settings->strOPText = QStringLiteral("CHECK PTA");
    proposals.blnOPSwitchedOff = true;
    showProposals(*form, proposals);

    EXPECT_FALSE(form->chkOP->isChecked());
    EXPECT_FALSE(form->chkOP->isEnabled());
    EXPECT_FALSE(form->txtOPText->isEnabled());
    EXPECT_FALSE(form->lblOPText->isEnabled());
    EXPECT_EQ(form->txtOPText->text(), QStringLiteral("CHECK PTA")) << "the text stays to be read";
    // An unchecked box alone looks the same whether the agent cleared it or the booking ruled it
    // out; blnOPChangeable tells the two apart.
    EXPECT_FALSE(readChoices(*form).blnOPChangeable);
    EXPECT_FALSE(readChoices(*form).settings.blnAddOP);
}

TEST_F(DialogRecords, TheChoicesAreReadBackWithoutTheirOuterBlanks)
{
    // Each case sets exactly one of the two member pointers: read for a field of PTAChoices
    // itself, setting for one in its nested settings.
    struct Case {
        const char* field;
        std::function<void()> type;
        QString PTAChoices::*read = nullptr;
        QString Settings::*setting = nullptr;
    };
    // The blank between the letters must survive: "  X Y  " is read back as "X Y", so removing all
    // blanks would fail too.
    const QString padded = QStringLiteral("  X Y  ");
    const QList<Case> cases{
        {"txtPTA", [&] { form->txtPTA->setPlainText(padded); }, &PTAChoices::strPTATotal},
        {"txtPWCT", [&] { form->txtPWCT->setText(padded); }, &PTAChoices::strPWCT},
        {"txtQueueingOfficeID", [&] { form->txtQueueingOfficeID->setText(padded); }, &PTAChoices::strOfficeID},
        {"txtQueueCat", [&] { form->txtQueueCat->setText(padded); }, &PTAChoices::strQueueCat},
        {"txtAirlinePrefix", [&] { form->txtAirlinePrefix->setText(padded); }, &PTAChoices::strAirlinePrefix},
        {"txtMCONumber", [&] { form->txtMCONumber->setText(padded); }, &PTAChoices::strMCONumber},
        {"txtCarrier", [&] { form->txtCarrier->setText(padded); }, &PTAChoices::strCarrier},
        {"txtCityCode", [&] { form->txtCityCode->setText(padded); }, nullptr, &Settings::strCityCode},
        {"txtCommission", [&] { form->txtCommission->setText(padded); }, &PTAChoices::strCommission},
        {"txtIATANumber", [&] { form->txtIATANumber->setText(padded); }, nullptr, &Settings::strIATANumber},
        {"txtFormOfPayment", [&] { form->txtFormOfPayment->setText(padded); }, &PTAChoices::strFormOfPayment},
        {"txtRMBORInfo", [&] { form->txtRMBORInfo->setText(padded); }, &PTAChoices::strRMBORInfo},
        {"txtOPText", [&] { form->txtOPText->setText(padded); }, nullptr, &Settings::strOPText},
    };
    for (const Case& c : cases) {
        c.type();
        const PTAChoices choices = readChoices(*form);
        // For txtCityCode, read is null, so the value comes from choices.settings.strCityCode.
        EXPECT_EQ(c.read ? choices.*c.read : choices.settings.*c.setting, QStringLiteral("X Y")) << c.field;
    }
}

TEST_F(DialogRecords, TheBoxesAreReadBackAsTheAgentLeftThem)
{
    struct Case {
        QCheckBox* box;
        bool PTAChoices::*read = nullptr;
        bool Settings::*setting = nullptr;
    };
    const QList<Case> cases{
        {form->chkBOR, nullptr, &Settings::blnSendBOR},
        {form->chkPasSegAsso, nullptr, &Settings::blnAddPasSegAsso},
        {form->chkOP, nullptr, &Settings::blnAddOP},
        {form->chkTKNoUpdate, nullptr, &Settings::blnTKNoUpdate},
        {form->chkPanelMode, nullptr, &Settings::blnPanelMode},
        {form->chkTSTNoUpdate, &PTAChoices::blnTSTNoUpdate},
        {form->chkPrintPNR, nullptr, &Settings::blnPrintPNR},
    };
    for (const Case& c : cases) {
        // Both states are tried, because a field stuck at one value would still match the other
        // half of the time.
        for (const bool checked : {true, false}) {
            // Qt lets setChecked act on a disabled box, so a case still works if an earlier one
            // left its box disabled.
            c.box->setChecked(checked);
            const PTAChoices choices = readChoices(*form);
            EXPECT_EQ(c.read ? choices.*c.read : choices.settings.*c.setting, checked)
                << c.box->objectName().toStdString();
        }
    }
    EXPECT_TRUE(readChoices(*form).blnOPChangeable);
}

// A setting's control names a box for a Yes/No value and a text box for a text.
TEST_F(DialogRecords, EverySettingTheAgentChangesHasItsControl)
{
    for (const SettingKey& key : kSettingKeys) {
        SCOPED_TRACE(key.key);
        if (!key.control) {
            EXPECT_EQ(key.saving, SettingSaving::never) << "a saved value comes from a control";
            continue;
        }
        const QString name = QLatin1String(key.control);
        // findChild matches type as well as name, so a flag key naming a text box yields null and
        // fails. The casts give both branches one common pointer type.
        const QWidget* control = key.flag ? static_cast<QWidget*>(form->findChild<QCheckBox*>(name))
                                          : static_cast<QWidget*>(form->findChild<QLineEdit*>(name));
        EXPECT_NE(control, nullptr) << key.control;
    }
}

// Two settings on one control, or a setting shown in one control and read from another,
// bring a value back that is not the one shown.
TEST_F(DialogRecords, EachSettingIsShownInItsOwnControlAndReadBackFromIt)
{
    const Settings base = completeProposals().settings.value();
    const auto shownValue = [](const SettingKey& key, const Settings& settings) {
        // A flag is turned into "1" or "0" so that both kinds of setting compare as text.
        return key.flag ? QString::number(settings.*key.flag) : settings.*key.text;
    };
    for (const SettingKey& changed : kSettingKeys) {
        if (!changed.control)
            continue;
        SCOPED_TRACE(changed.key);
        // Starting afresh each round keeps exactly one setting different from the base.
        PTAProposals proposals = completeProposals();
        // This refers into proposals, so the change below reaches showProposals without being
        // copied back.
        Settings& shown = *proposals.settings;
        if (changed.flag)
            shown.*changed.flag = !(shown.*changed.flag);
        else
            shown.*changed.text = QStringLiteral("X");
        // Guards the round itself: if the base already held the new value, a control that was
        // never written could pass unnoticed.
        ASSERT_NE(shownValue(changed, shown), shownValue(changed, base));
        showProposals(*form, proposals);
        const Settings readBack = readChoices(*form).settings;
        // All keys with a control are compared, not just the changed one. If the IATA number were
        // read from the city code's box, changing the city code to "X" would return "X" where
        // "80246878" was shown.
        for (const SettingKey& key : kSettingKeys) {
            if (key.control) {
                EXPECT_EQ(shownValue(key, readBack), shownValue(key, shown)) << key.key;
            }
        }
    }
}
