/*
 * Lists the script errors and ends a run on the pending one, recording the failure before the box
 * is shown so that it counts even if showing it throws.
 */
#include "context/ErrorDefinitions.h"

#include "context/RunContext.h"
#include "host/ScriptUI.h"

ErrorDef ErrorDef::rejected() const
{
    return {index, text + kHostRejection, MessageStyle::Warning};
}

const std::vector<ErrorDef>& allErrorDefinitions()
{
// Each row gives only its name, so the vector follows the table's row order.
#define PTA_SCRIPT_ERROR_ROW(name, index, text, style) Err::name,
    static const std::vector<ErrorDef> table{PTA_SCRIPT_ERROR_TABLE(PTA_SCRIPT_ERROR_ROW)};
#undef PTA_SCRIPT_ERROR_ROW
    return table;
}

void ShowErrorAndEnd(RunContext& run, const QString& details)
{
    ScriptUI& ui = *run.scriptUI;
    run.recordFailure();
    ui.ShowError(ui.ErrorNumber(), kScriptTitle, ui.ErrorText(), details);
    run.endsBecause(QStringLiteral("after a script error"));
    run.EndScript();
}
