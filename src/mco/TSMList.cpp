/*
 * Finds out from the host's TSM display which MCO the run works on and what its fee is. GetTSMInfo
 * sends the TQT entry first and then leaves the work to SelectTSM, which calls SendTQM without a
 * number. If that shows one TSM with its fee, the step is done; if it shows a list, a number is
 * taken from it, by the agent when there are several, and SendTQM is called again for that TSM.
 * The results pass through run.tsmInfo, where blnTSMFound tells the two kinds of display apart.
 */
#include "mco/TSMList.h"

#include "context/ModalDialog.h"
#include "context/RunContext.h"
#include "context/Traps.h"
#include "fare/NumberForms.h"
#include "host/HostSession.h"
#include "host/ScriptUtil.h"
#include "host/transactions/TransTQM.h"
#include "host/transactions/TransTQT.h"
#include "link/TransactionKeys.h"
#include "mco/FrmSelectMCO.h"
#include "records/MCOInfo.h"
#include "records/TSMInfo.h"

#include <stdexcept>

namespace {

QString itemText(const ParamList& list, const QString& key)
{
    return ScriptUtil::ItemToText(list.Item(key));
}

// Entries 0 to count - 1 of an array of the display; a shorter array is a display cut
// short.
QStringList entries(const ParamList& list, const QString& key, qint16 count)
{
    // For a count of 3, five entries are cut to the first three and two entries throw. Each array
    // kept in TSMInfo thus has exactly count entries, and one row index fits them all.
    const QStringList all = ScriptUtil::ItemToArray(list.Item(key));
    if (all.size() < count)
        throw std::out_of_range("the TSM list has too few entries in " + key.toStdString());
    return all.mid(0, count);
}

QVector<qint16> wholeNumbers(const QStringList& texts)
{
    QVector<qint16> numbers;
    for (const QString& text : texts)
        numbers.append(NumberForms::wholeNumber16(text));
    return numbers;
}

// Amounts as the host writes them, "." as decimal point, whatever the user's locale;
// one that is not wholly such a number makes the list unusable.
QVector<double> amounts(ScriptUI& ui, const QStringList& texts)
{
    QVector<double> values;
    for (const QString& text : texts) {
        // No value means the text is not a number in the host's form. The error raised then ends
        // with that text, trimmed, so the message shows which amount it was.
        const std::optional<double> value = NumberForms::hostNumberValue(text);
        if (!value)
            raiseScriptError(ui, Err::TSMList.withText(Err::TSMList.text + QLatin1Char(' ') + text.trimmed()));
        values.append(*value);
    }
    return values;
}

void keepList(ScriptUI& ui, TSMInfo& tsm, const ParamList& result)
{
    const qint16 count = NumberForms::wholeNumber16(itemText(result, TransactionKeys::intNoTSM));
    // entries would not catch this: no array is shorter than -1, and mid with a length of -1 takes
    // everything.
    if (count < 0)
        throw std::out_of_range("a negative number of TSMs");
    tsm.arrIntM = wholeNumbers(entries(result, TransactionKeys::intTSMListMArray, count));
    tsm.arrIntP = wholeNumbers(entries(result, TransactionKeys::intTSMListPArray, count));
    tsm.arrDblAmount = amounts(ui, entries(result, TransactionKeys::dblTSMListAmountArray, count));
    tsm.arrStrR = entries(result, TransactionKeys::strTSMListRArray, count);
    tsm.arrStrL = entries(result, TransactionKeys::strTSMListLArray, count);
    tsm.arrStrName = entries(result, TransactionKeys::strTSMListNameArray, count);
    tsm.arrStrCurrency = entries(result, TransactionKeys::strTSMListCurrencyArray, count);
    tsm.arrStrFOP = entries(result, TransactionKeys::strTSMListFOPArray, count);
    // A list shows no single fee, so one kept from an earlier display must not remain.
    tsm.dblMCOFee = 0;
    // Stored last, once all the arrays are known to be long enough for it.
    tsm.intNoTSM = count;
}

} // namespace

bool GetTSMInfo(RunContext& run)
{
    // Whatever failed below has raised its own error already; that is the one shown.
    directTrap(*run.scriptUI, Err::SendTQT, [&] {
        SendTQT(run);
        SelectTSM(run);
    });
    return true;
}

void SendTQT(RunContext& run)
{
    checkingTrap(*run.scriptUI, Err::SendTQT, [&] { run.hostSession->SendEntry(TransTQT().TQTEntry()); });
}

bool SendTQM(RunContext& run, qint16 number)
{
    ScriptUI& ui = *run.scriptUI;
    const ErrorDef own = Err::SendTQM.withText(Err::SendTQM.text + QStringLiteral(" Description=") + ui.ErrorText());
    return checkingTrap(ui, own, [&] {
        ParamList input;
        input.Add(TransactionKeys::blnKeyRedisplayPNR, true);
        // Without a number in the input the entry asks for the list; any other value asks for that
        // one TSM.
        if (number != 0)
            input.Add(TransactionKeys::strNoTSM, number);
        const TransTQM tqm;
        const ParamList result = tqm.ParseResponse(run.hostSession->SendEntryEx(tqm.BuildEntry(input)), input);

        TSMInfo& tsm = *run.tsmInfo;
        const bool displayOK = ScriptUtil::ItemToFlag(result.Item(TransactionKeys::blnKeyDisplayOK));
        const bool tsmFound = ScriptUtil::ItemToFlag(result.Item(TransactionKeys::blnKeyTSMFound));
        const bool feeFound = ScriptUtil::ItemToFlag(result.Item(TransactionKeys::blnMCOFeeFound));
        // The three flags tell four answers apart. All set: one TSM with its fee. Display not OK:
        // the host refused. Display OK and a TSM found but no fee: the fee is missing. Display OK
        // and no single TSM: the answer is a list, which keepList stores.
        if (displayOK && tsmFound && feeFound) {
            // The host writes the fee with "." as decimal point, whatever the user's
            // locale; a fee written any other way is no fee this step can charge.
            const QString fee = itemText(result, TransactionKeys::dblMCOFee);
            const std::optional<double> value = NumberForms::hostNumberValue(fee);
            if (!value)
                raiseScriptError(
                    ui, Err::MCOFeeMissing.withText(Err::MCOFeeMissing.text + QStringLiteral(" FEE ") + fee.trimmed()));
            // Written only after the fee has been read as a number, so both flags set to true mean
            // that dblMCOFee is usable.
            tsm.dblMCOFee = *value;
            tsm.blnTSMFound = true;
            tsm.blnMCOFeeFound = true;
            return true;
        }
        // Cleared before the errors below are raised, so a failed display does not leave the flags
        // of an earlier success.
        tsm.blnTSMFound = false;
        tsm.blnMCOFeeFound = false;
        if (!displayOK || tsmFound) {
            tsm.strErrResponse = itemText(result, TransactionKeys::strKeyErrorResponse);
            // Within this branch an OK display can only be a TSM without its fee, which is why
            // displayOK alone picks the error.
            const ErrorDef& check = displayOK ? Err::MCOFeeMissing : Err::SendTQM;
            raiseScriptError(ui, check.withText(check.text + QLatin1Char(' ') + tsm.strErrResponse));
        }
        keepList(ui, tsm, result);
        return true;
    });
}

void SelectTSM(RunContext& run)
{
    ScriptUI& ui = *run.scriptUI;
    checkingTrap(ui, Err::SendTQM, [&] {
        TSMInfo& tsm = *run.tsmInfo;
        SendTQM(run, 0);
        // This display has no list to take a number from, so number and index are set to 1 and 0,
        // and no second entry is sent.
        if (tsm.blnTSMFound) {
            // The host went straight to the only TSM.
            run.mcoInfo->dblMCOFee = tsm.dblMCOFee;
            tsm.intSelectedMCO = 1;
            tsm.intSelectedMCOIndex = 0;
            return;
        }
        // A list of one needs no choice. Reading entry 0 is possible because keepList has checked
        // the array against the count.
        if (tsm.intNoTSM == 1) {
            tsm.intSelectedMCO = tsm.arrIntM.at(0);
            tsm.intSelectedMCOIndex = 0;
        } else if (tsm.intNoTSM > 1) {
            // The dialog is used only for two or more TSMs, and its fields are read only after it
            // was accepted.
            FrmSelectMCO dialog;
            dialog.Populate(tsm);
            run.hostSession->RetrieveActivePNR();
            run.tell(QStringLiteral("MCO selection shown with %1 rows").arg(tsm.intNoTSM));
            if (execModal(run, dialog) != QDialog::Accepted) {
                run.tell(QStringLiteral("MCO selection cancelled"));
                run.endsBecause(QStringLiteral("the agent cancelled the MCO selection"));
                run.endProgramNow();
            }
            run.tell(QStringLiteral("MCO selection: row %1 chosen").arg(dialog.intSelectedIndex + 1));
            // The index counts from 0 while the row told to the run counts from 1: index 1 is told
            // as row 2.
            tsm.intSelectedMCOIndex = dialog.intSelectedIndex;
            // The number comes from the row's text and is not the index: the second row, index 1,
            // may well show TSM 4. The host is asked for the number; the index finds the entry in
            // the arrays.
            tsm.intSelectedMCO = NumberForms::wholeNumber16(dialog.strSelectedMCO);
        }
        // Replaces what the first call left in TSMInfo: blnTSMFound and the fee now speak of the
        // chosen TSM.
        SendTQM(run, tsm.intSelectedMCO);
        // A refused display or a missing fee has raised an error inside SendTQM already. What is
        // left is a list in answer to a single number, which SendTQM accepts but which gives no
        // fee.
        if (!tsm.blnTSMFound)
            raiseScriptError(ui, Err::TSMList);
        // Copied only after the test above, so the 0 that keepList writes is not taken for a fee.
        run.mcoInfo->dblMCOFee = tsm.dblMCOFee;
    });
}
