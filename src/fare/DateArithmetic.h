#pragma once

#include <QString>

class RunContext;

// The day after a host date text (15MAR or 15MAR07 gives 16MAR), the year completed
// by ScriptUtil when the text has none. Script error 27 on failure.
QString AddDay(RunContext& run, const QString& hostDate);
