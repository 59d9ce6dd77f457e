/*
 * Builds the path of Mirtal.ini, fills the run's settings from it and writes the agent's changes
 * back. GetIniFile has to come first: it sets the path and, through the start-up stamp, the office
 * ID that names the section the other two functions use. Both of those walk kSettingKeys, where
 * each key points at either a flag or a text member of Settings, so one loop serves both kinds.
 */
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
    // An own value that is empty counts as absent, so the shared one applies.
    IniAccess& ini = run.iniAccess();
    const QString own = ini.ReadValue(run.strIniPath, run.strTerminalOfficeID, key);
    return own.isEmpty() ? ini.ReadValue(run.strIniPath, kSharedSection, key) : own;
}

void saveText(RunContext& run, const QString& key, const QString& value, QString& field)
{
    // The field holds the value in effect, even one read from the shared section, so an unchanged
    // shared value is not copied into the office's own.
    if (value == field)
        return;
    run.iniAccess().WriteValue(run.strIniPath, run.strTerminalOfficeID, key, value);
    field = value;
}

void saveFlag(RunContext& run, const QString& key, bool value, bool& field)
{
    if (value == field)
        return;
    // isYes ignores case, so "YES" reads back as true and "No" as false.
    run.iniAccess().WriteValue(run.strIniPath, run.strTerminalOfficeID, key,
                               value ? QStringLiteral("YES") : QStringLiteral("No"));
    field = value;
}

void save(RunContext& run, const SettingKey& key, const Settings& chosen, Settings& settings)
{
    if (key.flag)
        saveFlag(run, QLatin1String(key.key), chosen.*key.flag, settings.*key.flag);
    else
        saveText(run, QLatin1String(key.key), chosen.*key.text, settings.*key.text);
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
        for (const SettingKey& key : kSettingKeys) {
            const QString value = readSetting(run, QLatin1String(key.key));
            if (key.flag)
                settings.*key.flag = isYes(value);
            else
                settings.*key.text = key.upperCase ? value.toUpper() : value;
        }
        // Copied after the loop, so the proposals start from the complete set just read.
        run.ptaProposals.settings = settings;
    });
}

void UpdateSettings(RunContext& run, const PTAChoices& choices)
{
    checkingTrap(*run.scriptUI, Err::UpdateSettings, [&] {
        Settings& settings = *run.settings;
        for (const SettingKey& key : kSettingKeys) {
            if (key.saving == SettingSaving::never)
                continue;
            // The flag counts for this run but is not written to the INI file, and the text keeps
            // its earlier value.
            if (key.saving == SettingSaving::whileFollowUpChangeable && !choices.blnOPChangeable) {
                // This run goes without the element, whose text it then does not use.
                if (key.flag)
                    settings.*key.flag = choices.settings.*key.flag;
                continue;
            }
            save(run, key, choices.settings, settings);
        }
    });
}
