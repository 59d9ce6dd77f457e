#include "ElementEntries.h"

#include "Associations.h"
#include "Rejection.h"

#include "host/transactions/EntryLimits.h"

#include <QRegularExpression>

namespace ElementEntries {

namespace {

bool takesPassengerType(const QString& code)
{
    return code == QLatin1String("FO") || code == QLatin1String("FP") || code == QLatin1String("FV")
           || code == QLatin1String("FM");
}

bool isChangeable(const QString& code)
{
    return code != QLatin1String("NM") && code != QLatin1String("SEG") && code != QLatin1String("MCO")
           && code != QLatin1String("FA");
}

Element parsePiece(const QString& piece)
{
    static const QRegularExpression form(QStringLiteral(
        "^(AP|TK|FP|FM|FV|FO|RM|OP|OS|FS)(.*?)(?:/P([0-9,-]+))?(?:/S([0-9,+-]+))?$"));
    const QRegularExpressionMatch match = form.match(piece);
    if (!match.hasMatch())
        reject("INVALID FORMAT");
    Element element;
    element.code = match.captured(1);
    QString text = match.captured(2);
    // Only these kinds carry a passenger type; a remark may well begin with "PAX ".
    if (takesPassengerType(element.code)
        && (text.startsWith(QLatin1String("PAX ")) || text.startsWith(QLatin1String("INF ")))) {
        element.passengerType = text.left(3);
        text.remove(0, 4);
    }
    element.text = text.trimmed();
    element.pasAsso = match.captured(3);
    element.segAsso = match.captured(4);
    checkText(element.code, element.text);
    return element;
}

} // namespace

void checkText(const QString& code, const QString& text)
{
    static const QRegularExpression osi(QStringLiteral("^[A-Z0-9]{2} .*\\S"));
    static const QRegularExpression ticketing(QStringLiteral("^[A-Z]{2}"));
    if (text.isEmpty())
        reject("INVALID FORMAT");
    if (code == QLatin1String("RM") && text.size() > EntryLimits::kRemarkText)
        reject("REMARK TOO LONG");
    if (code == QLatin1String("OS") && !osi.match(text).hasMatch())
        reject("INVALID FORMAT");
    if (code == QLatin1String("TK") && !ticketing.match(text).hasMatch())
        reject("INVALID FORMAT");
}

void checkAssociations(const Booking& booking, const QString& pasAsso, const QString& segAsso)
{
    const auto check = [&](const QString& association, bool names, const char* rejection) {
        if (association.isEmpty())
            return;
        const std::optional<QList<int>> numbers = parseAssociation(association);
        if (!numbers)
            reject(rejection);
        for (int number : *numbers) {
            const qsizetype index = number - 1;
            if (index >= booking.elements.size())
                reject(rejection);
            const Element& element = booking.elements.at(index);
            if (names ? element.code != QLatin1String("NM") : !element.isSegment())
                reject(rejection);
        }
    };
    check(pasAsso, true, "CHECK PASSENGER ASSOCIATION");
    check(segAsso, false, "CHECK SEGMENT ASSOCIATION");
}

void add(Booking& booking, const QString& entry)
{
    QStringList pieces = entry.split(QLatin1Char(';'));
    if (pieces.size() > 1 && pieces.last().isEmpty())
        pieces.removeLast();
    QList<Element> added;
    for (const QString& piece : pieces) {
        Element element = parsePiece(piece.trimmed());
        checkAssociations(booking, element.pasAsso, element.segAsso);
        added.append(std::move(element));
    }
    for (Element& element : added)
        booking.add(std::move(element));
}

void change(Booking& booking, int number, const QString& text)
{
    Element* element = booking.byNumber(number);
    if (!element)
        reject("CHECK ELEMENT NUMBER");
    if (!isChangeable(element->code))
        reject("ELEMENT CANNOT BE CHANGED");
    const QString changed = text.trimmed();
    checkText(element->code, changed);
    element->text = changed;
}

void cancel(Booking& booking, int number)
{
    const Element* element = booking.byNumber(number);
    if (!element)
        reject("CHECK ELEMENT NUMBER");
    if (!isChangeable(element->code))
        reject("ELEMENT CANNOT BE CHANGED");
    booking.elements.removeAt(number - 1);
}

} // namespace ElementEntries
