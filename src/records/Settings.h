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
