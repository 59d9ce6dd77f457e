/*
 * Builds the fare remark per passenger from the totals summed in MCOInfo. countPassengers first
 * settles how many passengers there are and which TST serves as the divisor; the fee, fare, taxes
 * and VAT are then worked out and joined. The total fare must already be filled in, since a text
 * without a number there fails, while a tax without one counts as 0.
 */
#include "fare/RMStarText.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "fare/AmountArithmetic.h"
#include "fare/NumberForms.h"
#include "host/ScriptUtil.h"
#include "records/MCOInfo.h"
#include "records/Settings.h"
#include "records/TSTCollection.h"
#include "records/TSTInfo.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

const QString kSource = QStringLiteral("pta");

struct Passengers {
    qint16 count = 0;
    const TSTInfo* reference = nullptr;
};

// With several TSTs the passengers of all selected ones are added and the last selected becomes
// the reference; otherwise the first TST in the collection supplies both.
Passengers countPassengers(RunContext& run)
{
    TSTCollection& tsts = run.tstCollection();
    Passengers passengers;
    if (run.mcoInfo->blnMultTST) {
        int count = 0;
        for (const QString& number : run.arrSelectedTSTs) {
            passengers.reference = &tsts.item(number);
            count += passengers.reference->intNoNames;
            // Checked after each addition, so the narrowing cast after the loop cannot lose
            // anything.
            if (count < std::numeric_limits<qint16>::min() || count > std::numeric_limits<qint16>::max())
                throw std::overflow_error("too many passengers");
        }
        passengers.count = static_cast<qint16>(count);
    } else if (!tsts.isEmpty()) {
        passengers.reference = &*tsts.begin();
        passengers.count = passengers.reference->intNoNames;
    }
    // Reached with no reference when the selection or the collection is empty.
    if (!passengers.reference)
        throw std::invalid_argument("no TST to refer to");
    // The caller divides by this number.
    if (passengers.reference->intNoNames == 0)
        throw std::domain_error("the reference TST covers no passenger");
    return passengers;
}

} // namespace

QString BuildRMStarText(RunContext& run)
{
    return reRaisingTrap(*run.scriptUI, Err::RMStar, kSource, [&] {
        using NumberForms::leadingNumberValue;
        using NumberForms::plainNumberText;
        const MCOInfo& mco = *run.mcoInfo;
        const Passengers passengers = countPassengers(run);
        const double perReference = passengers.reference->intNoNames;

        double fee = 0;
        QString feePart;
        if (mco.dblMCOFee != 0) {
            // A shared fee is cut to whole units, so 250 over 3 passengers gives 83. A single
            // passenger's fee keeps its decimals.
            fee = passengers.count > 1 ? std::trunc(mco.dblMCOFee / passengers.count) : mco.dblMCOFee;
            feePart = QStringLiteral(",PTA:") + plainNumberText(fee);
        }

        // The host wrote the total with "." like every other amount.
        const double fare = AmountToDouble(run, mco.strTotalFare.mid(3)) / perReference;
        // The fee is contained in FARE and also shown as PTA, so it must be known first. One TST
        // with 2 passengers, a total of SEK5000, taxes of SEK400 and a fee of 200 gives 2500 +
        // 100, hence *FARE:2600,TAX:200,PTA:100.
        const QString farePart = QStringLiteral("FARE:") + plainNumberText(fee + fare);

        const bool swedish = run.settings->strCountryCode == QLatin1String("SE");
        double taxSum = 0;
        QString vatPart;
        for (qint16 n = 1;; ++n) {
            const QString field = ScriptUtil::Field(mco.strTaxList, n, QStringLiteral(";"));
            if (field.isEmpty())
                break;
            const double amount = leadingNumberValue(QStringView(field).mid(3));
            // For a Swedish office this tax is shown as VAT and left out of TAX; for other offices
            // it is summed with the rest.
            if (swedish && field.endsWith(QLatin1String("XSGO")))
                vatPart = QStringLiteral(",VAT:") + plainNumberText(amount / perReference);
            else
                taxSum += amount;
        }
        QString taxPart;
        if (taxSum != 0)
            taxPart = QStringLiteral(",TAX:") + plainNumberText(taxSum / perReference);

        return QStringLiteral("*") + farePart + taxPart + feePart + vatPart;
    });
}
