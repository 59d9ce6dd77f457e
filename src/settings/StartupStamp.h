#pragma once

class RunContext;

// The terminal's office ID is asked of the host ("PV") once a day; the answer and the
// day are kept in the per-user store, and later runs that day take the ID from there.

// Sets run.strTerminalOfficeID, from the store or, on a new day, from the host.
// Any failure of its own is script error 40.
void CheckStartupStamp(RunContext& run);
// Asks the host for the office ID and stores it with today's date; a refused PV, which
// names no office, stores nothing. Any failure of its own is script error 110.
void SendPVTransaction(RunContext& run);
