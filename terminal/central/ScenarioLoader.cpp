/*
 * Turns the text of a scenario file into a Scenario, or fails with a ScenarioError that names the
 * file and, where there is one, the line. loadScenario reads the bytes under a size limit and
 * hands them to parseScenario, which runs a ScenarioReader over them. The reader takes the lines
 * in order: unindented ones go by keyword to its own members or to BookingLines, indented ones to
 * the tst or tsm block above them. Checks that need the whole booking wait for finish(), which
 * uses the line numbers noted on the way to place its messages.
 */
#include "Scenario.h"

#include "BookingLines.h"

#include "link/RunLogFormat.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace {

// Reads one scenario file, line by line, keeping the line of each thing that is only
// checked once the whole booking is known.
class ScenarioReader {
public:
    explicit ScenarioReader(QString fileName) : m_fileName(std::move(fileName)) {}

    // Good for one call per reader: the scenario is moved out at the end, and the line notes are
    // not reset.
    Scenario read(const QByteArray& content)
    {
        const QList<QByteArray> lines = content.split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Counted from 1, as editors do; guarded() relies on no real line being 0.
            m_line = static_cast<int>(i + 1);
            guarded([&] { readLine(lines.at(i)); });
        }
        finish();
        return std::move(m_scenario);
    }

private:
    enum class Block { None, Fare, McoData };

    // For wrongs found after reading, when m_line no longer points at the line to blame.
    [[noreturn]] void fail(int line, const QString& what) const
    {
        throw ScenarioError(QStringLiteral("%1:%2: %3").arg(m_fileName).arg(line).arg(what).toStdString());
    }

    template <typename Step>
    void guarded(Step step, int line = 0)
    {
        try {
            step();
        } catch (const std::invalid_argument& wrong) {
            fail(line ? line : m_line, QString::fromStdString(wrong.what()));
        }
    }

    Booking& booking()
    {
        // The booking comes into being with the first line that needs it, so a file with only
        // settings such as office or delay leaves Scenario::booking empty.
        if (!m_scenario.booking)
            m_scenario.booking.emplace();
        return *m_scenario.booking;
    }

    void readLine(QByteArray raw)
    {
        // Files with CR LF line ends are split at the LF, which leaves the CR on the line; the
        // character check below would refuse it.
        if (raw.endsWith('\r'))
            raw.chop(1);
        // The cast matters where char is signed: a byte such as 0xE9 would be negative there and
        // count as below 0x20. A tab is the one control character let through.
        for (char c : raw)
            if (static_cast<unsigned char>(c) < 0x20 ? c != '\t' : static_cast<unsigned char>(c) > 0x7e)
                throw std::invalid_argument("only printable ASCII is allowed (the terminal has no other characters)");
        const QString line = QString::fromLatin1(raw);
        const QString trimmed = line.trimmed();
        // Returns before m_block is touched, so a blank or comment line inside a tst or tsm block
        // does not end the block.
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            return;
        // Only a blank ends the keyword; a tab directly after it would become part of the keyword.
        const QString keyword = trimmed.section(QLatin1Char(' '), 0, 0).toLower();
        const QString rest = trimmed.section(QLatin1Char(' '), 1).trimmed().toUpper();
        // Taken before the general path because rest is already in capitals there, which would
        // lose the letter case of an expected message. An indented expect is left to the block
        // above like any other field.
        if (keyword == QLatin1String("expect") && !line.front().isSpace()) {
            // A message is written as the system writes it, in its own letter case.
            m_block = Block::None;
            readExpectedEnd(trimmed.section(QLatin1Char(' '), 1).simplified());
            return;
        }
        if (line.front().isSpace())
            readBlockLine(keyword, rest);
        else
            readTopLine(keyword, rest);
    }

    // The field goes to the last fare or MCO data in the booking, which is the one whose header
    // line opened the block.
    void readBlockLine(const QString& key, const QString& value)
    {
        if (m_block == Block::Fare)
            BookingLines::applyFareField(booking().fares.last(), key, value);
        else if (m_block == Block::McoData)
            BookingLines::applyMcoDataField(booking().mcoData.last(), key, value);
        else
            throw std::invalid_argument("an indented line belongs to a tst or tsm block, and there is none above");
    }

    // Reads a number of 0 or more; empty text, other characters and values too large for an int
    // fail. `what` opens the message, so callers phrase it to run on: "drop-at needs which match
    // breaks it; it must be a whole number: X".
    int number(const QString& text, const char* what) const
    {
        bool isNumber = false;
        const int value = text.toInt(&isNumber);
        if (!isNumber || value < 0)
            throw std::invalid_argument(std::string(what) + " must be a whole number: " + text.toStdString());
        return value;
    }

    void readTopLine(const QString& keyword, const QString& rest)
    {
        // An unindented line ends the block above it; the tst and tsm branches open a new one once
        // their header has been accepted.
        m_block = Block::None;
        if (keyword == QLatin1String("office")) {
            static const QRegularExpression office(QStringLiteral("^[A-Z0-9]{1,9}$"));
            if (!office.match(rest).hasMatch())
                throw std::invalid_argument("an office ID is up to nine letters or digits: " + rest.toStdString());
            m_scenario.officeId = rest;
        } else if (keyword == QLatin1String("delay")) {
            // Longer delays are cut to a minute rather than refused: 90000 becomes 60000.
            m_scenario.delayMs = std::min(number(rest, "delay"), 60000);
        } else if (keyword == QLatin1String("drop-after")) {
            m_scenario.dropAfterEntry = number(rest, "drop-after");
        } else if (keyword == QLatin1String("drop-at")) {
            readDropPoint(rest);
        } else if (keyword == QLatin1String("tst-list")) {
            if (rest != QLatin1String("ALWAYS"))
                throw std::invalid_argument("tst-list takes always: TQT answers the list for a single stored fare too");
            m_scenario.listSingleFare = true;
        } else if (keyword == QLatin1String("reject")) {
            readRejection(rest);
        } else if (keyword == QLatin1String("tsm-list")) {
            if (!rest.isEmpty())
                throw std::invalid_argument("tsm-list takes no value");
            m_scenario.listEveryTsm = true;
        } else if (keyword == QLatin1String("central")) {
            readCentralChange(rest);
        } else if (keyword == QLatin1String("sends")) {
            readSentEntries(rest);
        } else if (keyword == QLatin1String("reject-entry")) {
            readEntryRejection(rest);
        } else if (keyword == QLatin1String("tst")) {
            // Going through a number gives one spelling to the key: "tst 01" and "tst 1" both
            // become "1", so the second is caught as a duplicate and TST references find the fare.
            const QString fareNumber = QString::number(number(rest, "a tst number"));
            if (booking().fare(fareNumber))
                throw std::invalid_argument("tst " + fareNumber.toStdString() + " is defined twice");
            StoredFare fare;
            fare.number = fareNumber;
            booking().fares.append(fare);
            m_fareLines.insert(fareNumber, m_line);
            m_block = Block::Fare;
        } else if (keyword == QLatin1String("tsm")) {
            StoredMcoData data;
            data.number = number(rest, "a tsm number");
            booking().mcoData.append(data);
            // Noted by position, not by number: entry i is the line of booking().mcoData.at(i).
            m_mcoDataLines.append(m_line);
            m_block = Block::McoData;
        } else if (BookingLines::isBookingKeyword(keyword)) {
            // A changed lastId shows that the line added an element, whose line is then noted
            // under its id. Lines that add none leave the notes alone.
            const int before = booking().lastId;
            BookingLines::apply(booking(), keyword, rest);
            if (booking().lastId != before)
                m_elementLines.insert(booking().lastId, m_line);
        } else {
            throw std::invalid_argument("unknown line: " + keyword.toStdString());
        }
    }

    // "reject once|always PATTERN [=> DISPLAY]"
    void readRejection(const QString& rest)
    {
        // The words are compared in capitals because the whole rest of the line was put in
        // capitals. "reject once IR => TRY LATER" gives the pattern "IR", everyTime false and the
        // display "TRY LATER"; without an arrow the display is the default one.
        const QString when = rest.section(QLatin1Char(' '), 0, 0);
        if (when != QLatin1String("ONCE") && when != QLatin1String("ALWAYS"))
            throw std::invalid_argument("reject needs once or always, then the entry pattern");
        QString pattern = rest.section(QLatin1Char(' '), 1).trimmed();
        QString display = QStringLiteral("TRANSACTION REJECTED");
        // The first "=>" divides pattern from display, so a pattern cannot contain one, while a
        // display can.
        const qsizetype arrow = pattern.indexOf(QLatin1String("=>"));
        if (arrow >= 0) {
            display = pattern.mid(arrow + 2).trimmed();
            pattern = pattern.left(arrow).trimmed();
        }
        if (pattern.isEmpty() || display.isEmpty())
            throw std::invalid_argument("reject needs an entry pattern (and a display after =>)");
        m_scenario.rejections.append({pattern, when == QLatin1String("ALWAYS"), display});
    }

    // "reject-entry K [=> DISPLAY]"
    void readDropPoint(const QString& rest)
    {
        // "drop-at 2 IR" splits at the first blank into occurrence 2 and pattern "IR"; a pattern
        // may hold further blanks.
        const QString pattern = rest.section(QLatin1Char(' '), 1).trimmed();
        const int occurrence = number(rest.section(QLatin1Char(' '), 0, 0), "drop-at needs which match breaks it; it");
        if (occurrence < 1 || pattern.isEmpty())
            throw std::invalid_argument("drop-at needs which match (1 for the first) and the entry pattern, like 2 IR");
        m_scenario.dropAt = DropPoint{occurrence, pattern};
    }

    void readEntryRejection(const QString& rest)
    {
        QString count = rest;
        QString display = QStringLiteral("TRANSACTION REJECTED");
        const qsizetype arrow = rest.indexOf(QLatin1String("=>"));
        if (arrow >= 0) {
            display = rest.mid(arrow + 2).trimmed();
            count = rest.left(arrow).trimmed();
        }
        // Without an arrow the whole rest must be the number. With "3 => TRY LATER" the part
        // before the arrow is trimmed to "3" first.
        const int entry = number(count, "reject-entry needs the entry's number; it");
        if (entry < 1 || display.isEmpty())
            throw std::invalid_argument("reject-entry needs the entry (1 for the first) and a display after =>");
        m_scenario.rejectedEntry = EntryRejection{entry, display};
    }

    // "expect issued", "expect message TEXT", "expect error N", "expect wait cancelled"
    void readExpectedEnd(const QString& rest)
    {
        if (m_scenario.expectedEnd)
            throw std::invalid_argument("a scenario expects one end; expect is written twice");
        // Handled apart from the other ends because a number follows the word; a bare "error"
        // passes empty text on, which scriptErrorIndex refuses.
        if (rest.section(QLatin1Char(' '), 0, 0).toLower() == QLatin1String("error")) {
            m_scenario.expectedEnd =
                ExpectedEnd{ExpectedEnd::Kind::Error, QString(), scriptErrorIndex(rest.section(QLatin1Char(' '), 1))};
            return;
        }
        // For a message only the first word names the kind and the remainder keeps its letter
        // case. For the other ends the whole rest must match a name, so "issued now" is refused
        // and "wait cancelled" is found with its blank.
        const bool isMessage = rest.section(QLatin1Char(' '), 0, 0).toLower() == QLatin1String("message");
        const std::optional<ExpectedEnd::Kind> kind =
            expectedEndNamed(isMessage ? QStringLiteral("message") : rest.toLower());
        const QString text = isMessage ? rest.section(QLatin1Char(' '), 1) : QString();
        if (!kind || (isMessage && text.isEmpty()))
            throw std::invalid_argument(
                "expect needs issued, message and how the message begins, error and its number, or wait cancelled");
        m_scenario.expectedEnd = ExpectedEnd{*kind, text};
    }

    // The index of script error 0x80040000 + N, in decimal, as the error table and the
    // run log ("script error 75 shown") number it.
    static int scriptErrorIndex(const QString& text)
    {
        static const QRegularExpression decimal(QStringLiteral("^[0-9]{1,5}$"));
        // Five digits at most fit an int, so toInt cannot overflow. Text of another form, such as
        // "4B", becomes 0 and fails the range check below with the same message as a number out of
        // range.
        const int index = decimal.match(text).hasMatch() ? text.toInt() : 0;
        if (index < 1 || index > RunLogFormat::kLargestScriptError) {
            QString what = QStringLiteral("expect error needs the script error's number as the error table gives it, "
                                          "1 to %1 (75 for 0x8004004B)")
                               .arg(RunLogFormat::kLargestScriptError);
            if (!text.isEmpty())
                what += QStringLiteral(": ") + text;
            throw std::invalid_argument(what.toStdString());
        }
        return index;
    }

    // "sends ENTRY ; ENTRY ...", each entry by how it begins, or "sends nothing"
    void readSentEntries(const QString& rest)
    {
        if (m_scenario.sentEntries)
            throw std::invalid_argument("a road sends one list of entries; sends is written twice");
        QStringList entries;
        // "sends nothing" stores an empty list, which differs from no sends line at all: then
        // sentEntries stays unset.
        if (rest != QLatin1String("NOTHING")) {
            for (const QString& entry : rest.split(QLatin1Char(';')))
                entries.append(entry.simplified());
            // An empty piece is refused wherever it stands, so "IR ; RT ;" fails on the piece
            // after the last semicolon, and so does a sends line without entries.
            if (entries.contains(QString()))
                throw std::invalid_argument(
                    "sends needs the entries, each by how it begins, between semicolons, or nothing");
        }
        m_scenario.sentEntries = entries;
    }

    // "central K BOOKING LINE"
    void readCentralChange(const QString& rest)
    {
        const int at = number(rest.section(QLatin1Char(' '), 0, 0), "central needs the retrieval number; it");
        const QString line = rest.section(QLatin1Char(' '), 1).trimmed();
        const QString keyword = line.section(QLatin1Char(' '), 0, 0).toLower();
        // The keyword is tested in lower case, as BookingLines expects, but the line is stored in
        // capitals; whoever applies it later must lower the keyword again.
        if (at < 1 || !BookingLines::isCentralKeyword(keyword))
            throw std::invalid_argument(
                "central needs the retrieval (1 for the first IR) and a booking or cancel line");
        // A name or a segment goes before elements that remarks, fares and MCO data
        // name by their numbers: those would point at the wrong elements afterwards.
        static const QStringList moving{QStringLiteral("name"), QStringLiteral("air"), QStringLiteral("open"),
                                        QStringLiteral("mco")};
        if (moving.contains(keyword))
            throw std::invalid_argument("central may add only fa and element lines: a name or a segment would move the "
                                        "elements that associations name by number");
        // Both lists grow together: m_changeLines.at(i) is the line of centralChanges.at(i).
        m_scenario.centralChanges.append({at, line});
        m_changeLines.append(m_line);
    }

    // Runs after the last line because a tst may stand above the names and segments it is
    // associated with, and an element may name a tst defined further down.
    void finish()
    {
        if (!m_scenario.booking) {
            // The first noted line exists here, since each stored change has noted one.
            if (!m_scenario.centralChanges.isEmpty())
                fail(m_changeLines.first(), QStringLiteral("central changes need a booking"));
            return;
        }
        const Booking& written = *m_scenario.booking;
        for (const StoredFare& fare : written.fares)
            guarded([&] { BookingLines::checkFare(written, fare); }, m_fareLines.value(fare.number));
        for (qsizetype i = 0; i < written.mcoData.size(); ++i)
            guarded([&] { BookingLines::checkMcoData(written, written.mcoData.at(i)); }, m_mcoDataLines.at(i));
        // Each TST number an element names must belong to a defined fare; the message points at
        // the element's line, not at a tst.
        for (const Element& element : written.elements)
            for (const QString& fareNumber : element.tsts)
                if (!written.fare(fareNumber))
                    fail(m_elementLines.value(element.id),
                         QStringLiteral("TST=%1 names a tst the scenario does not define").arg(fareNumber));
        checkCentralChanges(written);
    }

    // Each change must fit the booking as it will stand at its retrieval.
    void checkCentralChanges(Booking booking)
    {
        // Positions are sorted instead of the changes, so that each position still finds its line
        // in m_changeLines.
        QList<qsizetype> order(m_scenario.centralChanges.size());
        std::iota(order.begin(), order.end(), 0);
        // The sort must be stable: changes for the same retrieval keep the file's order, as they
        // do when an IR carries them out. Retrievals 3, 1, 3 give the order 1, 0, 2.
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            return m_scenario.centralChanges.at(a).atRetrieval < m_scenario.centralChanges.at(b).atRetrieval;
        });
        for (qsizetype i : order) {
            const QString& line = m_scenario.centralChanges.at(i).line;
            guarded(
                [&] {
                    // Applied to this function's own copy, so each change meets the results of the
                    // earlier ones while the loaded booking stays as written.
                    BookingLines::apply(booking, line.section(QLatin1Char(' '), 0, 0).toLower(),
                                        line.section(QLatin1Char(' '), 1).trimmed());
                },
                m_changeLines.at(i));
        }
    }

    QString m_fileName;
    Scenario m_scenario;
    int m_line = 0;
    // The block an indented line belongs to; None outside a tst or tsm block.
    Block m_block = Block::None;
    QHash<QString, int> m_fareLines;
    QList<int> m_mcoDataLines;
    // From an element's id to the line that added it.
    QHash<int, int> m_elementLines;
    QList<int> m_changeLines;
};

} // namespace

namespace {

// The one table behind both directions, name to end and end to name, so the two cannot drift
// apart; a new kind needs a row here.
const QList<std::pair<QString, ExpectedEnd::Kind>>& expectedEndNames()
{
    static const QList<std::pair<QString, ExpectedEnd::Kind>> names{
        {QStringLiteral("issued"), ExpectedEnd::Kind::Issued},
        {QStringLiteral("message"), ExpectedEnd::Kind::Message},
        {QStringLiteral("error"), ExpectedEnd::Kind::Error},
        {QStringLiteral("wait cancelled"), ExpectedEnd::Kind::WaitCancelled},
    };
    return names;
}

} // namespace

std::optional<ExpectedEnd::Kind> expectedEndNamed(const QString& name)
{
    // Exact comparison: callers lower the case and simplify the blanks first.
    for (const auto& [named, kind] : expectedEndNames())
        if (named == name)
            return kind;
    return std::nullopt;
}

QString expectedEndName(ExpectedEnd::Kind kind)
{
    for (const auto& [name, named] : expectedEndNames())
        if (named == kind)
            return name;
    return QString();
}

Scenario parseScenario(const QByteArray& content, const QString& fileName)
{
    // A fresh reader for each call, since read() gives its scenario away.
    return ScenarioReader(fileName).read(content);
}

Scenario loadScenario(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ScenarioError(QStringLiteral("%1: cannot be read: %2").arg(path, file.errorString()).toStdString());
    // Read no more than a scenario may hold, whatever the file is (a device never ends).
    const QByteArray content = file.read(kMaxScenarioBytes + 1);
    if (content.size() > kMaxScenarioBytes)
        throw ScenarioError(QStringLiteral("%1:%2: a scenario holds at most %3 bytes; this file is longer")
                                .arg(path)
                                .arg(content.first(kMaxScenarioBytes).count('\n') + 1)
                                .arg(kMaxScenarioBytes)
                                .toStdString());
    return parseScenario(content, path);
}
