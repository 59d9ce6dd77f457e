/*
 * Sums the fares of several TSTs into one MCOInfo record, one call per TST. AddTSTValues reads the
 * current TSTTotals, adds its amounts to the running sums in MCOInfo, and keeps the tax entries in
 * run.fareTotals between calls, so the order of calls decides which texts stay unrounded.
 * CalcTotalFare works only on what those calls left in MCOInfo, so it belongs after the last of
 * them. Both overwrite MCOInfo in place and run inside a trap.
 */
#include "fare/FareTotals.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "fare/AmountArithmetic.h"
#include "fare/DecimalSwap.h"
#include "fare/NumberForms.h"
#include "host/ScriptUtil.h"
#include "records/MCOInfo.h"
#include "records/Settings.h"
#include "records/TSTTotals.h"

#include <limits>
#include <stdexcept>

namespace {

using NumberForms::amountRunLength;
using NumberForms::leadingNumberValue;
using NumberForms::plainNumberText;
using NumberForms::wholeUnits;

// The amount of a prefixed amount text counts from its 4th character.
double amountOf(const QString& prefixed)
{
    // A text with no number behind its three-character prefix, or one too short to have anything
    // there, counts as 0 rather than failing.
    return leadingNumberValue(QStringView(prefixed).mid(3));
}

// What follows the prefix and the amount's run: the tax code.
QString codeOf(const QString& prefixed)
{
    // SEK100YQ gives YQ: the prefix SEK is skipped, then the run 100.
    const QStringView number = QStringView(prefixed).mid(3);
    return number.mid(amountRunLength(number)).toString();
}

// The first TST's text is taken as it stands; from the second on the amounts are
// summed as whole units under the given prefix.
void addAmount(QString& sum, const QString& added, const QString& sumPrefix)
{
    if (added.isEmpty())
        return;
    if (sum.isEmpty()) {
        sum = added;
        return;
    }
    // Each side is rounded before the addition, so SEK12.50 and SEK10.50 become 12 and 10 and give
    // 22, not 23.
    sum = sumPrefix
          + plainNumberText(qint64{NumberForms::wholeSum(wholeUnits(amountOf(added)), wholeUnits(amountOf(sum)))});
}

// Only the codes of this TST's breakdown remain, each with the earlier amount added.
QString mergeXF(RunContext& run, const QString& earlier, const QString& added)
{
    QString work = added.trimmed();
    QString result;
    // Each pass removes the three-character code and its amount. AmountToDouble fails when no
    // number follows the code, so a pass that gets through has removed at least four characters
    // and the loop ends.
    while (!work.isEmpty()) {
        const QString code = work.left(3);
        const QString number = work.mid(3);
        const double newAmount = AmountToDouble(run, number);
        // With ATL4.5JFK3 earlier and ATL4.5 added, ATL is found at 0, 4.5 + 4.5 gives ATL9, and
        // JFK3 is not carried over.
        const qsizetype found = earlier.indexOf(code);
        const double oldAmount = found >= 0 ? AmountToDouble(run, earlier.mid(found + 3)) : 0;
        result = symbolToHostPoint(result + code + plainNumberText(oldAmount + newAmount), run.settings->strSymbol);
        work.remove(0, 3 + amountRunLength(number));
    }
    return result;
}

void mergeTaxes(QStringList& entries, const QString& taxList, const QString& currency)
{
    // Decided once before the loop, because filling entry 0 would change the answer for the second
    // field. The caller must pass at least one entry, even if it is empty.
    const bool firstTaxes = entries.at(0).isEmpty();
    for (qint16 n = 1;; ++n) {
        const QString field = ScriptUtil::Field(taxList, n, QStringLiteral(";"));
        if (field.isEmpty())
            break;
        if (firstTaxes) {
            if (entries.size() < n)
                entries.resize(n);
            entries[n - 1] = field;
            continue;
        }
        // The entry SEK100YQ and the field SEK50YQ share the code YQ and become SEK150YQ under the
        // given currency.
        const qint32 amount = wholeUnits(amountOf(field));
        const QString code = codeOf(field);
        bool merged = false;
        for (QString& entry : entries) {
            if (codeOf(entry) == code) {
                entry = currency + plainNumberText(qint64{NumberForms::wholeSum(wholeUnits(amountOf(entry)), amount)})
                        + code;
                merged = true;
                break;
            }
        }
        // A code not yet in the list is appended only if its rounded amount is above zero; 0.5
        // rounds to 0 and adds no entry.
        if (!merged && amount > 0)
            entries.append(currency + plainNumberText(qint64{amount}) + code);
    }
}

} // namespace

void AddTSTValues(RunContext& run)
{
    directTrap(*run.scriptUI, Err::AddTSTValues, [&] {
        const TSTTotals& tst = *run.tstTotals;
        MCOInfo& mco = *run.mcoInfo;
        FareTotalsState& state = run.fareTotals;

        // The stored bound is the highest index, so the list holds one entry more. mergeTaxes
        // needs that entry 0, which is empty until the first taxes arrive.
        state.arrTaxEntries.resize(state.intTaxEntriesUBound + 1);
        addAmount(mco.strFare, tst.strFare, tst.strFare.left(3));
        addAmount(mco.strEquivalentFare, tst.strEquivalentFare, mco.strCurrency);
        addAmount(mco.strNetFare, tst.strNetFare, mco.strCurrency);
        addAmount(mco.strSellingFare, tst.strSellingFare, mco.strCurrency);
        // The first tour code found is kept; those of later TSTs are ignored.
        if (!tst.strTourCode.isEmpty() && mco.strTourCode.isEmpty())
            mco.strTourCode = tst.strTourCode;
        addAmount(mco.strTotalFare, tst.strTotalFare, mco.strCurrency);

        if (!tst.strXFTax.isEmpty()) {
            if (mco.strXFTax.isEmpty())
                mco.strXFTax = tst.strXFTax;
            else
                mco.strXFTax = mergeXF(run, mco.strXFTax, tst.strXFTax);
        }

        if (!tst.strTaxList.isEmpty())
            mergeTaxes(state.arrTaxEntries, tst.strTaxList, mco.strCurrency);
        mco.strTaxList = state.arrTaxEntries.join(QLatin1Char(';'));

        // The bound is kept as a 16-bit number, so the size is checked before the narrowing cast
        // below.
        if (state.arrTaxEntries.size() - 1 > std::numeric_limits<qint16>::max())
            throw std::overflow_error("too many tax codes");
        state.intTaxEntriesUBound = static_cast<qint16>(state.arrTaxEntries.size() - 1);
    });
}

void CalcTotalFare(RunContext& run)
{
    directTrap(*run.scriptUI, Err::CalcTotalFare, [&] {
        MCOInfo& mco = *run.mcoInfo;
        // The equivalent fare replaces the fare as the base; the two are never added together.
        const QString& base = mco.strEquivalentFare.isEmpty() ? mco.strFare : mco.strEquivalentFare;
        qint32 total = wholeUnits(amountOf(base));
        if (!mco.strTaxList.isEmpty()) {
            for (qint16 n = 1;; ++n) {
                const QString field = ScriptUtil::Field(mco.strTaxList, n, QStringLiteral(";"));
                if (field.isEmpty())
                    break;
                // The total is rounded after each tax, not once at the end: 1500 with taxes of
                // 100.4 and 50.4 goes to 1600 and then 1650, where a single rounding would give
                // 1651. wholeUnits also stops a total outside 32 bits.
                total = wholeUnits(total + amountOf(field));
            }
        }
        mco.strTotalFare = mco.strCurrency + plainNumberText(qint64{total});
    });
}
