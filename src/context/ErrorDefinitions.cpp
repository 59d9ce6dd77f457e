#include "context/ErrorDefinitions.h"

#include "context/RunContext.h"
#include "host/ScriptUI.h"

ErrorDef ErrorDef::rejected() const
{
    return {index, text + kHostRejection, 48};
}

const std::vector<ErrorDef>& allErrorDefinitions()
{
    static const std::vector<ErrorDef> table{
        Err::InvalidFields,
        Err::DisplayForm,
        Err::InitForm,
        Err::IniFileMissing,
        Err::GetIniFile,
        Err::CalcTotalFare,
        Err::AddTSTValues,
        Err::VerifyWindowFields,
        Err::PTATotalRemark,
        Err::MultiplyTotals,
        Err::MultiplyValues,
        Err::AddDay,
        Err::UpdateSettings,
        Err::GetSettings,
        Err::RecordLocatorMissing,
        Err::TKMissing,
        Err::ReadPNRInfo,
        Err::NameInfo,
        Err::PWCTInfo,
        Err::FareInfo,
        Err::OptionInfo,
        Err::RetrievePNR,
        Err::MandatoryMissing,
        Err::AirlineNotValid,
        Err::StartupStamp,
        Err::UpdateTST,
        Err::NoActiveTST,
        Err::VerifyTQT,
        Err::ReadTQT,
        Err::SelectTST,
        Err::TSTData,
        Err::TQTPPanel,
        Err::InitiatingScript,
        Err::PerformingUpdates,
        Err::UpdatePNR,
        Err::UpdateTK,
        Err::UpdateFP,
        Err::UpdateFV,
        Err::UpdatePWCT,
        Err::UpdateFM,
        Err::EnterElements,
        Err::CreateFO,
        Err::CreateFV,
        Err::CreateFM,
        Err::CreateRM,
        Err::CreateOP,
        Err::SplitRM,
        Err::PrintPNR,
        Err::SendBT,
        Err::CreateFP,
        Err::RMStar,
        Err::SendQE,
        Err::ReadMCOInfo,
        Err::MCOCount,
        Err::ConnectSession,
        Err::SendTQT,
        Err::SendTQM,
        Err::MCOFeeMissing,
        Err::TSMList,
        Err::SendPV,
        Err::OSIInfo,
    };
    return table;
}

void ShowErrorAndEnd(RunContext& run, const QString& details)
{
    ScriptUI& ui = *run.scriptUI;
    run.recordScriptError();
    ui.ShowError(ui.ErrorNumber(), kScriptTitle, ui.ErrorText(), details);
    run.endsBecause(QStringLiteral("after a script error"));
    run.EndScript();
}
