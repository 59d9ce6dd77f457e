/*
 * Restates a stored fare from one entry. updateFare finds the fare by its number, applies the
 * pieces between the slashes to a copy, checks the result, works out the total and only then
 * writes the copy back, so a rejected entry changes nothing. A field without a piece keeps its
 * stored value, but the fare amount must be written every time.
 */
#include "FareUpdate.h"

#include "HostDates.h"
#include "Rejection.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// The amount of a prefixed amount text: "SEK200YQ" gives 200.
double amountOf(const QString& prefixed)
{
    static const QRegularExpression amount(QStringLiteral("^[A-Z]{3}([0-9]+(?:\\.[0-9]+)?)"));
    return QLocale::c().toDouble(amount.match(prefixed).captured(1));
}

// The total a stored fare shows: the fare, or the equivalent fare when there is one,
// and every tax, in the currency of the first.
QString totalOf(const StoredFare& fare)
{
    static const QRegularExpression prefixedAmount(QStringLiteral("^[A-Z]{3}[0-9]+(\\.[0-9]+)?$"));
    const QString& base = fare.equivFare.isEmpty() ? fare.fare : fare.equivFare;
    // A base that is not three letters and a plain number cannot be summed, so the total stays as
    // it was.
    if (!prefixedAmount.match(base).hasMatch())
        return fare.total;
    double total = amountOf(base);
    for (const QString& tax : fare.taxes)
        total += amountOf(tax);
    QString written = QLocale::c().toString(total, 'f', 2);
    // Two decimals are always written, so the zeros end at the point at the latest: 1250.50
    // becomes 1250.5, and 1200.00 becomes 1200 and not 12.
    while (written.endsWith(QLatin1Char('0')))
        written.chop(1);
    if (written.endsWith(QLatin1Char('.')))
        written.chop(1);
    return base.left(3) + written;
}

} // namespace

const StoredFare& updateFare(Booking& booking, const QString& entry)
{
    static const QRegularExpression form(QStringLiteral("^TTU/T([0-9]{1,3})(/PTA)?/(.*)$"));
    const QRegularExpressionMatch match = form.match(entry);
    if (!match.hasMatch())
        reject("INVALID FORMAT");
    StoredFare* stored = booking.fare(match.captured(1));
    if (!stored)
        reject("CHECK TST NUMBER");
    StoredFare updated = *stored;
    bool hasFare = false;
    for (const QString& piece : match.captured(3).split(QLatin1Char('/'))) {
        if (piece.startsWith(QLatin1String("FI"))) {
            updated.fareIndicator = piece.mid(2);
        } else if (piece.startsWith(QLatin1String("FA"))) {
            updated.fare = piece.mid(2);
            // When a piece is repeated the last one counts, so a bare "FA" at the end takes back
            // an earlier fare.
            hasFare = !updated.fare.isEmpty();
        } else if (piece.startsWith(QLatin1String("EQ"))) {
            updated.equivFare = piece.mid(2);
        } else if (piece.startsWith(QLatin1String("TX"))) {
            // A bare "TX" empties the list, and an empty list passes the tax check below.
            updated.taxes = piece.mid(2).split(QLatin1Char(','), Qt::SkipEmptyParts);
        } else if (piece.startsWith(QLatin1String("C+PD XF "))) {
            updated.xf = piece.mid(8).trimmed();
        } else if (piece.startsWith(QLatin1String("NVA")) && isHostDate(piece.mid(3))) {
            updated.notValidAfter = piece.mid(3);
        } else {
            reject("INVALID FORMAT");
        }
    }
    // A tax code begins with a letter (YQ, XSGO), so it never runs into the amount.
    static const QRegularExpression tax(QStringLiteral("^[A-Z]{3}[0-9]+(\\.[0-9]+)?[A-Z][A-Z0-9]{1,7}$"));
    if (!hasFare || !std::all_of(updated.taxes.cbegin(), updated.taxes.cend(), [](const QString& text) {
            return tax.match(text).hasMatch();
        }))
        reject("INVALID FORMAT");
    updated.total = totalOf(updated);
    if (!match.captured(2).isEmpty())
        updated.ptaUpdate = match.captured(3);
    *stored = updated;
    // The reference leads into the booking's own fare, not to the local copy.
    return *stored;
}
