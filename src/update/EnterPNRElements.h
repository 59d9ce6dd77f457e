#pragma once

#include <QString>

class RunContext;

// Adds the new elements of the PTA in joined host entries shorter than 240 characters,
// each ending with ";"; the pieces of a remark cut into several stay together in one
// entry, alone when they are too long to share one. Script error 66.
void EnterPNRElements(RunContext& run, bool createPWCT, const QString& office);
// The PTA total remark's text around the total the agent confirmed: "PTA TTL ", a "*"
// in front for the back office when the settings say so, and the MCO fee behind.
QString PTATotalRemarkText(RunContext& run, const QString& total);
