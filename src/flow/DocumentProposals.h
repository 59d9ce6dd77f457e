#pragma once

class RunContext;

// Puts the MCO document read from the booking into the dialog (its number, airline
// prefix, carrier and form of payment, which the agent may then not change), adds the
// OSI element the 117 documents need, and proposes the MCO segment's commission.
void ProposeDocumentFields(RunContext& run);
