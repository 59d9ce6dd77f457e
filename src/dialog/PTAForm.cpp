/*
 * Carries the PTA dialog from loading to the agent's decision. Form_Init creates the dialog and
 * reads the settings, and Form_Display then fills it, shows it and warns about fares that
 * disagree, so it needs the dialog Form_Init made. UpdateOKButton ties OK to the required fields.
 * The OK click verifies, reads and saves the choices before it starts the update sequence, while
 * Cancel ends the run directly. The dialog and the booking's data are reached through the
 * RunContext they share.
 */
#include "dialog/PTAForm.h"

#include "context/RunContext.h"
#include "context/TopLevel.h"
#include "context/Traps.h"
#include "context/UpdateStatus.h"
#include "dialog/DialogRecords.h"
#include "dialog/EntryTextCheck.h"
#include "dialog/FieldVerification.h"
#include "dialog/FrmPTA.h"
#include "dialog/SentTexts.h"
#include "fare/NumberForms.h"
#include "records/MCOInfo.h"
#include "records/PTAChoices.h"
#include "records/TSTCollection.h"
#include "records/TSTGeneral.h"
#include "records/TSTInfo.h"
#include "settings/FileHandeling.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kAirlineVaries =
    QStringLiteral("Warning: The Ticketing Airline varies in the TST's and/or does not match first Airline in "
                   "the TST(s) selected !");
const QString kCommissionVaries =
    QStringLiteral("Warning: The Commission varies in the TST's selected ! Only one commission is valid.");

void setInitialFocus(FrmPTA& form)
{
    // Only a text of no characters counts as empty here; a single space moves the focus on to the
    // next candidate.
    if (form.txtPWCT->text().isEmpty())
        form.txtPWCT->setFocus();
    else if (form.txtQueueingOfficeID->text().isEmpty())
        form.txtQueueingOfficeID->setFocus();
    else
        form.txtPTA->setFocus();
}

// Stops at the first TST that differs, and is false when there are no TSTs, so an empty collection
// gives no warning.
template <typename Differs>
bool anyTSTDiffers(RunContext& run, Differs&& differs)
{
    const TSTCollection& tsts = run.tstCollection();
    return std::any_of(tsts.begin(), tsts.end(), std::forward<Differs>(differs));
}

// Each check gives at most one message, however many TSTs differ. A TST without the element is
// passed over. The airline is the first two characters of the first flight number: with "SK123" an
// FV value of "SK" agrees and "LH" brings the warning. Commissions are compared as text, so "4"
// and "4.0" count as different.
void warnAboutDisagreeingTSTs(RunContext& run)
{
    FrmPTA& form = ptaForm(run);
    const QString firstAirline = run.tstGeneral->strFirstFlightNo.left(2);
    if (anyTSTDiffers(run, [&](const TSTInfo& tst) {
            return !tst.strFVElementValue.isEmpty() && tst.strFVElementValue != firstAirline;
        })) {
        run.scriptUI->MsgBox(kAirlineVaries, MessageStyle::OkOnly, kScriptTitle);
        form.txtCarrier->selectAll();
    }
    const QString commission = run.mcoInfo->strCommission;
    if (anyTSTDiffers(run, [&](const TSTInfo& tst) {
            return !tst.strFMElementValue.isEmpty() && tst.strFMElementValue != commission;
        })) {
        run.scriptUI->MsgBox(kCommissionVaries, MessageStyle::OkOnly, kScriptTitle);
        // The field may be disabled at this point; enabling it lets the agent settle which
        // commission applies.
        form.txtCommission->setEnabled(true);
        form.txtCommission->selectAll();
    }
}

} // namespace

void Form_Init(RunContext& run, UpdateSequence updates)
{
    directTrap(*run.scriptUI, Err::InitForm, [&] {
        // A dialog that already exists is kept together with its own update sequence, and the one
        // passed in is then not used.
        if (!run.frmPTA)
            run.frmPTA.reset(new FrmPTA(run, std::move(updates)));
        run.showUpdatesIn(&ptaForm(run));
        run.stampStartUp("dialog built");
        // OK stays off until UpdateOKButton finds the required fields filled.
        ptaForm(run).cmdOK->setEnabled(false);
        run.updateStatus().showBusy();
        GetSettings(run);
        run.stampStartUp("settings read");
    });
}

void Form_Display(RunContext& run)
{
    directTrap(*run.scriptUI, Err::DisplayForm, [&] {
        FrmPTA& form = ptaForm(run);
        showProposals(form, run.ptaProposals);
        for (const FieldRoom& limit : hostRooms(run))
            form.limitTyping(limit.field, limit.room);
        form.showCentred();
        // Taken after the proposals are in and before the agent can edit, so it holds the form of
        // payment as first displayed.
        run.strFormOfPaymentShown = form.txtFormOfPayment->text();
        form.txtMCOFee->setText(NumberForms::plainNumberText(run.mcoInfo->dblMCOFee));
        // Has to follow showProposals, since the choice depends on which fields are still empty.
        setInitialFocus(form);
        warnAboutDisagreeingTSTs(run);
        form.tellShown();
    });
}

void UpdateOKButton(FrmPTA& form)
{
    // The values go in by position and are all strings, so two swapped ones would still compile
    // but report the wrong field.
    const std::optional<RequiredField> empty = firstEmptyRequiredField(
        {form.txtMCONumber->text(), form.txtCarrier->text(), form.txtCityCode->text(), form.txtPTA->toPlainText(),
         form.txtPWCT->text(), form.txtCommission->text(), form.txtFormOfPayment->text(), form.txtIATANumber->text(),
         form.txtQueueingOfficeID->text(), form.txtQueueCat->text()});
    const bool mayPress = !empty.has_value();
    // A disabled field that is empty shows no yellow: the status bar says what OK waits for.
    form.showRequiredEmpty(empty);
    form.cmdOK->setEnabled(mayPress);
    form.cmdOK->setDefault(mayPress);
}

void cmdOK_Click(RunContext& run)
{
    // A script error raised here has no procedure above it; like the start-up and the
    // updates, the click shows it once and ends the run in order.
    atQtBoundary(run, Err::InvalidFields, [&] {
        FrmPTA& form = ptaForm(run);
        // Told before the checks, so a press that verification turns down is logged too.
        form.tellEnding(QStringLiteral("OK pressed"));
        PTAChoices choices;
        const bool confirmed = checkingTrap(*run.scriptUI, Err::InvalidFields, [&] {
            // The entry texts are checked only once the window fields pass. On false nothing is
            // read or saved and the updates don't start.
            if (!VerifyWindowFields(run) || !VerifyEntryTexts(run))
                return false;
            choices = readChoices(form);
            UpdateSettings(run, choices);
            run.updateStatus().showBusy();
            return true;
        });
        // The sequence ends the run and unloads the dialog, whose deletion an event loop
        // inside the updates may reach: it runs from a copy.
        const UpdateSequence updates = form.updateSequence();
        // Runs outside the checking trap, so an error in the updates goes to the outer boundary.
        if (confirmed)
            updates(run, choices);
    });
}

void cmdCancel_Click(RunContext& run)
{
    atQtBoundary(run, Err::DisplayForm, [&] {
        ptaForm(run).tellEnding(QStringLiteral("Cancel pressed"));
        // The reason is set first, so it is already there when EndScript ends the run.
        run.endsBecause(QStringLiteral("the agent pressed Cancel in the PTA dialog"));
        run.EndScript();
    });
}
