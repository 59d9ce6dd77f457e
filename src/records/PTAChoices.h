#pragma once

#include "records/PTATexts.h"

#include <QString>

// What the agent confirmed in the PTA dialog with OK, read back once its fields are
// verified: the texts without their outer blanks, the states of the boxes.
struct PTAChoices : PTATexts {
    bool blnBOR = false;
    QString strRMBORInfo;
    bool blnPasSegAsso = false;

    bool blnOP = false;
    // False when start-up switched the follow-up off for this booking.
    bool blnOPChangeable = true;
    bool blnTKNoUpdate = false;
    bool blnPanelMode = false;
    bool blnTSTNoUpdate = false;
    bool blnPrintPNR = false;
};
