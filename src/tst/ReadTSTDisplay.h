#pragma once

#include <QString>

class RunContext;

// Reads the display of one TST: its record, its passengers and fare element, its
// amounts multiplied per passenger, split for the forms of payment and added into the
// PTA totals; then the record joins the run's TSTs. Script error 42 for a failure of
// its own (a TST number read twice among them); an error raised below travels on.
void ReadTSTDisplay(RunContext& run, const QString& display);
