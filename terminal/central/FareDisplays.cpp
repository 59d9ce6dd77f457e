/*
 * Builds the text screens for stored fares and stored MCO data, reading the booking and leaving it
 * unchanged. The single displays write one labelled value a line, and the lists write one record a
 * line in fixed columns under a heading. Associations are kept as text, so names and segments are
 * looked up again by element number for each single fare display; a segment number that does not
 * lead to a segment is passed over and not reported.
 */
#include "FareDisplays.h"

#include "Associations.h"

#include <QLocale>

namespace {

// The label fills eight columns, so "TST" gets five blanks before its value. An empty value leaves
// the bare label without trailing blanks, and the line still stands.
QString labelled(const QString& label, const QString& value)
{
    return value.isEmpty() ? label : label.leftJustified(8) + value;
}

// An association that is empty or cannot be parsed gives no numbers, so a display still comes out
// with those parts blank.
QList<int> numbers(const QString& association)
{
    return parseAssociation(association).value_or(QList<int>());
}

// Adults by their name elements without the infant behind them; infants by the name
// inside "(INF...)", marked "(INF)".
QString fareNames(const Booking& booking, const StoredFare& fare)
{
    QStringList names;
    // Counts the names shown, not the elements: a passenger without an infant is skipped on an
    // infant fare and uses up no position.
    int position = 0;
    for (int number : numbers(fare.pasAsso)) {
        QString name = booking.nameText(number);
        const qsizetype infant = name.indexOf(QLatin1String("(INF"));
        if (fare.infant) {
            if (infant < 0)
                continue;
            // Skipping the four characters of "(INF" turns "DOE/ANN(INFDOE/TIM)" into "DOE/TIM)",
            // and the cut below makes it "DOE/TIM(INF)". Without a closing bracket indexOf gives
            // -1, for which left keeps the whole string.
            name = name.mid(infant + 4);
            name = name.left(name.indexOf(QLatin1Char(')'))) + QStringLiteral("(INF)");
        } else if (infant >= 0) {
            name = name.left(infant).trimmed();
        }
        names.append(QString::number(++position) + QLatin1Char('.') + name);
    }
    return names.join(QLatin1Char(' '));
}

// The pointers lead into booking.elements and hold only while that list is not changed.
QList<const Element*> fareSegments(const Booking& booking, const StoredFare& fare)
{
    QList<const Element*> segments;
    for (int number : numbers(fare.segAsso)) {
        const qsizetype index = number - 1;
        if (index >= 0 && index < booking.elements.size() && booking.elements.at(index).isSegment())
            segments.append(&booking.elements.at(index));
    }
    return segments;
}

// Only the first SEG element gives its departure city, the later ones just add where they arrive:
// ARN to LHR and LHR to JFK give "ARN-LHR-JFK". Segments with another code are left out.
QString itinerary(const QList<const Element*>& segments)
{
    QStringList cities;
    for (const Element* segment : segments) {
        if (segment->code != QLatin1String("SEG"))
            continue;
        if (cities.isEmpty())
            cities.append(segment->depCity);
        cities.append(segment->arrCity);
    }
    return cities.join(QLatin1Char('-'));
}

// Open segments are passed over; when no other flight segment is left the result is empty and the
// display shows the bare label.
QString firstFlight(const QList<const Element*>& segments)
{
    for (const Element* segment : segments)
        if (segment->code == QLatin1String("SEG") && !segment->isOpen())
            return segment->airline + segment->flight + QLatin1Char(' ') + segment->date;
    return QString();
}

QString elementOfFare(const Booking& booking, const StoredFare& fare, const QString& code)
{
    const Element* element = booking.fareElement(fare.number, code);
    if (!element)
        return QString();
    // The element is shown with its present number, right-aligned in three columns, so it can be
    // typed straight into a change entry.
    return QString::number(booking.numberOf(element->id)).rightJustified(3) + QLatin1Char(' ') + element->text;
}

QString paymentOfFare(const Booking& booking, const StoredFare& fare)
{
    // A listFop that is set wins even when it is empty; the FP element counts only when there is
    // none.
    if (fare.listFop)
        return *fare.listFop;
    const Element* payment = booking.fareElement(fare.number, QStringLiteral("FP"));
    return payment ? payment->text : QString();
}

// A fixed column keeps a blank before the next one, cutting what does not fit.
QString cell(const QString& text, int width)
{
    // A width of 5 holds four characters and a blank, so "ABCDEF" becomes "ABCD ".
    return text.left(width - 1).leftJustified(width);
}

} // namespace

QString fareDisplay(const Booking& booking, const StoredFare& fare)
{
    const QList<const Element*> segments = fareSegments(booking, fare);
    QStringList lines{
        labelled(QStringLiteral("TST"), fare.number),
        labelled(QStringLiteral("NAMES"), fareNames(booking, fare)),
        labelled(QStringLiteral("PAX"), fare.pasAsso),
        labelled(QStringLiteral("SEGS"), fare.segAsso),
        labelled(QStringLiteral("ITIN"), itinerary(segments)),
        labelled(QStringLiteral("FLIGHT"), firstFlight(segments)),
        labelled(QStringLiteral("BASIS"), fare.fareBasis),
        labelled(QStringLiteral("NVA"), fare.notValidAfter),
        labelled(QStringLiteral("FARE"), fare.fare),
        labelled(QStringLiteral("FI"), fare.fareIndicator),
        labelled(QStringLiteral("EQUIV"), fare.equivFare),
    };
    for (const QString& tax : fare.taxes)
        lines.append(labelled(QStringLiteral("TAX"), tax));
    lines << labelled(QStringLiteral("XF"), fare.xf) << labelled(QStringLiteral("TOTAL"), fare.total)
          << labelled(QStringLiteral("FC"), fare.fareCalc) << labelled(QStringLiteral("SI"), fare.salesIndicator);
    if (fare.reissue)
        lines.append(labelled(QStringLiteral("REISSUE"), QStringLiteral("Y")));
    // Unlike the labelled fields above, an element the fare does not have gets no line at all.
    for (const char* code : {"FM", "FP", "FV"}) {
        const QString element = elementOfFare(booking, fare, QString::fromLatin1(code));
        if (!element.isEmpty())
            lines.append(labelled(QString::fromLatin1(code), element));
    }
    if (!fare.ptaUpdate.isEmpty())
        lines.append(labelled(QStringLiteral("PTA"), fare.ptaUpdate));
    return lines.join(QLatin1Char('\n'));
}

QString fareList(const Booking& booking)
{
    // The cells below are 5, 9 and 26 wide, which puts the segments at offset 40; the heading must
    // be changed together with those widths.
    QStringList lines{QStringLiteral("TST  P        FOP                       SEGMENTS")};
    for (const StoredFare& fare : booking.fares)
        lines.append(
            (cell(fare.number, 5) + cell(fare.pasAsso, 9) + cell(paymentOfFare(booking, fare), 26) + fare.segAsso)
                .trimmed());
    return lines.join(QLatin1Char('\n'));
}

QString mcoDataDisplay(const Booking& booking, const StoredMcoData& data)
{
    // A fee that is not set reads NONE, while one that is set but empty shows the bare label.
    return QStringList{
        labelled(QStringLiteral("TSM"), QString::number(data.number)),
        labelled(QStringLiteral("PAX"),
                 QString::number(data.passenger) + QLatin1Char(' ') + booking.nameText(data.passenger)),
        labelled(QStringLiteral("R"), data.r),
        labelled(QStringLiteral("SEGS"), data.segments),
        labelled(QStringLiteral("FOP"), data.fop),
        labelled(QStringLiteral("AMOUNT"), data.currency + data.amount),
        labelled(QStringLiteral("FEE"), data.fee.value_or(QStringLiteral("NONE"))),
    }
        .join(QLatin1Char('\n'));
}

QString mcoDataList(const Booking& booking)
{
    // The cells of 5, 4, 4 and 4 come to 17, the amount ends at 29 and a blank follows, then
    // segments start at 30, the payment at 40 and the name at 62. The amount is aligned right:
    // "12.50" gets seven blanks in front.
    QStringList lines{QStringLiteral("TSM  P   R   CUR       AMOUNT SEGMENTS  FOP                   NAME")};
    for (const StoredMcoData& data : booking.mcoData)
        lines.append((cell(QString::number(data.number), 5) + cell(QString::number(data.passenger), 4) + cell(data.r, 4)
                      + cell(data.currency, 4) + data.amount.right(12).rightJustified(12) + QLatin1Char(' ')
                      + cell(data.segments, 10) + cell(data.fop, 22) + booking.nameText(data.passenger))
                         .trimmed());
    return lines.join(QLatin1Char('\n'));
}
