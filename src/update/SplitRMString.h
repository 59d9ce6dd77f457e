#pragma once

#include <QString>

class RunContext;

// The RM entry cut into entries the central system takes, joined by ";". Script error 72.
QString SplitRMString(RunContext& run, const QString& entry);
