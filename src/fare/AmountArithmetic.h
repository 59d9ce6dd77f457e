#pragma once

#include <QString>

class RunContext;
struct TSTInfo;

// The decimal symbol of the user's locale; start-up keeps it in Settings.strSymbol.
QString GetLocaleDecimalSymbol();

// The number at the start of an amount text the host wrote ("." as decimal point).
// Script error 26 when the text does not start with a number.
double AmountToDouble(RunContext& run, const QString& text);

// Replaces a prefixed amount text (SEK12.50YQ) by the amount times the TST's number
// of passengers (SEK25YQ), written back with "."; script error 26 on failure, and
// the text keeps its old value.
void MultiplyAmount(RunContext& run, QString& amount, const TSTInfo& tst);

// Multiplies every amount of the run's TSTTotals by the TST's number of passengers.
// Script error 25 for a failure of its own; an error raised below travels on.
void MultiplyTSTTotals(RunContext& run, const TSTInfo& tst);
