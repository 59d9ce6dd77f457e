/*
 * Renders a booking in two forms: text lines for the screen and a JSON object for the link. Both
 * walk the elements in list order and number them by position plus one, so a number read from one
 * names the same element in the other. The JSON form adds fields by element code, cutting some of
 * them out of the element's text.
 */
#include "BookingDisplay.h"

#include <QJsonArray>

namespace {

QString osiAirline(const Element& osi)
{
    return osi.text.section(QLatin1Char(' '), 0, 0);
}

// Everything behind the first space; an element with its airline alone gives an empty text.
QString osiText(const Element& osi)
{
    return osi.text.section(QLatin1Char(' '), 1).trimmed();
}

// FS words NET..., SELL..., TC...
QString fareWord(const Element& fare, const QString& prefix)
{
    // The first word with the prefix and something behind it wins: for "NET4000 SELL5000" the
    // prefix NET gives "4000", while a bare "NET" is passed over.
    for (const QString& word : fare.text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (word.startsWith(prefix) && word.size() > prefix.size())
            return word.mid(prefix.size());
    return QString();
}

} // namespace

QString elementLine(const Booking& booking, const Element& element)
{
    QString line =
        element.passengerType.isEmpty() ? element.text : element.passengerType + QLatin1Char(' ') + element.text;
    if (!element.pasAsso.isEmpty())
        line += QStringLiteral("/P") + element.pasAsso;
    // The segment number is worked out from the id at each display, because it moves when elements
    // before the MCO segment come or go. An FA element whose segment is not found would show
    // "/S0".
    if (element.code == QLatin1String("FA"))
        line += QStringLiteral("/S") + QString::number(booking.numberOf(element.mcoId));
    else if (!element.segAsso.isEmpty())
        line += QStringLiteral("/S") + element.segAsso;
    if (!element.tsts.isEmpty())
        line += QStringLiteral("/T") + element.tsts.join(QLatin1Char(','));
    return line;
}

QString bookingDisplay(const Booking& booking, const QString& terminalOffice)
{
    QString header = QStringLiteral("RP/") + booking.responsibleOffice + QLatin1Char('/') + terminalOffice;
    // Padding puts the locator at column 41; a header of 40 or more characters is not cut, and the
    // locator follows it directly.
    if (!booking.recordLocator.isEmpty())
        header = header.leftJustified(40) + booking.recordLocator;
    QStringList lines{header};
    for (qsizetype i = 0; i < booking.elements.size(); ++i) {
        const Element& element = booking.elements.at(i);
        // Right-aligned to three places, which keeps the texts in line up to number 999.
        const QString number = QString::number(i + 1).rightJustified(3);
        if (element.code == QLatin1String("NM"))
            lines.append(number + QLatin1Char('.') + element.text);
        else if (element.isSegment())
            lines.append(number + QStringLiteral("  ") + element.text);
        else
            lines.append(number + QLatin1Char(' ') + element.code + QLatin1Char(' ') + elementLine(booking, element));
    }
    return lines.join(QLatin1Char('\n'));
}

QJsonObject bookingCopy(const Booking& booking)
{
    QJsonArray elements;
    for (qsizetype i = 0; i < booking.elements.size(); ++i) {
        const Element& element = booking.elements.at(i);
        QJsonObject json{{QStringLiteral("nr"), static_cast<int>(i + 1)},
                         {QStringLiteral("code"), element.code},
                         {QStringLiteral("text"), element.text}};
        if (element.code == QLatin1String("SEG")) {
            json.insert(QStringLiteral("depCity"), element.depCity);
            json.insert(QStringLiteral("arrCity"), element.arrCity);
        } else if (element.code == QLatin1String("MCO")) {
            // Stays empty while the MCO segment has no FA element; with several, the last one in
            // the list wins.
            QString document;
            for (const Element* fa : booking.withCode(QStringLiteral("FA")))
                if (fa->mcoId == element.id)
                    document = fa->text;
            json.insert(QStringLiteral("airline"), element.airline);
            json.insert(QStringLiteral("faNumber"), document);
            json.insert(QStringLiteral("fm"), element.fm);
            json.insert(QStringLiteral("fp"), element.fp);
        } else if (element.code == QLatin1String("TK")) {
            json.insert(QStringLiteral("action"), element.text.left(2));
        } else if (element.code == QLatin1String("OS")) {
            // Replaces the full text inserted above, since the airline goes out in a field of its
            // own.
            json.insert(QStringLiteral("text"), osiText(element));
            json.insert(QStringLiteral("airline"), osiAirline(element));
        } else if (element.code == QLatin1String("RM")) {
            json.insert(QStringLiteral("pasAsso"), element.pasAsso);
            json.insert(QStringLiteral("segAsso"), element.segAsso);
        } else if (element.code == QLatin1String("FS")) {
            json.insert(QStringLiteral("netFare"), fareWord(element, QStringLiteral("NET")));
            json.insert(QStringLiteral("sellFare"), fareWord(element, QStringLiteral("SELL")));
            json.insert(QStringLiteral("tourCode"), fareWord(element, QStringLiteral("TC")));
            json.insert(QStringLiteral("pasAsso"), element.pasAsso);
            json.insert(QStringLiteral("segAsso"), element.segAsso);
        }
        elements.append(json);
    }
    return {{QStringLiteral("recordLocator"), booking.recordLocator},
            {QStringLiteral("office"), booking.responsibleOffice},
            {QStringLiteral("elements"), elements}};
}
