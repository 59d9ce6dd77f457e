/*
 * Copies start-up's proposals into the dialog's controls and reads the controls back as the
 * agent's choices. Filling goes from plain values to the rules that lock fields, so a later step
 * can override an earlier one. Reading changes nothing in the form and takes disabled fields as
 * well, so a locked value still reaches the choices.
 */
#include "dialog/DialogRecords.h"

#include "dialog/FrmPTA.h"
#include "records/PTAChoices.h"
#include "records/PTAProposals.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Checking or unchecking a box runs its click handling, as the agent's click would.
void propose(QCheckBox* box, const std::optional<bool>& checked)
{
    // An empty optional leaves the box as it stands, which differs from proposing false. Setting
    // the state a box already has emits no toggled signal.
    if (checked)
        box->setChecked(*checked);
}

} // namespace

void showProposals(FrmPTA& form, const PTAProposals& proposals)
{
    form.txtIATANumber->setText(proposals.strIATANumber);
    form.txtCityCode->setText(proposals.strCityCode);
    propose(form.chkPrintPNR, proposals.blnPrintPNR);
    propose(form.chkOP, proposals.blnOP);
    form.txtOPText->setText(proposals.strOPText);
    propose(form.chkPanelMode, proposals.blnPanelMode);
    propose(form.chkBOR, proposals.blnBOR);
    propose(form.chkPasSegAsso, proposals.blnPasSegAsso);
    propose(form.chkTKNoUpdate, proposals.blnTKNoUpdate);

    form.txtMCONumber->setText(proposals.strMCONumber);
    form.txtAirlinePrefix->setText(proposals.strAirlinePrefix);
    form.txtCarrier->setText(proposals.strCarrier);
    form.txtFormOfPayment->setText(proposals.strFormOfPayment);
    // A fixed document locks its four fields after their texts are in; setText would work on a
    // disabled field too.
    if (proposals.blnDocumentFixed)
        for (QLineEdit* document : {form.txtAirlinePrefix, form.txtMCONumber, form.txtCarrier, form.txtFormOfPayment})
            document->setEnabled(false);
    // Must follow the lock above: with both flags set, prefix, number and carrier stay disabled
    // while the form of payment can be edited.
    if (proposals.blnFormOfPaymentOpen)
        form.txtFormOfPayment->setEnabled(true);
    form.txtCommission->setText(proposals.strCommission);

    propose(form.chkTSTNoUpdate, proposals.blnTSTNoUpdate);
    // Overrides the proposal made for chkOP further up: even if blnOP was true, the box ends
    // unchecked and disabled. The text stays in its field but can't be edited.
    if (proposals.blnOPSwitchedOff) {
        form.chkOP->setChecked(false);
        form.chkOP->setEnabled(false);
        form.txtOPText->setEnabled(false);
        form.lblOPText->setEnabled(false);
    }
    form.txtPWCT->setText(proposals.strPWCT);
    form.txtQueueingOfficeID->setText(proposals.strOfficeID);
    form.txtQueueCat->setText(proposals.strQueueCat);
    form.txtPTA->setPlainText(proposals.strPTATotal);
}

// Trims only the outer blanks, so "  AB 12 " becomes "AB 12"; a field of blanks alone comes back
// empty.
PTAChoices readChoices(const FrmPTA& form)
{
    PTAChoices choices;
    choices.strPTATotal = form.txtPTA->toPlainText().trimmed();
    choices.strPWCT = form.txtPWCT->text().trimmed();
    choices.strOfficeID = form.txtQueueingOfficeID->text().trimmed();
    choices.strQueueCat = form.txtQueueCat->text().trimmed();
    choices.strAirlinePrefix = form.txtAirlinePrefix->text().trimmed();
    choices.strMCONumber = form.txtMCONumber->text().trimmed();
    choices.strCarrier = form.txtCarrier->text().trimmed();
    choices.strCityCode = form.txtCityCode->text().trimmed();
    choices.strCommission = form.txtCommission->text().trimmed();
    choices.strIATANumber = form.txtIATANumber->text().trimmed();
    choices.strFormOfPayment = form.txtFormOfPayment->text().trimmed();
    choices.blnBOR = form.chkBOR->isChecked();
    choices.strRMBORInfo = form.txtRMBORInfo->text().trimmed();
    choices.blnPasSegAsso = form.chkPasSegAsso->isChecked();
    choices.blnOP = form.chkOP->isChecked();
    // Records whether the agent could change the box, so an unchecked box that was switched off
    // can be told from one left unchecked.
    choices.blnOPChangeable = form.chkOP->isEnabled();
    choices.strOPText = form.txtOPText->text().trimmed();
    choices.blnTKNoUpdate = form.chkTKNoUpdate->isChecked();
    choices.blnPanelMode = form.chkPanelMode->isChecked();
    // A partly checked box counts as set here; only a fully unchecked one gives false.
    choices.blnTSTNoUpdate = form.chkTSTNoUpdate->checkState() != Qt::Unchecked;
    choices.blnPrintPNR = form.chkPrintPNR->isChecked();
    return choices;
}
