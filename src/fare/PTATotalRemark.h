#pragma once

#include <QString>

class RunContext;
struct MCOInfo;

// The PTA total remark as composed from the summed amounts:
// NOK1200/EQUIV SEK1500/TAX SEK100YQ, SEK50SE.
QString composePTATotalRemark(const MCOInfo& mco);

// Proposes the PTA total remark: PNRInfo.strRMPTATotal and the loaded dialog's box.
// Script error 23 on failure.
void BuildPTATotalRemark(RunContext& run);
