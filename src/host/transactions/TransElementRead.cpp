/*
 * Reads the session's active booking, a JSON object, and copies fields of its elements into the
 * caller's parameter list. The counts and the single readings both go through elements(), which
 * filters by code, so an index below the count finds its element. The Read methods each serve one
 * kind of element, while Execute picks the kind from the list. The booking is asked for at each
 * call and not kept here, so counts and indexes hold only as long as it stays unchanged.
 */
#include "host/transactions/TransElementRead.h"

#include "host/HostSession.h"
#include "host/ScriptUtil.h"

#include <QJsonArray>

#include <stdexcept>

namespace {

QString field(const QJsonObject& element, const char* name)
{
    // A field that is missing or is no string reads as an empty text.
    return element.value(QLatin1String(name)).toString();
}

QString number(const QJsonObject& element)
{
    // The number is stored as a JSON number; a missing one reads as "0".
    return QString::number(element.value(QLatin1String("nr")).toInt());
}

void copy(ParamList& list, const char* key, const QJsonObject& element, const char* name)
{
    list.Add(QString::fromLatin1(key), field(element, name));
}

} // namespace

// Keeps the order of the booking, on which the indexes in element() rest. An empty code matches
// every element, and a booking without elements gives an empty list.
QList<QJsonObject> TransElementRead::elements(const QString& code) const
{
    QList<QJsonObject> found;
    const QJsonArray all = m_session.ActivePNR().value(QLatin1String("elements")).toArray();
    for (const auto& value : all) {
        const QJsonObject element = value.toObject();
        if (code.isEmpty() || element.value(QLatin1String("code")).toString() == code)
            found.append(element);
    }
    return found;
}

qint16 TransElementRead::count(const QString& code) const
{
    // Capped at the largest qint16, since a plain cast of a greater size would not keep its value.
    return static_cast<qint16>(std::min<qsizetype>(elements(code).size(), 32767));
}

QJsonObject TransElementRead::element(const QString& code, const ParamList& list) const
{
    const QList<QJsonObject> found = elements(code);
    bool isNumber = false;
    // The index counts from 0 among the elements of this code only: with NM, RM, NM in the
    // booking, index 1 of NM is the third element. A missing index reads as an empty text, is no
    // number and is refused like one out of range.
    const int index = ScriptUtil::ItemToText(list.Item(QStringLiteral("intKeyIndex"))).toInt(&isNumber);
    if (!isNumber || index < 0 || index >= found.size())
        throw std::out_of_range("the booking has no such " + code.toStdString() + " element");
    return found.at(index);
}

qint16 TransElementRead::SegmentCount() const
{
    return count(QStringLiteral("SEG"));
}
qint16 TransElementRead::FPCount() const
{
    return count(QStringLiteral("FP"));
}
qint16 TransElementRead::RemarkCount() const
{
    return count(QStringLiteral("RM"));
}
qint16 TransElementRead::TKCount() const
{
    return count(QStringLiteral("TK"));
}
qint16 TransElementRead::NameCount() const
{
    return count(QStringLiteral("NM"));
}
qint16 TransElementRead::OPCount() const
{
    return count(QStringLiteral("OP"));
}
qint16 TransElementRead::FSCount() const
{
    return count(QStringLiteral("FS"));
}
qint16 TransElementRead::OSICount() const
{
    return count(QStringLiteral("OS"));
}
qint16 TransElementRead::MCOElementCount() const
{
    return count(QStringLiteral("MCO"));
}

QString TransElementRead::RecordLocator() const
{
    return m_session.ActivePNR().value(QLatin1String("recordLocator")).toString();
}

void TransElementRead::ReadSegment(ParamList& list) const
{
    // The element is looked up before anything is added, so a bad index throws with the list still
    // untouched.
    const QJsonObject segment = element(QStringLiteral("SEG"), list);
    copy(list, "strKeySegment", segment, "text");
    copy(list, "strKeyDepCity", segment, "depCity");
    copy(list, "strKeyArrCity", segment, "arrCity");
}

void TransElementRead::ReadName(ParamList& list) const
{
    const QJsonObject name = element(QStringLiteral("NM"), list);
    copy(list, "strKeyElement", name, "text");
    list.Add(QStringLiteral("strKeyElementNr"), number(name));
}

void TransElementRead::ReadOffice(ParamList& list) const
{
    // The office belongs to the booking as a whole, so no index is needed.
    list.Add(QStringLiteral("strKeyOfficeID"), m_session.ActivePNR().value(QLatin1String("office")).toString());
}

void TransElementRead::ReadRemark(ParamList& list) const
{
    const QJsonObject remark = element(QStringLiteral("RM"), list);
    copy(list, "strKeyText", remark, "text");
    copy(list, "strKeySegAsso", remark, "segAsso");
    list.Add(QStringLiteral("strKeyElementNr"), number(remark));
}

void TransElementRead::ReadTK(ParamList& list) const
{
    const QJsonObject ticketing = element(QStringLiteral("TK"), list);
    list.Add(QStringLiteral("strKeyElementNr"), number(ticketing));
    copy(list, "strKeyAction", ticketing, "action");
    copy(list, "strKeyElement", ticketing, "text");
}

void TransElementRead::ReadOP(ParamList& list) const
{
    copy(list, "strKeyElement", element(QStringLiteral("OP"), list), "text");
}

// The list is input and output at once: it names the kind and the index, receives the fields and
// is also returned. "ALL" needs no index, as it gathers all elements of one code; the other kinds
// throw std::out_of_range when the index finds none.
ParamList TransElementRead::Execute(ParamList& list) const
{
    const QString kind = ScriptUtil::ItemToText(list.Item(QStringLiteral("strKeyPNRElement")));
    if (kind == QLatin1String("ALL")) {
        const QStringList find = ScriptUtil::ItemToArray(list.Item(QStringLiteral("strKeyFind()")));
        // Entry 0 stays empty, so an upper bound of 0 says that nothing was found.
        QStringList result{QString()};
        // The code searched for is entry 1 of the array; entry 0 is passed over. The test for an
        // empty code matters, because elements() would answer it with the whole booking.
        if (find.size() > 1 && !find.at(1).isEmpty())
            for (const QJsonObject& found : elements(find.at(1)))
                result.append(field(found, "code") + QLatin1Char(' ') + field(found, "text"));
        // Added even when nothing was found. Two remarks "A" and "B" give three entries: an empty
        // one, "RM A" and "RM B".
        list.Add(QStringLiteral("strKeyResult()"), result);
    } else if (kind == QLatin1String("FS")) {
        const QJsonObject fare = element(QStringLiteral("FS"), list);
        copy(list, "strKeyNetFare", fare, "netFare");
        copy(list, "strKeySellFare", fare, "sellFare");
        copy(list, "strKeyElement", fare, "text");
        copy(list, "strKeyTourCode", fare, "tourCode");
        copy(list, "strKeyPasAsso", fare, "pasAsso");
        copy(list, "strKeySegAsso", fare, "segAsso");
    } else if (kind == QLatin1String("MCO")) {
        const QJsonObject mco = element(QStringLiteral("MCO"), list);
        list.Add(QStringLiteral("strKeyElementNr"), number(mco));
        copy(list, "strKeyElement", mco, "text");
        copy(list, "strKeyMCOFATicketNbr", mco, "faNumber");
        copy(list, "strKeyAirline", mco, "airline");
        copy(list, "strKeyMCOFMElement", mco, "fm");
        copy(list, "strKeyMCOFPElement", mco, "fp");
    } else if (kind == QLatin1String("OSI")) {
        // The kind is called OSI in the parameters, but the booking's elements carry the code OS.
        const QJsonObject osi = element(QStringLiteral("OS"), list);
        list.Add(QStringLiteral("strKeyElementNr"), number(osi));
        copy(list, "strKeyElement", osi, "text");
        copy(list, "strKeyAirline", osi, "airline");
    } else {
        // A list without "strKeyPNRElement" ends here too, with an empty kind. Names, segments,
        // remarks, TK and OP have their own methods and are no kinds of Execute.
        throw std::invalid_argument("no element reading of the kind " + kind.toStdString());
    }
    return list;
}
