#pragma once

#include <QString>

// The agent's values for this run, read from the INI file and written back when the
// agent confirms the dialog.
struct Settings {
    QString strIATANumber;
    QString strCityCode;
    bool blnPrintPNR = false;
    bool blnAddOP = false;
    QString strOPText;
    bool blnPanelMode = false;
    bool blnSendBOR = false;
    bool blnAddRMTotalinBOR = false;
    bool blnAddPasSegAsso = false;
    bool blnTKNoUpdate = false;
    QString strMandatoryElements; // upper case
    QString strCountryCode;
    QString strSymbol; // the user's decimal symbol; never stored
};

// Whether the agent's value of a setting is written into the INI file on OK.
enum class SettingSaving {
    // Kept in the file by hand: nothing writes it.
    never,
    // Written when it differs from the value in the record.
    whenChanged,
    // As whenChanged, but only while the agent may change the follow-up box. Start-up
    // switches the box off for a booking that holds its follow-up already (or has no
    // travel date to follow up): this run goes by the box as it shows, and the office's
    // next bookings by what the file says.
    whileFollowUpChangeable,
};

// One key of the INI file's settings: the field of the record that holds its value, the
// control of the PTA dialog that shows the value and takes the agent's back, and whether
// that is saved. Every key is looked up in the office's own section first and, when that
// gives the empty text, in the shared section "Settings"; a saved value goes into the
// office's own section only.
struct SettingKey {
    const char* key;
    // A Yes/No value, true when the file says Yes in any letter case ...
    bool Settings::*flag = nullptr;
    // ... or a text, kept as the file has it.
    QString Settings::*text = nullptr;
    // The dialog's control, by its name; none for a key kept by hand.
    const char* control = nullptr;
    SettingSaving saving = SettingSaving::never;
    // The text is kept in upper case.
    bool upperCase = false;
};

constexpr SettingKey yesNoKey(const char* key, bool Settings::*field, const char* control = nullptr,
                              SettingSaving saving = SettingSaving::never)
{
    return {.key = key, .flag = field, .control = control, .saving = saving};
}

constexpr SettingKey textKey(const char* key, QString Settings::*field, const char* control = nullptr,
                             SettingSaving saving = SettingSaving::never)
{
    return {.key = key, .text = field, .control = control, .saving = saving};
}

constexpr SettingKey upperCaseTextKey(const char* key, QString Settings::*field)
{
    return {.key = key, .text = field, .upperCase = true};
}

// Every setting, in the order they are read and written. A new option is a field above
// and a line here; the dialog needs its control of that name.
inline constexpr SettingKey kSettingKeys[] = {
    textKey("IATANumber", &Settings::strIATANumber, "txtIATANumber", SettingSaving::whenChanged),
    textKey("CityCode", &Settings::strCityCode, "txtCityCode", SettingSaving::whenChanged),
    yesNoKey("PrintPNR", &Settings::blnPrintPNR, "chkPrintPNR", SettingSaving::whenChanged),
    yesNoKey("OPElement", &Settings::blnAddOP, "chkOP", SettingSaving::whileFollowUpChangeable),
    textKey("OPText", &Settings::strOPText, "txtOPText", SettingSaving::whileFollowUpChangeable),
    yesNoKey("PanelMode", &Settings::blnPanelMode, "chkPanelMode", SettingSaving::whenChanged),
    yesNoKey("B.O.R.", &Settings::blnSendBOR, "chkBOR", SettingSaving::whenChanged),
    yesNoKey("IncludeRMinBOR", &Settings::blnAddRMTotalinBOR),
    yesNoKey("PassengerSegmentAsso", &Settings::blnAddPasSegAsso, "chkPasSegAsso", SettingSaving::whenChanged),
    yesNoKey("NoTKUpdate", &Settings::blnTKNoUpdate, "chkTKNoUpdate", SettingSaving::whenChanged),
    upperCaseTextKey("MandatoryElements", &Settings::strMandatoryElements),
    textKey("COUNTRY", &Settings::strCountryCode),
};
