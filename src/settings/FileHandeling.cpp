#include "settings/FileHandeling.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "dialog/FrmPTA.h"
#include "records/Settings.h"
#include "settings/StartupStamp.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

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

// Reads a Boolean into its field and its check box; checking or unchecking the box
// runs the box's click handling.
void readFlag(RunContext& run, const QString& key, bool& field, QCheckBox* box)
{
    if (isYes(readSetting(run, key))) {
        field = true;
        box->setChecked(true);
    } else {
        box->setChecked(false);
    }
}

void saveText(RunContext& run, const QString& key, const QLineEdit* control, QString& field)
{
    const QString value = control->text().trimmed();
    if (value == field)
        return;
    run.iniAccess().WriteValue(run.strIniPath, run.strTerminalOfficeID, key, value);
    field = value;
}

void saveFlag(RunContext& run, const QString& key, const QCheckBox* control, bool& field)
{
    const bool value = control->isChecked();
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
        FrmPTA& form = *run.frmPTA;

        settings.strIATANumber = readSetting(run, QStringLiteral("IATANumber"));
        form.txtIATANumber->setText(settings.strIATANumber);
        settings.strCityCode = readSetting(run, QStringLiteral("CityCode"));
        form.txtCityCode->setText(settings.strCityCode);
        readFlag(run, QStringLiteral("PrintPNR"), settings.blnPrintPNR, form.chkPrintPNR);
        readFlag(run, QStringLiteral("OPElement"), settings.blnAddOP, form.chkOP);
        settings.strOPText = readSetting(run, QStringLiteral("OPText"));
        form.txtOPText->setText(settings.strOPText);
        readFlag(run, QStringLiteral("PanelMode"), settings.blnPanelMode, form.chkPanelMode);
        readFlag(run, QStringLiteral("B.O.R."), settings.blnSendBOR, form.chkBOR);
        if (isYes(readSetting(run, QStringLiteral("IncludeRMinBOR"))))
            settings.blnAddRMTotalinBOR = true;
        readFlag(run, QStringLiteral("PassengerSegmentAsso"), settings.blnAddPasSegAsso, form.chkPasSegAsso);
        settings.blnTKNoUpdate = isYes(readSetting(run, QStringLiteral("NoTKUpdate")));
        form.chkTKNoUpdate->setChecked(settings.blnTKNoUpdate);
        settings.strMandatoryElements = readSetting(run, QStringLiteral("MandatoryElements")).toUpper();
        settings.strCountryCode = readSetting(run, QStringLiteral("COUNTRY"));
    });
}

void UpdateSettings(RunContext& run)
{
    checkingTrap(*run.scriptUI, Err::UpdateSettings, [&] {
        Settings& settings = *run.settings;
        const FrmPTA& form = *run.frmPTA;

        saveText(run, QStringLiteral("IATANumber"), form.txtIATANumber, settings.strIATANumber);
        saveText(run, QStringLiteral("CityCode"), form.txtCityCode, settings.strCityCode);
        saveFlag(run, QStringLiteral("PrintPNR"), form.chkPrintPNR, settings.blnPrintPNR);
        // A disabled option box was switched off by start-up because this booking holds
        // its follow-up already (or has no travel date to follow up): this run goes
        // without the element, but that says nothing about the office's next bookings, so
        // neither the box nor its text is saved.
        if (form.chkOP->isEnabled()) {
            saveFlag(run, QStringLiteral("OPElement"), form.chkOP, settings.blnAddOP);
            saveText(run, QStringLiteral("OPText"), form.txtOPText, settings.strOPText);
        } else {
            settings.blnAddOP = form.chkOP->isChecked();
        }
        saveFlag(run, QStringLiteral("PanelMode"), form.chkPanelMode, settings.blnPanelMode);
        saveFlag(run, QStringLiteral("B.O.R."), form.chkBOR, settings.blnSendBOR);
        saveFlag(run, QStringLiteral("PassengerSegmentAsso"), form.chkPasSegAsso, settings.blnAddPasSegAsso);
        saveFlag(run, QStringLiteral("NoTKUpdate"), form.chkTKNoUpdate, settings.blnTKNoUpdate);
    });
}
