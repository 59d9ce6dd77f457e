#pragma once

class RunContext;

// What start-up proposes once the TSTs are read, besides the PTA total remark.

// The TST and TK options, the option and PWCT remarks of the booking, the PWCT
// proposal, the collecting office and its queue, and, when the MCO segment gave none,
// the TSTs' form of payment in the document box.
void ProposeFromTSTs(RunContext& run);

// With two forms of payment, the record gets each with its amount
// (CASH/1000+CHECK/2000); the dialog's disabled box keeps what start-up showed in it
// (RunContext::strFormOfPaymentShown). The updates keep this record unless the box's
// text differs from what start-up showed there.
void CombineFormsOfPayment(RunContext& run);
