/*
 * Adds, changes and cancels elements of a booking as an agent's entry asks. carryOut cuts the
 * entry at its semicolons and runs the pieces in order on a copy, which replaces the booking only
 * after the last piece has succeeded; a rejection thrown anywhere before that leaves the caller's
 * booking as it was. A piece is tried as a cancellation, then as a change, and is otherwise taken
 * as a new element. New and changed elements share one body parser and the same checks, and the
 * text and association checks are open to other callers too.
 */
#include "ElementEntries.h"

#include "Associations.h"
#include "HostDates.h"
#include "Rejection.h"

#include "link/EntryLimits.h"

#include <QRegularExpression>

namespace ElementEntries {

namespace {

// At most three digits fit toInt with room to spare; "1234/X" matches neither numbered form, so it
// falls through to add and is rejected there.
const QRegularExpression& changeForm()
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,3})/(.*)$"));
    return form;
}

const QRegularExpression& cancelForm()
{
    static const QRegularExpression form(QStringLiteral("^XE([0-9]{1,3})$"));
    return form;
}

bool takesPassengerType(const QString& code)
{
    return code == QLatin1String("FO") || code == QLatin1String("FP") || code == QLatin1String("FV")
           || code == QLatin1String("FM");
}

// Cancelling asks the same question, so what cannot be changed here cannot be cancelled either.
bool isChangeable(const QString& code)
{
    return code != QLatin1String("NM") && code != QLatin1String("SEG") && code != QLatin1String("MCO")
           && code != QLatin1String("FA");
}

// What follows an element's code, in a new element and in a change alike: the
// passenger type where the kind takes one, the text, then "/P" and "/S" once each.
struct ElementBody {
    QString passengerType;
    QString text;
    // Null means not written, which a change must tell apart from a new value; the form wants a
    // digit first, so a written one is not empty.
    std::optional<QString> pasAsso;
    std::optional<QString> segAsso;
};

// The lazy first group leaves the suffixes to the optional groups: for FP, "PAX CASH/P1/S3" gives
// the type PAX, the text CASH, the passengers 1 and the segments 3.
ElementBody parseBody(const QString& code, const QString& body)
{
    static const QRegularExpression form(QStringLiteral("^(.*?)(?:/P([0-9][0-9,+-]*))?(?:/S([0-9][0-9,+-]*))?$"));
    // An association form still standing at the end of the text was written twice or
    // out of order; the host takes none of it as text.
    static const QRegularExpression leftOver(QStringLiteral("/([PS])[0-9][0-9,+-]*$"));
    const QRegularExpressionMatch match = form.match(body);
    ElementBody parsed;
    QString text = match.captured(1);
    if (match.hasCaptured(2))
        parsed.pasAsso = match.captured(2);
    if (match.hasCaptured(3))
        parsed.segAsso = match.captured(3);
    // In "X/S3/P1" the form can take only "/P1", because "/P" must come before "/S"; "X/S3" is
    // left as text and the segment association is reported.
    if (const QRegularExpressionMatch extra = leftOver.match(text); extra.hasMatch())
        reject(extra.captured(1) == QLatin1String("P") ? "CHECK PASSENGER ASSOCIATION" : "CHECK SEGMENT ASSOCIATION");
    // Only these kinds carry a passenger type; a remark may well begin with "PAX ".
    if (takesPassengerType(code)
        && (text.startsWith(QLatin1String("PAX ")) || text.startsWith(QLatin1String("INF ")))) {
        parsed.passengerType = text.left(3);
        text.remove(0, 4);
    }
    parsed.text = text.trimmed();
    return parsed;
}

// An association not written becomes an empty string, which checkAssociations passes over.
void checkBodyAssociations(const Booking& booking, const ElementBody& body)
{
    checkAssociations(booking, body.pasAsso.value_or(QString()), body.segAsso.value_or(QString()));
}

void add(Booking& booking, const QString& piece)
{
    static const QRegularExpression form(QStringLiteral("^(AP|TK|FP|FM|FV|FO|RM|OP|OS|FS)(.*)$"));
    const QRegularExpressionMatch match = form.match(piece);
    if (!match.hasMatch())
        reject("INVALID FORMAT");
    Element element;
    element.code = match.captured(1);
    const ElementBody body = parseBody(element.code, match.captured(2));
    checkText(element.code, body.text);
    checkBodyAssociations(booking, body);
    // The booking here is the working copy, so earlier pieces count: "TKOK;TKOK" fails at its
    // second piece, while cancelling the old TK first makes room for a new one in the same entry.
    if (element.code == QLatin1String("TK") && !booking.withCode(element.code).isEmpty())
        reject("TK ELEMENT EXISTS");
    element.passengerType = body.passengerType;
    element.text = body.text;
    element.pasAsso = body.pasAsso.value_or(QString());
    element.segAsso = body.segAsso.value_or(QString());
    booking.add(std::move(element));
}

// A change replaces the element's text; a passenger type or an association written
// in the change replaces the element's own, one not written stays as it was.
void change(Booking& booking, int number, const QString& newText)
{
    Element* element = booking.byNumber(number);
    if (!element)
        reject("CHECK ELEMENT NUMBER");
    if (!isChangeable(element->code))
        reject("ELEMENT CANNOT BE CHANGED");
    // The change does not repeat the code, so the stored element's code decides how the new text
    // is parsed and checked.
    const ElementBody body = parseBody(element->code, newText.trimmed());
    checkText(element->code, body.text);
    checkBodyAssociations(booking, body);
    // Empty stands for not written, so a change can replace a passenger type but not remove it.
    if (!body.passengerType.isEmpty())
        element->passengerType = body.passengerType;
    element->text = body.text;
    if (body.pasAsso)
        element->pasAsso = *body.pasAsso;
    if (body.segAsso)
        element->segAsso = *body.segAsso;
}

void cancel(Booking& booking, int number)
{
    const Element* element = booking.byNumber(number);
    if (!element)
        reject("CHECK ELEMENT NUMBER");
    if (!isChangeable(element->code))
        reject("ELEMENT CANNOT BE CHANGED");
    // Numbers count from one, the list from zero. The elements behind move up at once, so in
    // "XE3;XE3" the second piece removes what stood fourth.
    booking.elements.removeAt(number - 1);
}

void carryOutPiece(Booking& booking, const QString& piece)
{
    if (const QRegularExpressionMatch match = cancelForm().match(piece); match.hasMatch())
        cancel(booking, match.captured(1).toInt());
    else if (const QRegularExpressionMatch match = changeForm().match(piece); match.hasMatch())
        change(booking, match.captured(1).toInt(), match.captured(2));
    else
        add(booking, piece);
}

} // namespace

void carryOut(Booking& booking, const QString& entry)
{
    // One trailing semicolon leaves an empty last piece, which is dropped. An empty piece in the
    // middle, or an entry that is empty altogether, stays and is rejected by add.
    QStringList pieces = entry.split(QLatin1Char(';'));
    if (pieces.size() > 1 && pieces.last().trimmed().isEmpty())
        pieces.removeLast();
    // The helpers change the booking piece by piece and throw midway, so they must get the copy
    // and not the caller's booking.
    Booking changed = booking;
    for (const QString& piece : pieces)
        carryOutPiece(changed, piece.trimmed());
    booking = std::move(changed);
}

void checkText(const QString& code, const QString& text)
{
    static const QRegularExpression osi(QStringLiteral("^[A-Z0-9]{2} .*\\S"));
    // The action, a date for a time limit, then offices and the queue mark.
    static const QRegularExpression ticketing(QStringLiteral("^(OK|TL|XL)([0-9]{2}[A-Z]{3})?(/[A-Z0-9]{1,9})*$"));
    static const QRegularExpression option(QStringLiteral("^([0-9]{2}[A-Z]{3})/\\S.*$"));
    if (text.isEmpty())
        reject("INVALID FORMAT");
    if (code == QLatin1String("RM") && text.size() > EntryLimits::kRemarkText)
        reject("REMARK TOO LONG");
    if (code == QLatin1String("OS") && !osi.match(text).hasMatch())
        reject("INVALID FORMAT");
    if (code == QLatin1String("TK")) {
        // A date must exist in the calendar, and TL cannot do without one: "OK" passes, while "TL"
        // and "TL31APR" are rejected.
        const QRegularExpressionMatch match = ticketing.match(text);
        const bool dated = match.hasCaptured(2);
        if (!match.hasMatch() || (dated && !isHostDate(match.captured(2)))
            || (!dated && match.captured(1) == QLatin1String("TL")))
            reject("INVALID FORMAT");
    }
    if (code == QLatin1String("OP")) {
        const QRegularExpressionMatch match = option.match(text);
        if (!match.hasMatch() || !isHostDate(match.captured(1)))
            reject("INVALID FORMAT");
    }
}

void checkAssociations(const Booking& booking, const QString& pasAsso, const QString& segAsso)
{
    // One check serves both kinds: with names set, each number must be an NM element, otherwise a
    // segment. An empty association is valid; one that cannot be parsed or points past the last
    // element is rejected.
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

} // namespace ElementEntries
