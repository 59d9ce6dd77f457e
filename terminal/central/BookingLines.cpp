/*
 * Turns the lines of a scenario into changes of a booking, its stored fares and its MCO data.
 * apply() picks a branch by keyword, which checks the words and then changes the booking, mostly
 * by building an element for Booking::add(). The two field functions fill a fare or MCO record
 * line by line, and checkFare() and checkMcoData() test what can be judged once the record is
 * complete. Input refused here ends in std::invalid_argument with a text for the scenario writer,
 * raised through wrong().
 */
#include "BookingLines.h"

#include "Associations.h"
#include "ElementEntries.h"
#include "HostDates.h"
#include "Rejection.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace BookingLines {

namespace {

[[noreturn]] void wrong(const QString& what)
{
    throw std::invalid_argument(what.toStdString());
}

QStringList words(const QString& text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The message is built by the caller before the check runs, even when the check holds. It may
// therefore index only words that an earlier expect() has shown to exist, which is why the
// handlers test the word count first.
void expect(bool holds, const QString& what)
{
    if (!holds)
        wrong(what);
}

bool matches(const char* pattern, const QString& text)
{
    // The search is not anchored, so a pattern that must cover the whole text needs its own ^ and
    // $.
    return QRegularExpression(QString::fromLatin1(pattern)).match(text).hasMatch();
}

void checkAmount(const QString& amount, const QString& what)
{
    // NOFARE is accepted in place of an amount. SEK5000 and SEK50.25 pass, "SEK50." does not,
    // because digits must follow the point.
    expect(matches("^[A-Z]{3}[0-9]+(\\.[0-9]+)?$", amount) || amount == QLatin1String("NOFARE"),
           what + QStringLiteral(" must be a currency code and an amount, like SEK5000: ") + amount);
}

void checkAssociation(const QString& association, const QString& what)
{
    expect(association.isEmpty() || parseAssociation(association).has_value(),
           what + QStringLiteral(" must be numbers like 1-2,4: ") + association);
}

// Rejections of element texts become what the scenario writer must fix.
template <typename Check>
void asWriter(Check check)
{
    try {
        check();
    } catch (const Rejection& rejection) {
        wrong(QStringLiteral("the central system would refuse this: ") + rejection.display);
    }
}

// "air SK 403 Y 16MAR ARN CPH [status]"
void addAir(Booking& booking, const QStringList& w)
{
    expect(w.size() >= 6, QStringLiteral("air needs airline, flight, class, date, from and to"));
    expect(matches("^[A-Z0-9]{2}$", w[0]), QStringLiteral("airline must be two characters: ") + w[0]);
    expect(matches("^[0-9]{1,4}$", w[1]), QStringLiteral("flight must be a number: ") + w[1]);
    expect(matches("^[A-Z]$", w[2]), QStringLiteral("class must be one letter: ") + w[2]);
    expect(isHostDate(w[3]), QStringLiteral("date must be DDMMM, like 16MAR: ") + w[3]);
    expect(matches("^[A-Z]{3}$", w[4]) && matches("^[A-Z]{3}$", w[5]),
           QStringLiteral("from and to must be three-letter city codes"));
    Element segment;
    segment.code = QStringLiteral("SEG");
    segment.airline = w[0];
    segment.flight = w[1];
    segment.bookingClass = w[2];
    segment.date = w[3];
    segment.depCity = w[4];
    segment.arrCity = w[5];
    // All words from the seventh on form the status, so it may hold spaces; without them it is
    // HK1.
    const QString status = w.size() > 6 ? w.mid(6).join(QLatin1Char(' ')) : QStringLiteral("HK1");
    // The two cities run together here: "SK 403 Y 16MAR ARNCPH HK1". The fields keep them apart
    // for the booking copy.
    segment.text = QStringList{w[0], w[1], w[2], w[3], w[4] + w[5], status}.join(QLatin1Char(' '));
    booking.add(segment);
}

// "open SK Y ARN CPH"
void addOpen(Booking& booking, const QStringList& w)
{
    expect(w.size() == 4, QStringLiteral("open needs airline, class, from and to"));
    expect(matches("^[A-Z0-9]{2}$", w[0]), QStringLiteral("airline must be two characters: ") + w[0]);
    expect(matches("^[A-Z]{3}$", w[2]) && matches("^[A-Z]{3}$", w[3]),
           QStringLiteral("from and to must be three-letter city codes"));
    Element segment;
    segment.code = QStringLiteral("SEG");
    segment.airline = w[0];
    segment.bookingClass = w[1];
    segment.depCity = w[2];
    segment.arrCity = w[3];
    // Gives "SK OPEN Y ARNCPH"; Element::isOpen() recognises the segment by the word OPEN, as
    // there is no flag for it.
    segment.text = QStringList{w[0], QStringLiteral("OPEN"), w[1], w[2] + w[3]}.join(QLatin1Char(' '));
    booking.add(segment);
}

// Trailing "KEY=VALUE" words of the given keys.
QHash<QString, QString> takeOptions(QStringList& w, const QStringList& keys)
{
    // Reads from the end and stops at the first word that is not a known option, so a KEY=VALUE
    // further left stays part of the text: "RM A=B TST=1" keeps "RM A=B". When a key is repeated,
    // the leftmost of the trailing ones wins, because it is inserted last.
    QHash<QString, QString> options;
    while (!w.isEmpty()) {
        const qsizetype equals = w.last().indexOf(QLatin1Char('='));
        if (equals <= 0 || !keys.contains(w.last().left(equals)))
            break;
        options.insert(w.last().left(equals), w.last().mid(equals + 1));
        w.removeLast();
    }
    return options;
}

// "mco SK ARN 16MAR [FM=4] [FP=CASH]"
void addMco(Booking& booking, QStringList w)
{
    // The options come off first, so that the count below sees the three fixed words alone. An
    // option value cannot hold a space, since the words are already split.
    const QHash<QString, QString> options = takeOptions(w, {QStringLiteral("FM"), QStringLiteral("FP")});
    expect(w.size() == 3, QStringLiteral("mco needs airline, city and date (then FM= and FP=)"));
    expect(matches("^[A-Z0-9]{2}$", w[0]), QStringLiteral("airline must be two characters: ") + w[0]);
    expect(matches("^[A-Z]{3}$", w[1]), QStringLiteral("city must be a three-letter code: ") + w[1]);
    expect(isHostDate(w[2]), QStringLiteral("date must be DDMMM, like 16MAR: ") + w[2]);
    Element segment;
    segment.code = QStringLiteral("MCO");
    segment.airline = w[0];
    segment.depCity = w[1];
    segment.date = w[2];
    segment.fm = options.value(QStringLiteral("FM"));
    segment.fp = options.value(QStringLiteral("FP"));
    // For SK, ARN and 16MAR this gives "MCO SK HK1 ARN 16MAR PTA"; commission and form of payment
    // stay out of the text and live in fm and fp.
    segment.text =
        QStringList{QStringLiteral("MCO"), w[0], QStringLiteral("HK1"), w[1], w[2], QStringLiteral("PTA")}.join(
            QLatin1Char(' '));
    booking.add(segment);
}

// "fa 1 117-1234567890": the document number of the first MCO segment.
void addDocument(Booking& booking, const QStringList& w)
{
    expect(w.size() == 2, QStringLiteral("fa needs the MCO segment (1 for the first) and the document number"));
    // The list follows the element order, so the number counts MCO segments from the top and is
    // not the element number.
    const QList<const Element*> mcos = booking.withCode(QStringLiteral("MCO"));
    bool isNumber = false;
    const int which = w[0].toInt(&isNumber);
    expect(isNumber && which >= 1 && which <= mcos.size(),
           QStringLiteral("the booking has no MCO segment %1").arg(w[0]));
    expect(matches("^[0-9]{3}-[0-9]{10}$", w[1]),
           QStringLiteral("a document number is three digits, \"-\" and ten digits: ") + w[1]);
    // The id serves as the link because element numbers shift; copying it also avoids using the
    // pointer after add() has changed the list.
    const int mcoId = mcos.at(which - 1)->id;
    for (const Element* fa : booking.withCode(QStringLiteral("FA")))
        expect(fa->mcoId != mcoId, QStringLiteral("MCO segment %1 has its FA element already").arg(which));
    Element document;
    document.code = QStringLiteral("FA");
    document.text = w[1];
    document.mcoId = mcoId;
    booking.add(document);
}

// "element FP CASH [TST=1] [PAX=1-2] [SEG=3] [TYPE=PAX]"
void addElement(Booking& booking, QStringList w)
{
    const QHash<QString, QString> options =
        takeOptions(w, {QStringLiteral("TST"), QStringLiteral("PAX"), QStringLiteral("SEG"), QStringLiteral("TYPE")});
    static const QStringList codes{
        QStringLiteral("AP"), QStringLiteral("TK"), QStringLiteral("FP"), QStringLiteral("FM"), QStringLiteral("FV"),
        QStringLiteral("FO"), QStringLiteral("RM"), QStringLiteral("OP"), QStringLiteral("OS"), QStringLiteral("FS")};
    expect(!w.isEmpty() && codes.contains(w[0]),
           QStringLiteral("element needs one of the codes ") + codes.join(QLatin1Char(' ')));
    Element element;
    element.code = w[0];
    element.text = w.mid(1).join(QLatin1Char(' '));
    element.pasAsso = options.value(QStringLiteral("PAX"));
    element.segAsso = options.value(QStringLiteral("SEG"));
    element.passengerType = options.value(QStringLiteral("TYPE"));
    const QString tsts = options.value(QStringLiteral("TST"));
    // Splitting an empty text would give one empty fare number, and the element would then show a
    // bare "/T".
    element.tsts = tsts.isEmpty() ? QStringList() : tsts.split(QLatin1Char(','));
    expect(element.passengerType.isEmpty() || element.passengerType == QLatin1String("PAX")
               || element.passengerType == QLatin1String("INF"),
           QStringLiteral("TYPE= must be PAX or INF"));
    // An OSI element that another system wrote with its airline alone can stand in a
    // booking, although no entry at the terminal makes one.
    const bool airlineOnlyOSI = element.code == QLatin1String("OS") && matches("^[A-Z0-9]{2}$", element.text);
    // Both checks run before add(), so a refused line leaves the booking as it was. The
    // airline-only OSI element skips the text check but not the associations.
    asWriter([&] {
        if (!airlineOnlyOSI)
            ElementEntries::checkText(element.code, element.text);
        ElementEntries::checkAssociations(booking, element.pasAsso, element.segAsso);
    });
    booking.add(element);
}

// "cancel fa 1": the central side voids the document of the first MCO segment;
// "cancel mco 1": it takes the first MCO segment out, with its document.
void cancelCentrally(Booking& booking, const QStringList& w)
{
    expect(w.size() == 2 && (w[0] == QLatin1String("FA") || w[0] == QLatin1String("MCO")),
           QStringLiteral("cancel needs fa or mco and the MCO segment (1 for the first)"));
    const QList<const Element*> mcos = booking.withCode(QStringLiteral("MCO"));
    bool isNumber = false;
    const int which = w[1].toInt(&isNumber);
    expect(isNumber && which >= 1 && which <= mcos.size(),
           QStringLiteral("the booking has no MCO segment %1").arg(w[1]));
    const int mcoId = mcos.at(which - 1)->id;
    const bool hasDocument = std::any_of(booking.elements.cbegin(), booking.elements.cend(), [&](const Element& e) {
        return e.code == QLatin1String("FA") && e.mcoId == mcoId;
    });
    expect(w[0] == QLatin1String("MCO") || hasDocument,
           QStringLiteral("MCO segment %1 has no FA element to cancel").arg(which));
    if (w[0] == QLatin1String("MCO")) {
        // Taking a segment out renumbers the segments after it; associations keep their
        // numbers, so none may name a segment from this one on.
        const int number = booking.numberOf(mcoId);
        QStringList associations;
        for (const Element& element : booking.elements)
            associations.append(element.segAsso);
        for (const StoredFare& fare : booking.fares)
            associations.append(fare.segAsso);
        for (const StoredMcoData& data : booking.mcoData)
            associations.append(data.segments);
        // With the MCO segment as element 4, "1-3" may stay, while "2-4" or "5" blocks the
        // removal. A text that is empty or cannot be parsed counts as naming no segment.
        for (const QString& association : associations) {
            const QList<int> segments = parseAssociation(association).value_or(QList<int>());
            expect(std::none_of(segments.cbegin(), segments.cend(), [&](int segment) { return segment >= number; }),
                   QStringLiteral(
                       "MCO segment %1 cannot be taken out while an association names segment %2 or a later one")
                       .arg(which)
                       .arg(number));
        }
    }
    // Runs after all checks, so a refused cancel changes nothing. Both forms remove the FA element
    // linked to the segment; the MCO form also removes the segment itself.
    booking.elements.removeIf([&](const Element& e) {
        return (e.code == QLatin1String("FA") && e.mcoId == mcoId) || (w[0] == QLatin1String("MCO") && e.id == mcoId);
    });
}

} // namespace

// Accepts the booking keywords and cancel on top; isBookingKeyword() alone refuses cancel,
// although apply() carries it out for whoever passes it.
bool isCentralKeyword(const QString& keyword)
{
    return keyword == QLatin1String("cancel") || isBookingKeyword(keyword);
}

bool isBookingKeyword(const QString& keyword)
{
    static const QStringList keywords{QStringLiteral("locator"), QStringLiteral("responsible"), QStringLiteral("name"),
                                      QStringLiteral("air"),     QStringLiteral("open"),        QStringLiteral("mco"),
                                      QStringLiteral("fa"),      QStringLiteral("element")};
    return keywords.contains(keyword);
}

// Keywords are compared in lower case and the code patterns for the rest take upper case, so the
// caller has to pass both in these forms. Elements are added in line order within their group,
// which decides the numbers later lines refer to.
void apply(Booking& booking, const QString& keyword, const QString& rest)
{
    const QStringList w = words(rest);
    if (keyword == QLatin1String("locator")) {
        expect(matches("^[A-Z0-9]{6}$", rest), QStringLiteral("a record locator is six letters or digits: ") + rest);
        booking.recordLocator = rest;
    } else if (keyword == QLatin1String("responsible")) {
        expect(matches("^[A-Z0-9]{1,9}$", rest),
               QStringLiteral("an office ID is up to nine letters or digits: ") + rest);
        booking.responsibleOffice = rest;
    } else if (keyword == QLatin1String("name")) {
        // The start alone is checked: after one capital letter behind the slash anything may
        // follow, such as a title or further names.
        expect(matches("^[A-Z]+/[A-Z]", rest), QStringLiteral("a name is written SURNAME/FIRST NAME: ") + rest);
        Element name;
        name.code = QStringLiteral("NM");
        name.text = rest;
        // A name added after segments still goes in front of them and raises their numbers by one;
        // associations written before do not follow.
        booking.add(name);
    } else if (keyword == QLatin1String("air")) {
        addAir(booking, w);
    } else if (keyword == QLatin1String("open")) {
        addOpen(booking, w);
    } else if (keyword == QLatin1String("mco")) {
        addMco(booking, w);
    } else if (keyword == QLatin1String("fa")) {
        addDocument(booking, w);
    } else if (keyword == QLatin1String("element")) {
        addElement(booking, w);
    } else if (keyword == QLatin1String("cancel")) {
        cancelCentrally(booking, w);
    } else {
        wrong(QStringLiteral("unknown booking line: ") + keyword);
    }
}

// Fields may come in any order; a repeated key replaces the earlier value, except tax, which
// appends. Required fields are left to checkFare(), as a single line cannot tell what is still to
// come.
void applyFareField(StoredFare& fare, const QString& key, const QString& value)
{
    if (key == QLatin1String("pax")) {
        checkAssociation(value, QStringLiteral("pax"));
        fare.pasAsso = value;
    } else if (key == QLatin1String("seg")) {
        checkAssociation(value, QStringLiteral("seg"));
        fare.segAsso = value;
    } else if (key == QLatin1String("infant")) {
        expect(value.isEmpty(), QStringLiteral("infant takes no value"));
        fare.infant = true;
    } else if (key == QLatin1String("reissue")) {
        expect(value.isEmpty(), QStringLiteral("reissue takes no value"));
        fare.reissue = true;
    } else if (key == QLatin1String("fare")) {
        checkAmount(value, QStringLiteral("fare"));
        fare.fare = value;
    } else if (key == QLatin1String("equiv")) {
        checkAmount(value, QStringLiteral("equiv"));
        fare.equivFare = value;
    } else if (key == QLatin1String("total")) {
        checkAmount(value, QStringLiteral("total"));
        fare.total = value;
    } else if (key == QLatin1String("tax")) {
        // Tax codes are two characters (YQ, SE) or longer (XSGO); a code begins with a
        // letter, so it never runs into the amount.
        expect(matches("^[A-Z]{3}[0-9]+(\\.[0-9]+)?[A-Z][A-Z0-9]{1,7}$", value),
               QStringLiteral("a tax is currency, amount and tax code, like SEK200YQ or SEK250XSGO: ") + value);
        fare.taxes.append(value);
    } else if (key == QLatin1String("nva")) {
        expect(isHostDate(value), QStringLiteral("nva must be DDMMM, like 16MAR: ") + value);
        fare.notValidAfter = value;
    } else if (key == QLatin1String("fi")) {
        // Taken as written, without a check of its form, like xf, fc, si, listfop and basis below.
        fare.fareIndicator = value;
    } else if (key == QLatin1String("xf")) {
        fare.xf = value;
    } else if (key == QLatin1String("fc")) {
        fare.fareCalc = value;
    } else if (key == QLatin1String("si")) {
        fare.salesIndicator = value;
    } else if (key == QLatin1String("listfop")) {
        // Sets the optional even when the value is empty, which is not the same as leaving the
        // line out: without it the FP element's text is shown.
        fare.listFop = value;
    } else if (key == QLatin1String("basis")) {
        fare.fareBasis = value;
    } else {
        wrong(QStringLiteral("unknown tst line: ") + key);
    }
}

void applyMcoDataField(StoredMcoData& data, const QString& key, const QString& value)
{
    if (key == QLatin1String("pax")) {
        bool isNumber = false;
        // Text that is not a number gives 0 with a false flag, and a number below 1 is refused
        // too.
        data.passenger = value.toInt(&isNumber);
        expect(isNumber && data.passenger >= 1, QStringLiteral("pax must be one name element number: ") + value);
    } else if (key == QLatin1String("amount")) {
        expect(matches("^[A-Z]{3}[0-9]+(\\.[0-9]+)?$", value),
               QStringLiteral("amount must be a currency code and an amount, like SEK5300.00: ") + value);
        data.currency = value.left(3);
        data.amount = value.mid(3);
    } else if (key == QLatin1String("fee")) {
        bool isNumber = false;
        // The C locale fixes "." as decimal point whatever the machine's settings; the value is
        // kept as text, so its digits stay as written.
        QLocale::c().toDouble(value, &isNumber);
        expect(isNumber, QStringLiteral("fee must be an amount with \".\" as decimal point: ") + value);
        data.fee = value;
    } else if (key == QLatin1String("r")) {
        data.r = value;
    } else if (key == QLatin1String("seg")) {
        // Stored unchecked, so cancelCentrally() has to cope with a text that is no association.
        data.segments = value;
    } else if (key == QLatin1String("fop")) {
        data.fop = value;
    } else {
        wrong(QStringLiteral("unknown tsm line: ") + key);
    }
}

// Meant for a fare whose lines have all been applied: an earlier call would refuse it for a field
// still to come.
void checkFare(const Booking& booking, const StoredFare& fare)
{
    expect(!fare.fare.isEmpty(), QStringLiteral("tst %1 needs a fare line").arg(fare.number));
    expect(!fare.pasAsso.isEmpty(), QStringLiteral("tst %1 needs a pax line").arg(fare.number));
    asWriter([&] { ElementEntries::checkAssociations(booking, fare.pasAsso, fare.segAsso); });
}

void checkMcoData(const Booking& booking, const StoredMcoData& data)
{
    // Without a pax line the passenger is still 0, for which nameText() returns an empty text,
    // just as it does for a number that names a segment.
    expect(!booking.nameText(data.passenger).isEmpty(),
           QStringLiteral("tsm %1 needs a pax line naming a name element").arg(data.number));
}

} // namespace BookingLines
