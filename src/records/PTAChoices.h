#pragma once

#include <QString>

// What the agent confirmed in the PTA dialog with OK, read back once its fields are
// verified: the texts without their outer blanks, the states of the boxes.
struct PTAChoices {
    QString strPTATotal;
    QString strPWCT;

    QString strOfficeID;
    QString strQueueCat;

    QString strAirlinePrefix;
    QString strMCONumber;
    QString strCarrier;
    QString strCityCode;
    QString strCommission;
    QString strIATANumber;
    QString strFormOfPayment;

    bool blnBOR = false;
    QString strRMBORInfo;
    bool blnPasSegAsso = false;

    bool blnOP = false;
    // False when start-up switched the follow-up off for this booking.
    bool blnOPChangeable = true;
    QString strOPText;
    bool blnTKNoUpdate = false;
    bool blnPanelMode = false;
    bool blnTSTNoUpdate = false;
    bool blnPrintPNR = false;
};
