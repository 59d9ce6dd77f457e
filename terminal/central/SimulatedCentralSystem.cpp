/*
 * Answers a terminal's entries as the scenario's central system would. answer() first decides
 * whether the connection breaks or the scenario rejects the entry, and otherwise passes it to
 * carryOut(), which picks the handler. The handlers share two bookings: the working copy that
 * entries change, and the stored one. ET and BT copy the working booking to the stored one; IR
 * writes the planned central changes into the stored one and replaces the working copy with it. A
 * Rejection thrown on the way becomes the answer's display, while notes and transmissions pile up
 * beside it.
 */
#include "SimulatedCentralSystem.h"

#include "BookingDisplay.h"
#include "BookingLines.h"
#include "ElementEntries.h"
#include "FareDisplays.h"
#include "FareUpdate.h"
#include "Rejection.h"

#include "link/EntryLimits.h"
#include "link/WaitInterval.h"

#include <stdexcept>

namespace {

// Builds an expression that must cover the whole entry. "TQT/T?" matches TQT/T1 but not TQT/T12,
// and "IR" matches nothing longer than IR. Characters other than * and ? are escaped, so a dot or
// plus in a pattern stands for itself.
QRegularExpression wildcard(const QString& pattern)
{
    QString expression;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*'))
            expression += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QStringLiteral("\\A(?:") + expression + QStringLiteral(")\\z"));
}

// True for an empty entry too; carryOut() rejects that one as a wrong format. Unlike a scenario
// line, an entry may not hold a tab.
bool isPrintableAscii(const QString& entry)
{
    return std::all_of(entry.begin(), entry.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() <= 0x7e; });
}

QString labelled(const QString& label, const QString& value)
{
    // Values line up in the ninth column; without a value the label gets no trailing blanks.
    return value.isEmpty() ? label : label.leftJustified(8) + value;
}

// The booking with its stored fares, stored MCO data and queues, for the dump.
QString bookingDump(const Booking& booking, const QString& office)
{
    QStringList parts{bookingDisplay(booking, office)};
    for (const StoredFare& fare : booking.fares)
        parts.append(fareDisplay(booking, fare));
    for (const StoredMcoData& data : booking.mcoData)
        parts.append(mcoDataDisplay(booking, data));
    for (const QString& queue : booking.queues)
        parts.append(QStringLiteral("ON QUEUE ") + queue);
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace

SimulatedCentralSystem::SimulatedCentralSystem(Scenario scenario) : m_scenario(std::move(scenario))
{
    if (m_scenario.booking) {
        m_working = m_scenario.booking;
        // A booking without a record locator has not been stored yet, so IR and queue placement
        // are rejected until ET or BT stores it.
        if (!m_working->recordLocator.isEmpty())
            m_stored = m_working;
    }
    // Compiled once here. Patterns, spent marks and scenario rules share one index, so the three
    // lists must stay the same length and order.
    for (const RejectRule& rule : m_scenario.rejections)
        m_rejectionPatterns.append(wildcard(rule.pattern));
    m_spentRejections.fill(false, m_scenario.rejections.size());
    if (m_scenario.dropAt)
        m_dropPattern = wildcard(m_scenario.dropAt->pattern);
}

HostAnswer SimulatedCentralSystem::answer(const QString& entry)
{
    HostAnswer answer;
    answer.delayMs = m_scenario.delayMs;
    // Counts each entry that arrives, also one that is dropped or rejected; drop-after and
    // reject-entry go by this count.
    ++m_entries;
    // The order of the conditions matters: m_dropMatches goes up only when the pattern matches.
    // With "drop-at 2 IR" the first IR makes it 1, the second makes it 2 and breaks the
    // connection, and a third passes because 3 is not 2.
    const bool dropHere = m_scenario.dropAt && m_dropPattern.match(entry.trimmed().toUpper()).hasMatch()
                          && ++m_dropMatches == m_scenario.dropAt->occurrence;
    // "drop-after 0" breaks at count 1, the very first entry. A dropped entry is not carried out,
    // so the bookings stay as they were.
    if (dropHere || (m_scenario.dropAfterEntry && m_entries == *m_scenario.dropAfterEntry + 1)) {
        answer.dropConnection = true;
        return answer;
    }
    // The first test that applies decides the answer. The scenario's reject rules come last, so an
    // entry refused earlier does not use up a "once" rule.
    if (entry.size() > EntryLimits::kEntry) {
        answer.display = QStringLiteral("ENTRY TOO LONG");
    } else if (!isPrintableAscii(entry)) {
        answer.display = QStringLiteral("INVALID CHARACTER");
    } else if (m_scenario.rejectedEntry && m_entries == m_scenario.rejectedEntry->entry) {
        answer.display = m_scenario.rejectedEntry->display;
    } else if (const std::optional<QString> rejected = scenarioRejection(entry.trimmed().toUpper())) {
        answer.display = *rejected;
    } else {
        try {
            answer.display = carryOut(entry.trimmed().toUpper());
            // Reached only when carryOut() returns; a Rejection jumps past it.
            answer.carriedOut = true;
        } catch (const Rejection& rejection) {
            answer.display = rejection.display;
        }
    }
    // Hands over the notes gathered during this entry and leaves the list empty, so that none is
    // told twice.
    answer.notes = std::exchange(m_notes, {});
    return answer;
}

std::optional<QString> SimulatedCentralSystem::scenarioRejection(const QString& entry)
{
    // The first rule that matches and is not spent gives the display. With "once IR" above "always
    // IR", the first IR gets the first display and later ones the second. A spent rule is skipped,
    // not removed, which keeps the shared index intact.
    for (qsizetype i = 0; i < m_scenario.rejections.size(); ++i) {
        const RejectRule& rule = m_scenario.rejections.at(i);
        if (m_spentRejections.at(i) || !m_rejectionPatterns.at(i).match(entry).hasMatch())
            continue;
        m_spentRejections[i] = !rule.everyTime;
        return rule.display;
    }
    return std::nullopt;
}

Booking& SimulatedCentralSystem::working()
{
    // reject() does not return, so the dereference below has a booking. Handlers also call this
    // just for that check.
    if (!m_working)
        reject("NO ACTIVE PNR");
    return *m_working;
}

// Expects the entry trimmed and in capitals, as answer() passes it. Full matches and prefixes are
// tested first, and what none of them claims is taken as an element entry.
QString SimulatedCentralSystem::carryOut(const QString& entry)
{
    // Stands before the handlers that need a booking: PV is answered without one.
    if (entry == QLatin1String("PV"))
        return officeDisplay();
    if (entry.isEmpty())
        reject("INVALID FORMAT");
    if (entry == QLatin1String("RT"))
        return bookingDisplay(working(), officeId());
    if (entry == QLatin1String("IR"))
        return retrieve();
    if (entry == QLatin1String("ET"))
        return endTransaction();
    if (entry.startsWith(QLatin1String("TQT")))
        return fareDisplayEntry(entry);
    if (entry.startsWith(QLatin1String("TQM")))
        return mcoDataEntry(entry);
    // updateFare() has finished before fareDisplay() starts, so the display shows the fare as
    // restated.
    if (entry.startsWith(QLatin1String("TTU/")))
        return fareDisplay(working(), updateFare(working(), entry));
    if (entry.startsWith(QLatin1String("PRT/")) && entry.size() > 4) {
        // Called for its rejection alone: printing needs an active booking.
        working();
        m_transmissions.append(QStringLiteral("PRINT ") + entry.mid(4));
        return QStringLiteral("PRINT REQUEST ACCEPTED");
    }
    if (entry.startsWith(QLatin1String("BT")))
        return transmitToBackOffice(entry);
    if (entry.startsWith(QLatin1String("QE/")))
        return placeOnQueue(entry);
    if (entry.startsWith(QLatin1String("FA")))
        return issueDocument(entry);
    ElementEntries::carryOut(working(), entry);
    return bookingDisplay(working(), officeId());
}

QString SimulatedCentralSystem::officeDisplay() const
{
    return labelled(QStringLiteral("OFFICE"), officeId()) + QLatin1Char('\n')
           + labelled(QStringLiteral("AGENT"), QStringLiteral("AA"));
}

QString SimulatedCentralSystem::retrieve()
{
    // An active booking is required even though it is about to be replaced; after a BT without R,
    // IR is rejected although a stored booking remains.
    working();
    if (!m_stored)
        reject("NO RECORD LOCATOR");
    // Counted after both checks, so a rejected IR does not bring the planned changes nearer.
    ++m_retrievals;
    for (const CentralChange& change : m_scenario.centralChanges) {
        if (change.atRetrieval != m_retrievals)
            continue;
        try {
            // Written into the stored booking, so the change outlasts this retrieval; the working
            // copy receives it below.
            BookingLines::apply(*m_stored, change.line.section(QLatin1Char(' '), 0, 0).toLower(),
                                change.line.section(QLatin1Char(' '), 1).trimmed());
            m_notes.append(
                QStringLiteral("the central side carried out at IR %1: %2").arg(m_retrievals).arg(change.line));
        } catch (const std::invalid_argument&) {
            // The booking was changed at the terminal so that the change no longer fits.
        }
    }
    // Whatever was entered since the last ET and not stored is lost here.
    m_working = m_stored;
    notePlannedDocuments();
    return bookingDisplay(*m_working, officeId());
}

// A document the central side issues at a later IR can be issued first at the terminal;
// the person there needs to know how long is left. The script retrieves once at each of
// its wait's checks.
void SimulatedCentralSystem::notePlannedDocuments()
{
    for (const CentralChange& change : m_scenario.centralChanges) {
        // Only changes still to come, of three words beginning with FA, are announced; the third
        // word is the document number.
        const QStringList words = change.line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (change.atRetrieval <= m_retrievals || words.size() != 3 || words.first() != QLatin1String("FA"))
            continue;
        // The change is tried on a copy to learn which MCO segment it would complete; the stored
        // booking must not have the document yet.
        Booking issued = *m_stored;
        try {
            BookingLines::apply(issued, QStringLiteral("fa"), words.mid(1).join(QLatin1Char(' ')));
        } catch (const std::invalid_argument&) {
            continue; // issued already, or its MCO segment is gone
        }
        int segment = 0;
        for (const Element* document : issued.withCode(QStringLiteral("FA")))
            if (document->text == words.at(2))
                segment = issued.numberOf(document->mcoId);
        // One check is one retrieval: a change at IR 5 seen at IR 2 is three wait intervals away.
        // The product is divided by 1000 to give whole seconds.
        const int checksLeft = change.atRetrieval - m_retrievals;
        m_notes.append(QStringLiteral("the central side issues document %1 itself at IR %2, about %3 s from now "
                                      "(the script retrieves every %4 s while it waits); to issue it yourself "
                                      "first, type FA%1/S%5")
                           .arg(words.at(2))
                           .arg(change.atRetrieval)
                           .arg(checksLeft * kMCOWaitIntervalMs / 1000)
                           .arg(kMCOWaitIntervalMs / 1000)
                           .arg(segment));
    }
}

QString SimulatedCentralSystem::endTransaction()
{
    Booking& booking = working();
    // Given once, at the first storing; later ETs keep the locator. The number is padded to four
    // digits, so 7 gives TR0007. It is set before the copy below so that both bookings carry it.
    if (booking.recordLocator.isEmpty())
        booking.recordLocator = QStringLiteral("TR%1").arg(++m_lastLocator, 4, 10, QLatin1Char('0'));
    m_stored = booking;
    return bookingDisplay(booking, officeId());
}

QString SimulatedCentralSystem::transmitToBackOffice(const QString& entry)
{
    // For "BTR/P1/S2" the groups are "R", "/P1/S2", "1" and "2"; the second goes into the
    // transmission as typed.
    static const QRegularExpression form(QStringLiteral("^BT(R?)((?:/P([0-9,-]+))?(?:/S([0-9,+-]+))?)$"));
    const QRegularExpressionMatch match = form.match(entry);
    if (!match.hasMatch())
        reject("INVALID FORMAT");
    // Checked before endTransaction(), so a wrong association leaves the booking unstored and
    // nothing sent.
    ElementEntries::checkAssociations(working(), match.captured(3), match.captured(4));
    QString display = endTransaction();
    m_transmissions.append(QStringLiteral("BT ") + m_stored->recordLocator + match.captured(2));
    // With R the booking stays active and its display is the answer; without R the working copy is
    // closed while the stored one stays.
    if (!match.captured(1).isEmpty())
        return display;
    m_working.reset();
    return QStringLiteral("BT SENT - END OF TRANSACTION ") + m_stored->recordLocator;
}

QString SimulatedCentralSystem::placeOnQueue(const QString& entry)
{
    // The queue part is taken loosely here and checked by the second expression, which gives a bad
    // queue its own rejection. "QE/ABC1/8C1" becomes the placement "ABC1 8C1".
    static const QRegularExpression form(QStringLiteral("^QE/([A-Z0-9]{1,9})/(.*)$"));
    static const QRegularExpression queue(QStringLiteral("^[0-9]{1,3}(C[0-9]{1,3})?$"));
    const QRegularExpressionMatch match = form.match(entry);
    if (!match.hasMatch())
        reject("INVALID FORMAT");
    if (!queue.match(match.captured(2)).hasMatch())
        reject("INVALID QUEUE");
    working();
    if (!m_stored)
        reject("NO RECORD LOCATOR");
    const QString placement = match.captured(1) + QLatin1Char(' ') + match.captured(2);
    // Answered as an ordinary display, not as a rejection, and nothing is added or sent a second
    // time.
    if (m_stored->queues.contains(placement))
        return QStringLiteral("PNR ALREADY ON QUEUE ") + placement;
    // Both copies need the placement: the next IR would drop it from the working copy, or the next
    // ET from the stored one.
    m_stored->queues.append(placement);
    m_working->queues.append(placement);
    m_transmissions.append(QStringLiteral("QE ") + m_stored->recordLocator + QLatin1Char(' ') + placement);
    return QStringLiteral("QUEUE PLACEMENT DONE ") + placement;
}

QString SimulatedCentralSystem::issueDocument(const QString& entry)
{
    static const QRegularExpression form(QStringLiteral("^FA([0-9]{3}-[0-9]{10})(?:/S([0-9]{1,3}))?$"));
    const QRegularExpressionMatch match = form.match(entry);
    if (!match.hasMatch())
        reject("INVALID FORMAT");
    Booking& booking = working();
    // An MCO segment counts as complete once some FA element refers to its id.
    const auto complete = [&](const Element& mco) {
        for (const Element* fa : booking.withCode(QStringLiteral("FA")))
            if (fa->mcoId == mco.id)
                return true;
        return false;
    };
    const Element* target = nullptr;
    // With /S the named element must be an MCO without a document; otherwise target stays null and
    // the entry is rejected. Without /S the first MCO still lacking one is taken.
    if (match.hasCaptured(2)) {
        const Element* named = booking.byNumber(match.captured(2).toInt());
        if (named && named->code == QLatin1String("MCO") && !complete(*named))
            target = named;
    } else {
        for (const Element* mco : booking.withCode(QStringLiteral("MCO")))
            if (!target && !complete(*mco))
                target = mco;
    }
    if (!target)
        reject("CHECK SEGMENT ASSOCIATION");
    Element document;
    document.code = QStringLiteral("FA");
    document.text = match.captured(1);
    // Linked by id, which is also how the stored booking is searched below. An MCO entered since
    // the last ET is not found there, and its document reaches the stored booking with the next
    // ET.
    document.mcoId = target->id;
    // Issuing writes centrally: the stored booking has the document at once too.
    if (m_stored && m_stored->byId(document.mcoId))
        m_stored->add(document);
    booking.add(document);
    return bookingDisplay(booking, officeId());
}

QString SimulatedCentralSystem::fareDisplayEntry(const QString& entry)
{
    const Booking& booking = working();
    if (entry == QLatin1String("TQTP")) {
        QString list;
        try {
            // The panel shows the answer to a plain TQT under its heading. A rejection becomes
            // text inside the panel, so TQTP is carried out even when there is no fare.
            list = fareDisplayEntry(QStringLiteral("TQT"));
        } catch (const Rejection& rejection) {
            list = rejection.display;
        }
        return QStringLiteral("TST PANEL\n") + list;
    }
    if (entry == QLatin1String("TQT")) {
        if (booking.fares.isEmpty())
            reject("NO TST RECORD EXISTS");
        // One fare is shown directly unless the scenario asks for the list; several give the list.
        return booking.fares.size() == 1 && !m_scenario.listSingleFare ? fareDisplay(booking, booking.fares.first())
                                                                       : fareList(booking);
    }
    if (!entry.startsWith(QLatin1String("TQT/T")))
        reject("INVALID FORMAT");
    const StoredFare* fare = booking.fare(entry.mid(5));
    if (!fare)
        reject("CHECK TST NUMBER");
    return fareDisplay(booking, *fare);
}

QString SimulatedCentralSystem::mcoDataEntry(const QString& entry)
{
    const Booking& booking = working();
    if (entry == QLatin1String("TQM")) {
        // Tested before the empty check, so with tsm-list the list is the answer even when there
        // is no TSM.
        if (m_scenario.listEveryTsm)
            return mcoDataList(booking);
        if (booking.mcoData.isEmpty())
            reject("NO TSM RECORD EXISTS");
        return booking.mcoData.size() == 1 ? mcoDataDisplay(booking, booking.mcoData.first()) : mcoDataList(booking);
    }
    if (!entry.startsWith(QLatin1String("TQM/M")))
        reject("INVALID FORMAT");
    for (const StoredMcoData& data : booking.mcoData)
        if (QString::number(data.number) == entry.mid(5))
            return mcoDataDisplay(booking, data);
    reject("CHECK TSM NUMBER");
}

std::optional<QJsonObject> SimulatedCentralSystem::activePnr() const
{
    if (!m_working)
        return std::nullopt;
    return bookingCopy(*m_working);
}

QString SimulatedCentralSystem::recordLocator() const
{
    // Empty both without an active booking and for one that has not been given a locator.
    return m_working ? m_working->recordLocator : QString();
}

QString SimulatedCentralSystem::dump() const
{
    QStringList parts;
    const QString working = m_working ? bookingDump(*m_working, officeId()) : QStringLiteral("NO ACTIVE PNR");
    parts << QStringLiteral("== WORKING COPY") << working;
    if (m_stored) {
        const QString stored = bookingDump(*m_stored, officeId());
        // The stored booking is left out when its dump reads the same as the working copy's, so a
        // second section means that the two differ or that no booking is active.
        if (stored != working)
            parts << QStringLiteral("== STORED BOOKING") << stored;
    }
    if (!m_transmissions.isEmpty())
        parts << QStringLiteral("== SENT") << m_transmissions.join(QLatin1Char('\n'));
    return parts.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
