/*
 * Works out which passengers a TST covers and which FS element gives its fares. ReadNameInfo
 * matches the name elements with the TST's names text and collects the numbers of the matching
 * ones, separated by commas. ReadFareInfo compares those numbers and the TST's segments with each
 * FS element and leaves the fares and tour code of the first that belongs in the totals.
 * ReadNameInfo has to run first for the same TST, or the comparison has no passengers. Infant TSTs
 * use strINFPasAsso, the others strPasAsso.
 */
#include "pnr/NameFareInfo.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "host/ScriptUtil.h"
#include "host/transactions/TransElementRead.h"
#include "link/TransactionKeys.h"
#include "records/MCOInfo.h"
#include "records/TSTGeneral.h"
#include "records/TSTInfo.h"
#include "records/TSTTotals.h"

#include <QRegularExpression>

namespace {

// Left open because in a name element the infant's name follows at once. The names text of an
// infant TST has the closed form (INF), which listedInfants takes off.
const QString kInfantMark = QStringLiteral("(INF");

struct NameElement {
    QString text;
    QString number;
};

QList<NameElement> nameElements(RunContext& run)
{
    const TransElementRead reader(*run.hostSession);
    QList<NameElement> names;
    for (qint16 i = 0, count = reader.NameCount(); i < count; ++i) {
        ParamList list;
        list.Add(TransactionKeys::intKeyIndex, i);
        reader.ReadName(list);
        names.append({ScriptUtil::ItemToText(list.Item(TransactionKeys::strKeyElement)),
                      ScriptUtil::ItemToText(list.Item(TransactionKeys::strKeyElementNr))});
    }
    return names;
}

// The names a TST's names text lists, each without its number: "1.SMITH/JOHN MR
// 2.SMITH/ANNA MRS" lists SMITH/JOHN MR and SMITH/ANNA MRS.
QStringList listedNames(const QString& names)
{
    // Digits count as numbering only at the start or after blanks, and only with a dot behind
    // them, so other digits do not split a name. A text without numbering comes back as one name.
    static const QRegularExpression numbering(QStringLiteral("(?:^|\\s+)\\d+\\."));
    QStringList listed;
    for (const QString& piece : names.split(numbering, Qt::SkipEmptyParts))
        if (const QString name = piece.trimmed(); !name.isEmpty())
            listed.append(name);
    return listed;
}

// The infant a name element carries behind its adult: SMITH/ANNA MRS(INFSMITH/BABY MISS)
// carries SMITH/BABY MISS.
QString infantOf(const QString& element)
{
    // The element must contain the mark: without it indexOf gives -1 and the text would be cut
    // from position 3. countInfants passes only elements that have it.
    QString infant = element.mid(element.indexOf(kInfantMark) + kInfantMark.size());
    // If the closing bracket is missing, the name runs to the end of the element.
    const qsizetype close = infant.indexOf(QLatin1Char(')'));
    if (close >= 0)
        infant.truncate(close);
    return infant.trimmed();
}

// The infant TST names its infants followed by "(INF)".
QStringList listedInfants(const QString& names)
{
    QStringList infants;
    for (QString name : listedNames(names)) {
        // SMITH/BABY MISS(INF) becomes SMITH/BABY MISS, the form infantOf gives, so the two can be
        // compared as equal texts.
        name.remove(QStringLiteral("(INF)"));
        infants.append(name.trimmed());
    }
    return infants;
}

// Puts the comma before each number, the first included: 2 and 3 added to an empty text give
// ",2,3", and dropLeadingComma later makes it "2,3".
void append(QString& association, const QString& number)
{
    association += QLatin1Char(',') + number;
}

void dropLeadingComma(QString& association)
{
    if (association.startsWith(QLatin1Char(',')))
        association.remove(0, 1);
}

void countInfants(RunContext& run, TSTInfo& tst, const QList<NameElement>& names)
{
    // Works in two steps: first the elements that carry an infant, then those whose infant the TST
    // lists. If elements 2 and 3 carry infants and only the one of 3 is listed, one name is
    // counted and 3 is added. The number is that of the adult's element, since the infant has none
    // of its own here.
    QList<NameElement> withInfant;
    for (const NameElement& name : names)
        if (name.text.contains(kInfantMark))
            withInfant.append(name);
    const QStringList listed = listedInfants(tst.strNames);
    QList<NameElement> named;
    for (const NameElement& name : withInfant)
        if (listed.contains(infantOf(name.text)))
            named.append(name);
    // A names text that writes the infants otherwise than the name elements cannot
    // tell them apart; then every infant counts.
    for (const NameElement& name : named.isEmpty() ? withInfant : named) {
        ++tst.intNoNames;
        append(run.mcoInfo->strINFPasAsso, name.number);
    }
}

void countAdults(RunContext& run, TSTInfo& tst, const QList<NameElement>& names)
{
    const QStringList listed = listedNames(tst.strNames);
    for (const NameElement& name : names) {
        QString adult = name.text;
        // Cuts off whatever stands in brackets behind the name: SMITH/ANNA MRS(INFSMITH/BABY MISS)
        // is compared as SMITH/ANNA MRS. The whole name must then be equal to a listed one; part
        // of it is not enough.
        const qsizetype bracket = adult.indexOf(QLatin1Char('('));
        if (bracket >= 0)
            adult = adult.left(bracket).trimmed();
        if (!listed.contains(adult))
            continue;
        // The number goes into the run's list and into the TST's own; belongsTo is later given the
        // TST's own.
        append(run.mcoInfo->strPasAsso, name.number);
        append(tst.strPasAsso, name.number);
        ++tst.intNoNames;
    }
}

struct FareElement {
    QString net, sell, text, tour, pasAsso, segAsso;
};

FareElement fareElement(const TransElementRead& reader, qint16 index)
{
    ParamList list;
    list.Add(TransactionKeys::intKeyIndex, index);
    list.Add(TransactionKeys::strKeyPNRElement, QStringLiteral("FS"));
    const ParamList result = reader.Execute(list);
    const auto item = [&](const QString& key) { return ScriptUtil::ItemToText(result.Item(key)); };
    return {item(TransactionKeys::strKeyNetFare), item(TransactionKeys::strKeySellFare),
            item(TransactionKeys::strKeyElement), item(TransactionKeys::strKeyTourCode),
            item(TransactionKeys::strKeyPasAsso), item(TransactionKeys::strKeySegAsso)};
}

// The association rules of the fare element, as the back office has always applied
// them (a passenger association is looked at by its first and last character only).
bool belongsTo(const FareElement& fs, const TSTInfo& tst, const QString& passengers, const QString& tstSegments)
{
    // An infant TST takes only fare elements with INF in their text, and any other TST only those
    // without it. This comes first, so no association can override it.
    if (fs.text.contains(QLatin1String("INF")) != tst.blnInf)
        return false;
    // A fare element tied to no passenger and no segment applies to every TST of the same kind.
    if (fs.pasAsso.isEmpty() && fs.segAsso.isEmpty())
        return true;
    // With passengers on both sides, one end of the element's association is enough: 1-3 fits
    // passengers 2,3 by its last character. Segments can then still rule it out, but only if both
    // sides have them.
    if (!passengers.isEmpty() && !fs.pasAsso.isEmpty()) {
        if (!passengers.contains(fs.pasAsso.front()) && !passengers.contains(fs.pasAsso.back()))
            return false;
        return fs.segAsso.isEmpty() || tstSegments.isEmpty() || tstSegments.contains(fs.segAsso);
    }
    // Reached when one side names no passengers, so the segments alone decide and both sides must
    // have them. The element's text must occur in one piece: 2,3 is found in 2,3,4, but 2,4 is
    // not.
    return !tstSegments.isEmpty() && !fs.segAsso.isEmpty() && tstSegments.contains(fs.segAsso);
}

} // namespace

void ReadNameInfo(RunContext& run, TSTInfo& tst)
{
    directTrap(*run.scriptUI, Err::NameInfo, [&] {
        // The counting functions only add to this number, so it has to start at 0.
        tst.intNoNames = 0;
        const QList<NameElement> names = nameElements(run);
        if (tst.blnInf)
            countInfants(run, tst, names);
        else
            countAdults(run, tst, names);
        // Only a comma at the very front goes. A list that was 1,2 before this call and gained
        // ",3" has none there and stays 1,2,3.
        dropLeadingComma(run.mcoInfo->strPasAsso);
        dropLeadingComma(run.mcoInfo->strINFPasAsso);
        dropLeadingComma(tst.strPasAsso);
    });
}

void ReadFareInfo(RunContext& run, const TSTInfo& tst)
{
    directTrap(*run.scriptUI, Err::FareInfo, [&] {
        const TransElementRead reader(*run.hostSession);
        TSTTotals& totals = *run.tstTotals;
        const QString& currency = run.mcoInfo->strCurrency;
        // Has to be the list ReadNameInfo filled for this kind of TST; the other one may be empty
        // or belong to other passengers.
        const QString& passengers = tst.blnInf ? run.mcoInfo->strINFPasAsso : tst.strPasAsso;
        for (qint16 i = 0, count = reader.FSCount(); i < count; ++i) {
            const FareElement fs = fareElement(reader, i);
            // The selling fare is taken only together with a net fare; an element without a net
            // fare sets neither. The currency goes directly in front: NOK and 1200 give NOK1200.
            if (!fs.net.isEmpty()) {
                totals.strNetFare = currency + fs.net;
                if (!fs.sell.isEmpty())
                    totals.strSellingFare = currency + fs.sell;
            }
            if (!fs.tour.isEmpty())
                totals.strTourCode = fs.tour;
            // The totals are filled before this test, so returning here leaves the values of the
            // element that belongs; later elements are not read.
            if (belongsTo(fs, tst, passengers, run.tstGeneral->strSegAsso))
                return;
            // Clears what an element that does not belong has written, so the next one cannot
            // inherit its fares or tour code. If none belongs, the totals end up empty; with no FS
            // element at all they are not touched.
            totals.strNetFare.clear();
            totals.strSellingFare.clear();
            totals.strTourCode.clear();
        }
    });
}
