#include "FareUpdate.h"

#include "HostDates.h"
#include "Rejection.h"

#include <QRegularExpression>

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
            hasFare = !updated.fare.isEmpty();
        } else if (piece.startsWith(QLatin1String("EQ"))) {
            updated.equivFare = piece.mid(2);
        } else if (piece.startsWith(QLatin1String("TX"))) {
            updated.taxes = piece.mid(2).split(QLatin1Char(','), Qt::SkipEmptyParts);
        } else if (piece.startsWith(QLatin1String("C+PD XF "))) {
            updated.xf = piece.mid(8).trimmed();
        } else if (piece.startsWith(QLatin1String("NVA")) && isHostDate(piece.mid(3))) {
            updated.notValidAfter = piece.mid(3);
        } else {
            reject("INVALID FORMAT");
        }
    }
    if (!hasFare)
        reject("INVALID FORMAT");
    if (!match.captured(2).isEmpty())
        updated.ptaUpdate = match.captured(3);
    *stored = updated;
    return *stored;
}
