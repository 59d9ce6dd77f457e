#pragma once

#include <QString>

class RunContext;
struct TSTInfo;

// The checks and questions of the TST reading. Each question answered Cancel ends the
// run in order; the warnings kept in the run's TSTWarnings are asked at most once.
namespace TSTChecks {

// A TST without fare cannot be used: the agent is told so and the run ends.
void refuseTSTWithoutFare(RunContext& run, const TSTInfo& tst);
// A reissued TST already carries PTA changes; asked for every such TST.
void confirmReissue(RunContext& run);
// Takes the TST's form of payment into the run: the first one, a second different one
// joined with "+", a third one refused after a warning. A TST without one is warned
// about when the booking holds an FP element.
void takeFormOfPayment(RunContext& run, const TSTInfo& tst);
// Any sales indicator but SOTI and SITI (or none) is warned about.
void checkSalesIndicator(RunContext& run, const QString& salesIndicator);

} // namespace TSTChecks
