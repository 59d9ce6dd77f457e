#pragma once

#include "records/PTATexts.h"
#include "records/Settings.h"

#include <QString>

// What the agent confirmed in the PTA dialog with OK, read back once its fields are
// verified: the texts without their outer blanks, the states of the boxes.
struct PTAChoices : PTATexts {
    // The settings the dialog shows, as the agent left them (kSettingKeys); the ones it
    // does not show stay empty.
    Settings settings;
    QString strRMBORInfo;

    // False when start-up switched the follow-up off for this booking.
    bool blnOPChangeable = true;
    bool blnTSTNoUpdate = false;
};
