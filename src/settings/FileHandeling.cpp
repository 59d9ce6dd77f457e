#include "settings/FileHandeling.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "host/IniAccess.h"
#include "records/PTAChoices.h"
#include "records/PTAProposals.h"
#include "records/Settings.h"
#include "settings/StartupStamp.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kSharedSection = QStringLiteral("Settings");

bool isYes(const QString& value)
{
    return value.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
}

// A key of the "Settings" table: the office's own value, else the shared one.
QString readSetting(RunContext& run, const QString& key)
{
    IniAccess& ini = run.iniAccess();
    const QString own = ini.ReadValue(run.strIniPath, run.strTerminalOfficeID, key);
    return own.isEmpty() ? ini.ReadValue(run.strIniPath, kSharedSection, key) : own;
}

// Reads a Boolean into its field and proposes it for its check box.
void readFlag(RunContext& run, const QString& key, bool& field, std::optional<bool>& box)
{
    box = isYes(readSetting(run, key));
    if (*box)
        field = true;
}

void saveText(RunContext& run, const QString& key, const QString& value, QString& field)
{
    if (value == field)
        return;
    run.iniAccess().WriteValue(run.strIniPath, run.strTerminalOfficeID, key, value);
    field = value;
}

void saveFlag(RunContext& run, const QString& key, bool value, bool& field)
{
    if (value == field)
        return;
    run.iniAccess().WriteValue(run.strIniPath, run.strTerminalOfficeID, key,
                               value ? QStringLiteral("YES") : QStringLiteral("No"));
    field = value;
}

} // namespace

void GetIniFile(RunContext& run)
{
    ScriptUI& ui = *run.scriptUI;
    checkingTrap(ui, Err::GetIniFile, [&] {
        run.strIniPath = QDir::toNativeSeparators(run.environment().programDirectory) + QDir::separator()
                         + QStringLiteral("Mirtal.ini");
        if (!QFileInfo(run.strIniPath).isFile())
            raiseScriptError(ui, Err::IniFileMissing);
        CheckStartupStamp(run);
    });
}

void GetSettings(RunContext& run)
{
    directTrap(*run.scriptUI, Err::GetSettings, [&] {
        Settings& settings = *run.settings;
        PTAProposals& proposals = run.ptaProposals;

        settings.strIATANumber = readSetting(run, QStringLiteral("IATANumber"));
        proposals.strIATANumber = settings.strIATANumber;
        settings.strCityCode = readSetting(run, QStringLiteral("CityCode"));
        proposals.strCityCode = settings.strCityCode;
        readFlag(run, QStringLiteral("PrintPNR"), settings.blnPrintPNR, proposals.blnPrintPNR);
        readFlag(run, QStringLiteral("OPElement"), settings.blnAddOP, proposals.blnOP);
        settings.strOPText = readSetting(run, QStringLiteral("OPText"));
        proposals.strOPText = settings.strOPText;
        readFlag(run, QStringLiteral("PanelMode"), settings.blnPanelMode, proposals.blnPanelMode);
        readFlag(run, QStringLiteral("B.O.R."), settings.blnSendBOR, proposals.blnBOR);
        if (isYes(readSetting(run, QStringLiteral("IncludeRMinBOR"))))
            settings.blnAddRMTotalinBOR = true;
        readFlag(run, QStringLiteral("PassengerSegmentAsso"), settings.blnAddPasSegAsso, proposals.blnPasSegAsso);
        settings.blnTKNoUpdate = isYes(readSetting(run, QStringLiteral("NoTKUpdate")));
        proposals.blnTKNoUpdate = settings.blnTKNoUpdate;
        settings.strMandatoryElements = readSetting(run, QStringLiteral("MandatoryElements")).toUpper();
        settings.strCountryCode = readSetting(run, QStringLiteral("COUNTRY"));
    });
}

void UpdateSettings(RunContext& run, const PTAChoices& choices)
{
    checkingTrap(*run.scriptUI, Err::UpdateSettings, [&] {
        Settings& settings = *run.settings;

        saveText(run, QStringLiteral("IATANumber"), choices.strIATANumber, settings.strIATANumber);
        saveText(run, QStringLiteral("CityCode"), choices.strCityCode, settings.strCityCode);
        saveFlag(run, QStringLiteral("PrintPNR"), choices.blnPrintPNR, settings.blnPrintPNR);
        // A disabled option box was switched off by start-up because this booking holds
        // its follow-up already (or has no travel date to follow up): this run goes
        // without the element, but that says nothing about the office's next bookings, so
        // neither the box nor its text is saved.
        if (choices.blnOPChangeable) {
            saveFlag(run, QStringLiteral("OPElement"), choices.blnOP, settings.blnAddOP);
            saveText(run, QStringLiteral("OPText"), choices.strOPText, settings.strOPText);
        } else {
            settings.blnAddOP = choices.blnOP;
        }
        saveFlag(run, QStringLiteral("PanelMode"), choices.blnPanelMode, settings.blnPanelMode);
        saveFlag(run, QStringLiteral("B.O.R."), choices.blnBOR, settings.blnSendBOR);
        saveFlag(run, QStringLiteral("PassengerSegmentAsso"), choices.blnPasSegAsso, settings.blnAddPasSegAsso);
        saveFlag(run, QStringLiteral("NoTKUpdate"), choices.blnTKNoUpdate, settings.blnTKNoUpdate);
    });
}
