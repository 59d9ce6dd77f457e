/*
 * Reads different parts of one TST display into a caller's list: fare, elements, itinerary or
 * names. Each reading first passes the display through tstLines, which splits it and refuses
 * anything but a single TST, and then picks its lines by label. The readings share no state, so
 * they can be called in any order, each with the display text.
 */
#include "host/transactions/TransTSTRead.h"

#include "host/transactions/HostDisplay.h"
#include "link/TransactionKeys.h"

#include <stdexcept>

using HostDisplay::firstValue;

namespace {

// The lines of the display of one TST. Any other display (a rejection, the list) is
// no TST to read, and reading it fails rather than give an empty TST.
QStringList tstLines(const QString& display)
{
    QStringList lines = HostDisplay::lines(display);
    // The same test as in TransTQT::ParseResponse: a first line labelled "TST" that also has a
    // value, the TST's number.
    if (HostDisplay::label(lines.first()) != QLatin1String("TST") || HostDisplay::value(lines.first()).isEmpty())
        throw std::invalid_argument("the display is not that of one TST");
    return lines;
}

// An element line holds the element number, a blank and the element's text; the
// numbers are handed on as texts although their keys begin with "int".
void addElement(ParamList& list, const QStringList& lines, const QString& label, const QString& numberKey,
                const QString& valueKey)
{
    // A missing line gives an empty text here, so both keys are still added, each with an empty
    // value.
    const QString line = firstValue(lines, label);
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    // "3 CASH" gives the number "3" and the text "CASH"; a line without a blank is taken wholly as
    // the number.
    list.Add(numberKey, blank < 0 ? line : line.left(blank));
    list.Add(valueKey, blank < 0 ? QString() : line.mid(blank + 1).trimmed());
}

} // namespace

void TransTSTRead::ReadFare(ParamList& list, const QString& display) const
{
    // This comes before the first Add, so a refused display leaves the caller's list as it was.
    // The other readings keep the same order.
    const QStringList lines = tstLines(display);
    list.Add(TransactionKeys::strKeyTSTNum, firstValue(lines, QStringLiteral("TST")));
    list.Add(TransactionKeys::strKeyFare, firstValue(lines, QStringLiteral("FARE")));
    list.Add(TransactionKeys::strKeyFareIndicator, firstValue(lines, QStringLiteral("FI")));
    list.Add(TransactionKeys::strKeyEquivFare, firstValue(lines, QStringLiteral("EQUIV")));
    list.Add(TransactionKeys::strKeyXFTax, firstValue(lines, QStringLiteral("XF")));
    list.Add(TransactionKeys::strKeyTotalFare, firstValue(lines, QStringLiteral("TOTAL")));
    list.Add(TransactionKeys::strKeyFareCalc, firstValue(lines, QStringLiteral("FC")));
    // Two things mark a reissue: "Y" on the "REISSUE" line, or a "PTA" line being there at all,
    // whatever its value.
    list.Add(TransactionKeys::blnKeyReissue, firstValue(lines, QStringLiteral("REISSUE")) == QLatin1String("Y")
                                                 || HostDisplay::hasLabel(lines, QStringLiteral("PTA")));
    list.Add(TransactionKeys::strKeySalesIndicator, firstValue(lines, QStringLiteral("SI")));
    // Taxes may stand on several lines, so all values are collected as a list, where the other
    // fields take the first value only.
    list.Add(TransactionKeys::strKeyTaxArrayItems, HostDisplay::allValues(lines, QStringLiteral("TAX")));
}

void TransTSTRead::ReadElements(ParamList& list, const QString& display) const
{
    // The display is split once and the lines shared by the three element reads.
    const QStringList lines = tstLines(display);
    addElement(list, lines, QStringLiteral("FM"), TransactionKeys::intKeyFMElementNumber,
               TransactionKeys::strKeyFMElementValue);
    addElement(list, lines, QStringLiteral("FP"), TransactionKeys::intKeyFPElementNumber,
               TransactionKeys::strKeyFPElementValue);
    addElement(list, lines, QStringLiteral("FV"), TransactionKeys::intKeyFVElementNumber,
               TransactionKeys::strKeyFVElementValue);
}

void TransTSTRead::ReadItinerary(ParamList& list, const QString& display) const
{
    const QStringList lines = tstLines(display);
    const QString flight = firstValue(lines, QStringLiteral("FLIGHT"));
    // The line is cut at single blanks: "XX400 15MAR" gives "15MAR" as the date and "XX400" as the
    // flight. With no blank the date is empty.
    list.Add(TransactionKeys::strKeyFirstTravelDate, flight.section(QLatin1Char(' '), 1, 1));
    list.Add(TransactionKeys::strKeyFirstFlightNo, flight.section(QLatin1Char(' '), 0, 0));
    list.Add(TransactionKeys::strKeyNotValidAfter, firstValue(lines, QStringLiteral("NVA")));
    list.Add(TransactionKeys::strKeyItinerary, firstValue(lines, QStringLiteral("ITIN")));
    list.Add(TransactionKeys::strKeyAllFareBasis, firstValue(lines, QStringLiteral("BASIS")));
}

void TransTSTRead::ReadNames(ParamList& list, const QString& display) const
{
    // The display is checked while the arguments are worked out, so here too a refusal comes
    // before the list is changed.
    list.Add(TransactionKeys::strKeyTSTNames, firstValue(tstLines(display), QStringLiteral("NAMES")));
}
