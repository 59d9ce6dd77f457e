#include "fare/AmountArithmetic.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "fare/DecimalSwap.h"
#include "fare/NumberForms.h"
#include "host/ScriptUtil.h"
#include "records/Settings.h"
#include "records/TSTInfo.h"
#include "records/TSTTotals.h"

#include <QLocale>

#include <stdexcept>

QString GetLocaleDecimalSymbol()
{
    return QLocale().decimalPoint();
}

double AmountToDouble(RunContext& run, const QString& text)
{
    return directTrap(*run.scriptUI, Err::MultiplyValues, [&] {
        const QString& symbol = run.settings->strSymbol;
        const QString digits = text.left(NumberForms::amountRunLength(text));
        const std::optional<double> value = NumberForms::localeNumberValue(hostPointToSymbol(digits, symbol));
        if (!value)
            throw std::invalid_argument("amount is not a number");
        return *value;
    });
}

void MultiplyAmount(RunContext& run, QString& amount, const TSTInfo& tst)
{
    directTrap(*run.scriptUI, Err::MultiplyValues, [&] {
        const QString& symbol = run.settings->strSymbol;
        const QString prefix = amount.left(3);
        const QString number = amount.mid(3);
        const double value = AmountToDouble(run, number);
        const QString remainder = number.mid(NumberForms::amountRunLength(number));
        const double product = tst.intNoNames * value;
        amount = symbolToHostPoint(prefix + NumberForms::plainNumberText(product) + remainder, symbol);
    });
}

namespace {

// The length of the XF piece at the front of the work text: the airport code and the
// run of digits and "." behind it. Where the amount has one digit before its point
// ("ATL4.5", "JFK3") this is the cut the host's breakdown was always read with; unlike
// a cut by the 5th and 6th characters alone it also keeps two-digit amounts whole, so
// ATL10JFK4.5 cannot turn into ATL20JFK41. A code without an amount is cut as four
// characters, which then fail as an amount.
qsizetype xfPieceLength(const QString& work)
{
    const qsizetype run = NumberForms::amountRunLength(QStringView(work).mid(std::min<qsizetype>(3, work.size())));
    return run > 0 ? 3 + run : 4;
}

void multiplyTaxList(RunContext& run, QString& taxList, const TSTInfo& tst)
{
    QString multiplied;
    for (qint16 n = 1;; ++n) {
        QString field = ScriptUtil::Field(taxList, n, QStringLiteral(";"));
        if (field.isEmpty())
            break;
        MultiplyAmount(run, field, tst);
        multiplied += field + QLatin1Char(';');
    }
    taxList = multiplied;
}

void multiplyXF(RunContext& run, QString& xf, const TSTInfo& tst)
{
    QString work = xf.trimmed();
    xf.clear();
    while (!work.isEmpty()) {
        const qsizetype length = xfPieceLength(work);
        QString piece = work.left(length);
        MultiplyAmount(run, piece, tst);
        xf += piece;
        work.remove(0, length);
    }
}

} // namespace

void MultiplyTSTTotals(RunContext& run, const TSTInfo& tst)
{
    checkingTrap(*run.scriptUI, Err::MultiplyTotals, [&] {
        TSTTotals& totals = *run.tstTotals;
        MultiplyAmount(run, totals.strFare, tst);
        for (QString* field : {&totals.strEquivalentFare, &totals.strNetFare, &totals.strSellingFare})
            if (!field->isEmpty())
                MultiplyAmount(run, *field, tst);
        if (!totals.strTaxList.isEmpty())
            multiplyTaxList(run, totals.strTaxList, tst);
        if (!totals.strXFTax.isEmpty())
            multiplyXF(run, totals.strXFTax, tst);
        if (!totals.strTotalFare.isEmpty())
            MultiplyAmount(run, totals.strTotalFare, tst);
    });
}
