/*
 * Moves values between the PTA dialog's controls and plain records, in both directions. The
 * settings go through one table, kSettingKeys, whose rows pair a control's name with a member of
 * Settings, so showing and reading use the same pairs; the other fields are copied one by one.
 * Writing a control can run the dialog's change handlers, so the order of the writes in
 * showProposals matters.
 */
#include "dialog/DialogRecords.h"

#include "dialog/FrmPTA.h"
#include "records/PTAChoices.h"
#include "records/PTAProposals.h"
#include "records/Settings.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <stdexcept>
#include <string>

namespace {

// Checking or unchecking a box runs its click handling, as the agent's click would.
void propose(QCheckBox* box, const std::optional<bool>& checked)
{
    // Without a proposal the box stays as the dialog set it up. Setting the state it already has
    // emits no toggled signal, so the dialog's handler runs on a real change only.
    if (checked)
        box->setChecked(*checked);
}

// A setting's control of the kind its value needs; a key that names none the dialog has
// fails here rather than lose the value.
template <typename Control>
Control* controlOf(const FrmPTA& form, const SettingKey& key)
{
    // Finds the control by object name and by type, so a flag whose name belongs to a text box
    // fails as well.
    auto* control = form.findChild<Control*>(QLatin1String(key.control));
    if (!control)
        throw std::logic_error(std::string("the PTA dialog has no control ") + key.control + " for " + key.key);
    return control;
}

void showSettings(FrmPTA& form, const Settings& settings)
{
    for (const SettingKey& key : kSettingKeys) {
        if (!key.control)
            continue;
        if (key.flag)
            propose(controlOf<QCheckBox>(form, key), settings.*key.flag);
        else
            controlOf<QLineEdit>(form, key)->setText(settings.*key.text);
    }
}

Settings readSettings(const FrmPTA& form)
{
    Settings settings;
    for (const SettingKey& key : kSettingKeys) {
        // A setting without a control keeps the fresh record's default here, not the value that
        // was shown from.
        if (!key.control)
            continue;
        if (key.flag)
            settings.*key.flag = controlOf<QCheckBox>(form, key)->isChecked();
        else
            settings.*key.text = controlOf<QLineEdit>(form, key)->text().trimmed();
    }
    return settings;
}

} // namespace

void showProposals(FrmPTA& form, const PTAProposals& proposals)
{
    if (proposals.settings)
        showSettings(form, *proposals.settings);

    form.txtMCONumber->setText(proposals.strMCONumber);
    form.txtAirlinePrefix->setText(proposals.strAirlinePrefix);
    form.txtCarrier->setText(proposals.strCarrier);
    form.txtFormOfPayment->setText(proposals.strFormOfPayment);
    if (proposals.blnDocumentFixed)
        for (QLineEdit* document : {form.txtAirlinePrefix, form.txtMCONumber, form.txtCarrier, form.txtFormOfPayment})
            document->setEnabled(false);
    // Has to follow the block above, which would disable the field again: with both flags set, the
    // form of payment is open and the other three document fields are not.
    if (proposals.blnFormOfPaymentOpen)
        form.txtFormOfPayment->setEnabled(true);
    form.txtCommission->setText(proposals.strCommission);

    propose(form.chkTSTNoUpdate, proposals.blnTSTNoUpdate);
    propose(form.chkTKNoUpdate, proposals.blnTKNoUpdate);
    if (proposals.blnOPSwitchedOff) {
        form.chkOP->setChecked(false);
        // Unchecking already disables the text and its label through onOPClicked, but not when the
        // box was unchecked before; the explicit calls cover that case.
        form.chkOP->setEnabled(false);
        form.txtOPText->setEnabled(false);
        form.lblOPText->setEnabled(false);
    }
    form.txtPWCT->setText(proposals.strPWCT);
    form.txtQueueingOfficeID->setText(proposals.strOfficeID);
    // Goes in after the office, whose change handler writes the queue field itself and would
    // replace a category set earlier.
    form.txtQueueCat->setText(proposals.strQueueCat);
    form.txtPTA->setPlainText(proposals.strPTATotal);
}

PTAChoices readChoices(const FrmPTA& form)
{
    PTAChoices choices;
    choices.settings = readSettings(form);
    choices.strPTATotal = form.txtPTA->toPlainText().trimmed();
    choices.strPWCT = form.txtPWCT->text().trimmed();
    choices.strOfficeID = form.txtQueueingOfficeID->text().trimmed();
    choices.strQueueCat = form.txtQueueCat->text().trimmed();
    choices.strAirlinePrefix = form.txtAirlinePrefix->text().trimmed();
    choices.strMCONumber = form.txtMCONumber->text().trimmed();
    choices.strCarrier = form.txtCarrier->text().trimmed();
    choices.strCommission = form.txtCommission->text().trimmed();
    choices.strFormOfPayment = form.txtFormOfPayment->text().trimmed();
    choices.strRMBORInfo = form.txtRMBORInfo->text().trimmed();
    // showProposals disables this box when the OP element is switched off, so its enabled state
    // carries that decision back out.
    choices.blnOPChangeable = form.chkOP->isEnabled();
    choices.blnTSTNoUpdate = form.chkTSTNoUpdate->checkState() != Qt::Unchecked;
    return choices;
}
