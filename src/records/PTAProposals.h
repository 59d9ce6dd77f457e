#pragma once

#include "records/PTATexts.h"
#include "records/Settings.h"

#include <QString>

#include <optional>

// What start-up proposes in the PTA dialog before the agent sees it: the texts of its
// fields, the states of its boxes and which of them the agent may change. The dialog
// shows it when it is displayed; a box nobody proposed a state for keeps the dialog's
// own initial state.
struct PTAProposals : PTATexts {
    // The document came from the booking: its number, airline and form of payment are
    // not the agent's to change.
    bool blnDocumentFixed = false;
    // The agent types the form of payment, as neither the document nor a fare named one.
    bool blnFormOfPaymentOpen = false;

    // The stored settings, as they were read: each is shown in its control (kSettingKeys).
    std::optional<Settings> settings;
    // The booking holds the follow-up already, or has no travel date to follow up: the
    // box is unchecked and neither it nor its text can be changed.
    bool blnOPSwitchedOff = false;
    // Start-up's own checks, after the settings: the TK box once more when the setting
    // asks for it, the TST box for a reissue.
    std::optional<bool> blnTKNoUpdate;
    std::optional<bool> blnTSTNoUpdate;
};
