/*
 * Keeps the elements of a booking in display order and finds them by number, id, code or stored
 * fare. Numbers are positions plus one and shift with insertions, so links between elements go
 * through the id, which add() hands out from a counter. Single lookups without a result return
 * null, zero or an empty text.
 */
#include "Booking.h"

namespace {

int rank(const QString& code)
{
    if (code == QLatin1String("NM"))
        return 0;
    if (code == QLatin1String("SEG") || code == QLatin1String("MCO"))
        return 1;
    return 2;
}

} // namespace

Element& Booking::add(Element element)
{
    // The counter goes up even after removals, so the id of a removed element is not given out
    // again.
    element.id = ++lastId;
    qsizetype at = elements.size();
    // Stops behind the last element of the same or lower rank: an MCO added to NM, SEG, RM lands
    // before RM as number 3, and equals keep their order of arrival.
    while (at > 0 && rank(elements.at(at - 1).code) > rank(element.code))
        --at;
    elements.insert(at, std::move(element));
    return elements[at];
}

int Booking::numberOf(int id) const
{
    for (qsizetype i = 0; i < elements.size(); ++i)
        if (elements.at(i).id == id)
            return static_cast<int>(i + 1);
    return 0;
}

Element* Booking::byNumber(int number)
{
    return number >= 1 && number <= elements.size() ? &elements[number - 1] : nullptr;
}

Element* Booking::byId(int id)
{
    const int number = numberOf(id);
    return number == 0 ? nullptr : byNumber(number);
}

// The pointers lead into the element list and are stale once an element is added or removed.
QList<const Element*> Booking::withCode(const QString& code) const
{
    QList<const Element*> found;
    for (const Element& element : elements)
        if (element.code == code)
            found.append(&element);
    return found;
}

const StoredFare* Booking::fare(const QString& number) const
{
    for (const StoredFare& stored : fares)
        if (stored.number == number)
            return &stored;
    return nullptr;
}

StoredFare* Booking::fare(const QString& number)
{
    // Non-const access, so that a booking sharing its fares with a copy detaches first.
    for (StoredFare& stored : fares)
        if (stored.number == number)
            return &stored;
    return nullptr;
}

const Element* Booking::fareElement(const QString& fareNumber, const QString& code) const
{
    for (const Element& element : elements)
        if (element.code == code && element.tsts.contains(fareNumber))
            return &element;
    return nullptr;
}

QString Booking::nameText(int number) const
{
    const qsizetype index = number - 1;
    if (index < 0 || index >= elements.size() || elements.at(index).code != QLatin1String("NM"))
        return QString();
    return elements.at(index).text;
}
