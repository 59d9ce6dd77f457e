// The amount forms, the tax-list rule and the XF rule on whatever a host might send:
// no crash, no undefined behaviour, and every amount that comes back without a
// script error carries "." as its decimal point, whatever the user's locale.

#include "context/RunContext.h"
#include "context/VismoConnectDef.h"
#include "fare/AmountArithmetic.h"
#include "fare/FareTotals.h"
#include "fare/NumberForms.h"
#include "host/HostEnvironment.h"
#include "host/ScriptError.h"
#include "records/MCOInfo.h"
#include "records/Settings.h"
#include "records/TSTInfo.h"
#include "records/TSTTotals.h"

#include <QLocale>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

// Answers Ok to whatever a run asks, so a message raised by odd input never waits for a person.
class SilentPrompt final : public Prompt {
public:
    PromptAnswer ask(const PromptRequest&) override { return PromptAnswer::Ok; }
};

// The decimal symbols differ: a point for en_US, a comma for sv_SE and de_DE, an Arabic separator
// for ar_EG. The entry point picks one with data[0] % 4, so that modulus must follow the length of
// this list.
const char* const kLocales[] = {"en_US", "sv_SE", "de_DE", "ar_EG"};

// Aborts on a broken rule, which the fuzzer reports as a crash together with its input. Unlike
// assert(), it still works when NDEBUG is defined.
void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Members are destroyed in reverse order, so run goes before the prompt it points to. strSymbol is
// filled once, in the constructor, so the default locale must be set before a FuzzRun is made.
struct FuzzRun {
    SilentPrompt prompt;
    RunContext run{[this] {
        HostEnvironment environment;
        environment.prompt = &prompt;
        return environment;
    }()};

    FuzzRun()
    {
        CreateScriptUI(run);
        run.settings = std::make_unique<Settings>();
        run.mcoInfo = std::make_unique<MCOInfo>();
        run.tstTotals = std::make_unique<TSTTotals>();
        run.settings->strSymbol = GetLocaleDecimalSymbol();
        run.mcoInfo->strCurrency = QStringLiteral("SEK");
    }
};

// No decimal symbol of the locale is left where the host reads an amount.
void requireHostPoint(const QString& text)
{
    const QString symbol = QLocale().decimalPoint();
    if (symbol != QLatin1String("."))
        require(!text.contains(symbol));
}

// A sum from the second TST on is a whole number after its prefix.
void requireWhole(const QString& text, const QString& prefix)
{
    require(text.startsWith(prefix));
    const QString number = text.mid(prefix.size());
    bool ok = false;
    number.toInt(&ok);
    // toInt() accepts a leading plus and surrounding spaces, so both are ruled out separately; a
    // minus sign passes.
    require(ok && !number.contains(QLatin1Char('+')) && !number.contains(QLatin1Char(' ')));
}

void fuzzNumberForms(const QString& text, const uint8_t* data, size_t size)
{
    try {
        NumberForms::leadingNumberValue(text);
    } catch (const std::overflow_error&) {
    }
    // The same bytes serve again as a raw double, which brings in NaN, infinities and extreme
    // exponents that text would rarely give.
    if (size >= sizeof(double)) {
        double value;
        std::memcpy(&value, data, sizeof value);
        try {
            const QString plain = NumberForms::plainNumberText(value);
            QString back = plain;
            back.replace(QLocale().decimalPoint(), QStringLiteral("."));
            // Read back wider than a double: fifteen digits of a value next to the
            // largest double round past it.
            const QByteArray digits = back.toLatin1();
            char* end = nullptr;
            const long double read = std::strtold(digits.constData(), &end);
            require(end == digits.constData() + digits.size());
            // The tolerance is relative: 200 may come back at most 2e-12 off, and 0 must come back
            // as exactly 0.
            require(std::fabs(read - static_cast<long double>(value))
                    <= 1e-14L * std::fabs(static_cast<long double>(value)));
        } catch (const std::domain_error&) {
            // Only NaN and the infinities may be refused; a finite value must have a plain text.
            require(!std::isfinite(value));
        }
        try {
            const qint32 whole = NumberForms::wholeUnits(value);
            // The direction of rounding is left open: 2.5 may become 2 or 3.
            require(std::fabs(whole - value) <= 0.5);
        } catch (const std::overflow_error&) {
        }
    }
}

void fuzzMultiplyAmount(const QString& text, qint16 names)
{
    FuzzRun fuzz;
    TSTInfo tst;
    tst.intNoNames = names;
    QString amount = text;
    try {
        MultiplyAmount(fuzz.run, amount, tst);
    } catch (const ScriptError&) {
        // A refused amount must be left as it was, not half rewritten.
        require(amount == text);
        return;
    }
    requireHostPoint(amount);
    // The product stands right after the prefix, as plain number text with a point.
    const QString original = text.mid(3);
    // With "SEK100.50" and 3 names, the run after the three-character prefix reads as 100.5, so
    // the new amount must go on with the text of 301.5 after its prefix.
    bool ok = false;
    const double value = QLocale::c().toDouble(original.left(NumberForms::amountRunLength(original)), &ok);
    require(ok);
    QString product = NumberForms::plainNumberText(value * names);
    product.replace(QLocale().decimalPoint(), QStringLiteral("."));
    require(amount.mid(3).startsWith(product));
}

void fuzzTotals(const QStringList& parts, qint16 names)
{
    FuzzRun fuzz;
    TSTTotals& totals = *fuzz.run.tstTotals;
    // value() gives an empty string for a part the input lacks, so fewer than four parts still
    // make a valid case.
    totals.strFare = parts.value(0);
    totals.strTaxList = parts.value(1);
    totals.strXFTax = parts.value(2);
    totals.strTotalFare = parts.value(3);
    TSTInfo tst;
    tst.intNoNames = names;
    try {
        MultiplyTSTTotals(fuzz.run, tst);
    } catch (const ScriptError&) {
        return;
    }
    for (const QString* field : {&totals.strFare, &totals.strTaxList, &totals.strXFTax, &totals.strTotalFare})
        requireHostPoint(*field);
    require(totals.strTaxList.isEmpty() || totals.strTaxList.endsWith(QLatin1Char(';')));

    // Copied before the adding, because the checks below depend on which fields held something at
    // this point.
    const TSTTotals first = totals;
    try {
        AddTSTValues(fuzz.run);
        AddTSTValues(fuzz.run);
    } catch (const ScriptError&) {
        return;
    }
    const MCOInfo& mco = *fuzz.run.mcoInfo;
    if (!first.strFare.isEmpty())
        requireWhole(mco.strFare, first.strFare.left(3));
    if (!first.strTotalFare.isEmpty())
        requireWhole(mco.strTotalFare, mco.strCurrency);
    if (!first.strXFTax.isEmpty())
        requireHostPoint(mco.strXFTax);
    require(!mco.strTaxList.endsWith(QLatin1Char(';')));
    const FareTotalsState& state = fuzz.run.fareTotals;
    // The upper bound is the last index, so an empty list goes with -1.
    require(state.intTaxEntriesUBound == state.arrTaxEntries.size() - 1);

    try {
        CalcTotalFare(fuzz.run);
    } catch (const ScriptError&) {
        return;
    }
    requireWhole(mco.strTotalFare, mco.strCurrency);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first two bytes choose the locale and the number of names (0 to 9); the rest is the
    // text.
    if (size < 2)
        return 0;
    QLocale::setDefault(QLocale(QString::fromLatin1(kLocales[data[0] % 4])));
    const qint16 names = static_cast<qint16>(data[1] % 10);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));
    fuzzNumberForms(text, data + 2, size - 2);
    fuzzMultiplyAmount(text, names);
    fuzzTotals(text.split(QLatin1Char('|')), names);
    return 0;
}
