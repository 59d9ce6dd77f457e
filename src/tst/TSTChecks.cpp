/*
 * Checks one TST at a time while it is read, either ending the run, asking the agent, or recording
 * the form of payment. The answers and payments gathered so far live in the run's records, so what
 * happens for a later TST depends on the ones before it. Questions go through askOrEnd, directly
 * when they may repeat and through askOnce when one OK is to hold for the rest of the run.
 */
#include "tst/TSTChecks.h"

#include "context/ErrorDefinitions.h"
#include "context/RunContext.h"
#include "host/Prompt.h"
#include "host/ScriptUI.h"
#include "records/MCOInfo.h"
#include "records/PNRInfo.h"
#include "records/TSTGeneral.h"
#include "records/TSTInfo.h"

namespace TSTChecks {

namespace {

const QString kNoFare = QStringLiteral("The script can not handle NOFARE TST's.\rThe script will terminate!");
const QString kReissue =
    QStringLiteral("Some/all PTA changes already made for this TST. \rSelect 'OK' if you still want to use "
                   "this TST, or 'Cancel' to terminate!");
const QString kFPMissing =
    QStringLiteral("Warning: Form of Payments missing for one or more TST(s). \rSelect 'OK' if you want to "
                   "continue using the same FP \rfor all TST's, or 'Cancel' to terminate!");
const QString kMoreThanTwoFP =
    QStringLiteral("Warning: More than two different Form of Payments exist. \rSelect 'OK' if you want to "
                   "continue using the FP in the \rfirst two TST's, or 'Cancel' to terminate!");

// OK goes on; Cancel ends the run in order.
void askOrEnd(RunContext& run, const QString& question)
{
    if (run.scriptUI->MsgBox(question, MessageStyle::OkCancel, kScriptTitle) == PromptAnswer::Cancel) {
        run.endsBecause(QStringLiteral("the agent answered Cancel to a question about the TSTs"));
        run.EndScript();
    }
}

// Asked once: after an OK the flag keeps it from being asked again.
void askOnce(RunContext& run, bool& confirmed, const QString& question)
{
    if (confirmed)
        return;
    askOrEnd(run, question);
    confirmed = true;
}

QString withoutPTAMark(const QString& payment)
{
    // The longer mark is tested first: "O/PT/CASH" gives "CASH", whereas the "O/" test alone would
    // leave "PT/CASH".
    if (payment.startsWith(QLatin1String("O/PT/")))
        return payment.mid(5);
    if (payment.startsWith(QLatin1String("O/")))
        return payment.mid(2);
    return payment;
}

} // namespace

void refuseTSTWithoutFare(RunContext& run, const TSTInfo& tst)
{
    if (tst.strFare != QLatin1String("NOFARE"))
        return;
    // A booking the run cannot serve, as much a failure as a missing element is.
    run.recordFailure();
    run.scriptUI->MsgBox(kNoFare, MessageStyle::OkOnly, kScriptTitle);
    // The reason is handed over before EndScript, as in askOrEnd, so that it is known when the run
    // ends.
    run.endsBecause(QStringLiteral("a chosen TST has no fare"));
    run.EndScript();
}

void confirmReissue(RunContext& run)
{
    if (run.mcoInfo->blnReissue)
        askOrEnd(run, kReissue);
}

void takeFormOfPayment(RunContext& run, const TSTInfo& tst)
{
    TSTWarnings& warnings = run.tstWarnings;
    // A TST without a form of payment leaves the recorded ones untouched; the agent is asked only
    // if the booking has an FP element.
    if (tst.strFPElementValue.isEmpty()) {
        if (run.pnrInfo->blnFPExists)
            askOnce(run, warnings.blnFPMissingConfirmed, kFPMissing);
        return;
    }
    const QString payment = withoutPTAMark(tst.strFPElementValue);
    QString& recorded = run.mcoInfo->strFormOfPayment;
    // For TSTs paid by "O/CASH", "CHECK" and "CC" in turn, the record becomes "CASH", then
    // "CASH+CHECK" with CASH in strFP1 and CHECK in strFP2; "CC" then only raises the question and
    // is not added.
    if (recorded.isEmpty()) {
        recorded = payment;
        run.pnrInfo->strFP1 = payment;
    } else if (recorded.contains(payment)) {
        return;
    } else if (!run.tstGeneral->blnMultipleFP) {
        run.tstGeneral->blnMultipleFP = true;
        recorded += QLatin1Char('+') + payment;
        run.pnrInfo->strFP2 = payment;
    } else {
        askOnce(run, warnings.blnMultiFOPConfirmed, kMoreThanTwoFP);
    }
}

void checkSalesIndicator(RunContext& run, const QString& salesIndicator)
{
    if (salesIndicator.isEmpty() || salesIndicator == QLatin1String("SOTI") || salesIndicator == QLatin1String("SITI"))
        return;
    // One flag covers every wrong indicator: after an OK, a later TST with a different wrong one
    // passes without a question.
    askOnce(run, run.tstWarnings.blnSalesIndConfirmed,
            QStringLiteral("The displayed TST has an incorrect Sales Indicator ") + salesIndicator
                + QStringLiteral("\r\nPress 'OK' to continue or 'Cancel' to terminate."));
}

} // namespace TSTChecks
