#pragma once

#include <QString>

class RunContext;

// The back-office fare remark, per passenger: *FARE:2600,TAX:200,PTA:100 and, for a
// Swedish office, the VAT. Script error 78 on failure.
QString BuildRMStarText(RunContext& run);
