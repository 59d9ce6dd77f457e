#pragma once

#include <QString>

class RunContext;

// Writing the PTA into the booking: the changes of the elements it already holds, the
// new elements, the printed copy and the back-office transmission.

// Changes the TK, PWCT, FV, FM and FP elements the booking holds, in this order.
// `office` is the trimmed collection office, possibly empty. Script error 60 on an
// unexpected failure; each change raises its own error.
void UpdateExistingElements(RunContext& run, const QString& office);
void UpdateTKElement(RunContext& run, const QString& office);
void UpdateFPElement(RunContext& run, const QString& elementNr, const QString& currentText);
void UpdateFVElement(RunContext& run, const QString& elementNr, const QString& newText);
void UpdateFMElement(RunContext& run, const QString& elementNr, const QString& newText);
void UpdateRMPWCTElement(RunContext& run);

// The passenger types the element procedures take.
inline const QString kAdultType = QStringLiteral("PAX");
inline const QString kInfantType = QStringLiteral("INF");

// Adds the new elements of the PTA in joined host entries shorter than 240 characters,
// each ending with ";". Script error 66.
void EnterPNRElements(RunContext& run, bool createPWCT, const QString& office);
// Each returns the entry of one new element and sends nothing.
QString CreateFOElement(RunContext& run, const QString& passengerType);
QString CreateFPElement(RunContext& run, const QString& passengerType, const QString& pasAsso);
QString CreateFVElement(RunContext& run, const QString& passengerType, const QString& pasAsso);
QString CreateFMElement(RunContext& run, const QString& passengerType, const QString& pasAsso);
// The PTA total remark's text around the total the agent confirmed: "PTA TTL ", a "*"
// in front for the back office when the settings say so, and the MCO fee behind.
QString PTATotalRemarkText(RunContext& run, const QString& total);
// A remark over 124 characters comes back as several RM entries joined by ";".
QString CreateRMElement(RunContext& run, const QString& text);
QString CreateOPElement(RunContext& run);
// The RM entry cut into entries the central system takes, joined by ";". Script error 72.
QString SplitRMString(RunContext& run, const QString& entry);

// Asks the host to print the booking. Script error 74.
void SendPrintPNR(RunContext& run);
// The back-office transmission, retained when a collection office follows. Script
// error 75; a host answer that does not carry the transmission out is one too.
void SendBT(RunContext& run, bool retain);
