#pragma once

class RunContext;

// What start-up proposes once the TSTs are read, besides the PTA total remark.

// The TST and TK options, the option and PWCT remarks of the booking, the PWCT
// proposal, the collecting office and its queue.
void ProposeFromTSTs(RunContext& run);

// With two forms of payment, the record gets each with its amount
// (CASH/1000+CHECK/2000); the dialog's box keeps what start-up showed in it.
void CombineFormsOfPayment(RunContext& run);
