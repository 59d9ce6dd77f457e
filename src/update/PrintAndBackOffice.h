#pragma once

class RunContext;

// Asks the host to print the booking. Script error 74.
void SendPrintPNR(RunContext& run);
// The back-office transmission, retained when a collection office follows. Script
// error 75; a host answer that does not carry the transmission out is one too.
void SendBT(RunContext& run, bool retain);
