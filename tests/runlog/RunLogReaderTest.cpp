/*
 * Checks that a run's log can be written, read back and replayed without losing what the run asked
 * and was answered. Logs come from a LoggingLink around a simulated or scripted terminal, from
 * texts built in the tests and from the recordings under tests/replay/logs; readRunLog turns them
 * into a record of requests, events and settings. Where a RunLog writes the file, it and its link
 * live in an inner block, so both are gone before the file is read. The replay test fills a record
 * by hand and needs no file. Error texts are compared word for word, so a change of wording in the
 * reader has to be made here too.
 */
#include "FileBytes.h"
#include "QtPrinters.h"

#include "InProcessLink.h"
#include "central/Scenario.h"
#include "central/SimulatedCentralSystem.h"
#include "link/CardNumberMask.h"
#include "link/LinkProtocol.h"
#include "link/RunLogFormat.h"
#include "link/RunLogReader.h"
#include "replay/RunLogReplay.h"
#include "runlog/LoggingLink.h"
#include "runlog/RunLog.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// No log, or more than one, gives an empty path, so that a test cannot go on with an arbitrary one
// of several.
QString onlyLog(const QString& folder)
{
    const QStringList runs = QDir(folder).entryList({QStringLiteral("run-*.log")}, QDir::Files);
    return runs.size() == 1 ? QDir(folder).filePath(runs.first()) : QString();
}

// The demo booking paid by card, so the log masks what the terminal sends.
SimulatedCentralSystem cardCentral()
{
    QString demo = QString::fromUtf8(readBytes(QStringLiteral(PTA_SOURCE_DIR "/scenarios/demo.scn")));
    // If the demo scenario's payment line is ever written differently, this replaces nothing and
    // says nothing; the test that looks for the masked card in the logged booking is what would
    // notice.
    demo.replace(QStringLiteral("element FP CASH TST=1"), QStringLiteral("element FP CCVI4111111111111111/0829 TST=1"));
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("card.scn"));
    writeBytes(path, demo.toUtf8());
    // The temporary directory is deleted when the function returns, so the scenario has to be
    // loaded before that, here in the return expression.
    return SimulatedCentralSystem(loadScenario(path));
}

// A terminal whose booking reads answer in turn: a booking, none, or a broken link.
class BookingsInTurn final : public HostLink {
public:
    // No booking and no break means that no booking is active. With breaks set the read throws,
    // and the booking given beside it is not looked at.
    struct Read {
        std::optional<QJsonObject> booking;
        bool breaks = false;
    };
    explicit BookingsInTurn(QList<Read> reads) : m_reads(std::move(reads)) {}

    // Entries are answered alike and take nothing from the list of reads, so they can be put
    // between reads freely.
    HostReply send(SendMode, const QString&) override { return {QStringLiteral("OK"), true}; }
    std::optional<QJsonObject> activePnr() override
    {
        // Each call uses up one read. The list must hold at least as many as the test makes calls,
        // since takeFirst() may not be called on an empty list.
        const Read read = m_reads.takeFirst();
        if (read.breaks)
            throw HostLinkError("the connection to the terminal session was lost");
        return read.booking;
    }

private:
    QList<Read> m_reads;
};

QJsonObject bookingLocated(const char* locator)
{
    // QJsonObject keeps its keys sorted, so the written form has "elements" before
    // "recordLocator", whatever the order here. The expected texts of the booking test depend on
    // that.
    return QJsonObject{{QStringLiteral("recordLocator"), QLatin1String(locator)},
                       {QStringLiteral("elements"), QJsonArray()}};
}

} // namespace

TEST(RunLogFormat, EscapedTextsReadBackAsTheyWere)
{
    // The third text is a backslash followed by x41, not the letter A: it comes back unchanged
    // only if the backslash itself is escaped. The others cover control characters, a line break
    // inside the text and the empty text.
    for (const QString& text :
         {QStringLiteral("RT"), QStringLiteral("a\\b"), QStringLiteral("\\x41"),
          QStringLiteral("tab\there\r\nand \x01 \x7f"), QStringLiteral("two\nlines"), QString()}) {
        const QString written = RunLogFormat::escaped(text);
        // Only carriage returns and tabs are barred from the written form. Of a line feed nothing
        // is asked but that it reads back.
        EXPECT_FALSE(written.contains(QLatin1Char('\r')) || written.contains(QLatin1Char('\t')))
            << written.toStdString();
        EXPECT_EQ(RunLogFormat::unescaped(written), text);
    }
    // A backslash must be followed by another backslash or by x and two hex digits. The first text
    // has an unknown letter there, and the second ends after one digit; both are refused instead
    // of being taken literally.
    EXPECT_THROW(RunLogFormat::unescaped(QStringLiteral("\\q")), std::invalid_argument);
    EXPECT_THROW(RunLogFormat::unescaped(QStringLiteral("end\\x4")), std::invalid_argument);
}

TEST(RunLogFormat, NamesMessageStylesAsTheAgentMeetsThem)
{
    // The number is the sum of a part for the buttons and a part for the icon: 49 is 1 for
    // OK/Cancel plus 48 for the warning. Without an icon part the name has no second word.
    EXPECT_EQ(RunLogFormat::styleName(0), QStringLiteral("OK only"));
    EXPECT_EQ(RunLogFormat::styleName(1), QStringLiteral("OK/Cancel"));
    EXPECT_EQ(RunLogFormat::styleName(16), QStringLiteral("OK only, critical"));
    EXPECT_EQ(RunLogFormat::styleName(49), QStringLiteral("OK/Cancel, warning"));
    EXPECT_EQ(RunLogFormat::styleName(64), QStringLiteral("OK only, information"));
}

// A script error is named by its index n of 0x80040000 + n, and a replay reads every
// line the run writes that way; a number outside the script errors' range is named not
// at all rather than in a form no reader takes.
TEST(RunLogFormat, NamesAShownScriptErrorByItsIndexInALineTheReaderTakes)
{
    // 0x8004004B gives index 0x4B, which is 75. The indexes run from 1 to 65535: 0x80040000 would
    // be index 0 and 0x80050000 index 65536, so both fall just outside, as does 0x8003FFFF below
    // the range.
    const struct {
        quint32 number;
        const char* line; // nullptr: none
    } cases[] = {
        {0x8004004BU, "script error 75 shown"},
        {0x80040001U, "script error 1 shown"},
        {0x8004FFFFU, "script error 65535 shown"},
        {0x80040000U, nullptr},
        {0x80050000U, nullptr},
        {0x8003FFFFU, nullptr},
        {42U, nullptr},
        {0U, nullptr},
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("run.log"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // The number is handed over signed, so the script errors arrive as negative values with
        // the same bits. The range has to be judged on those bits and not on the sign.
        const std::optional<QString> line = RunLogFormat::scriptErrorShown(static_cast<qint32>(c.number));
        // This has to stop the test on a mismatch, because the lines below dereference the result
        // and compare it with the expected text.
        ASSERT_EQ(line.has_value(), c.line != nullptr);
        if (!line)
            continue;
        EXPECT_EQ(*line, QLatin1String(c.line));
        // The line is set in the smallest log the reader takes. Without times a log needs the run
        // clock line for its day, and a script error line must be followed at once by the message
        // box that shows it, with the text of the box indented.
        writeBytes(path, (QStringLiteral("run log version 2\nrun clock: date 2026-03-02, locale C, decimal symbol "
                                         "\".\"\n")
                          + *line + QStringLiteral("\nmessage \"  PTA Script \" (OK only, critical):\n    Oops\n"))
                             .toUtf8());
        const RunLogRecord read = readRunLog(path);
        ASSERT_FALSE(read.events.isEmpty());
        // The script error comes first among the events, so the version and run clock lines above
        // it are not counted as events.
        EXPECT_EQ(read.events.first().text, *line);
    }
}

TEST(RunLogReader, ReadsBackEveryRequestTheLinkLoggedWithItsAnswer)
{
    QTemporaryDir folder;
    SimulatedCentralSystem central = cardCentral();
    QList<HostReply> replies;
    std::optional<QJsonObject> booking;
    {
        const std::unique_ptr<RunLog> log = RunLog::start(folder.path(), QStringLiteral("start: test"));
        ASSERT_TRUE(log);
        // The link writes to the log by reference. Being declared after it, the link is destroyed
        // first, so it does not outlive the log it writes to.
        LoggingLink link(std::make_unique<InProcessLink>(central), *log);
        replies.append(link.send(SendMode::EntryEx, QStringLiteral("PV")));
        booking = link.activePnr();
        // The backslash and the control character force the log to escape the entry, which the
        // check of the third request then compares in its raw form.
        replies.append(link.send(SendMode::EntryOK, QStringLiteral("XYZ\\\x01")));
        replies.append(link.send(SendMode::Display, QStringLiteral("TQT")));
    }
    const RunLogRecord record = readRunLog(onlyLog(folder.path()));
    ASSERT_EQ(record.requests.size(), 4);
    // The record keeps the request as the log words it, with the kind of entry in front: EntryEx
    // is written as "long entry".
    EXPECT_EQ(record.requests.at(0).request, QStringLiteral("long entry: PV"));
    EXPECT_EQ(record.requests.at(0).display, replies.at(0).display);
    EXPECT_TRUE(record.requests.at(1).bookingRead);
    ASSERT_TRUE(booking && record.requests.at(1).booking);
    EXPECT_NE(*record.requests.at(1).booking, *booking) << "the card in the booking is masked in the log";
    // Masking keeps the card's length: twelve X stand for the first twelve digits, and the last
    // four stay.
    EXPECT_TRUE(QJsonDocument(*record.requests.at(1).booking).toJson().contains("CCVIXXXXXXXXXXXX1111"));
    EXPECT_EQ(record.requests.at(2).entry, QStringLiteral("XYZ\\\x01")) << "the entry exactly as sent";
    EXPECT_EQ(record.requests.at(2).carriedOut, replies.at(1).carriedOut);
    EXPECT_EQ(record.requests.at(3).mode, SendMode::Display);
    // The caller gets the terminal's reply unmasked and only the log is masked, so the reply has
    // to go through the same mask before the two can be equal.
    EXPECT_EQ(record.requests.at(3).display, maskCardNumbers(replies.at(2).display))
        << "the stored fare shows the card, masked";
    // Entries and booking reads share one numbering, which starts at 1.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(record.requests.at(i).number, i + 1);
}

// A run reads the booking again and again while nothing changes it: each read that found
// what the booking read before it found is written as a reference to that read, and
// reads back as that booking.
TEST(RunLogReader, ABookingReadTheSameAsTheReadBeforeItIsWrittenAsAReferenceToIt)
{
    const QJsonObject a = bookingLocated("ABC123");
    const QJsonObject b = bookingLocated("XYZ789");
    // A reference names the booking read just before it, even when that one is a reference itself:
    // answer 4 points at 2, not at 1. The entry in between, request 3, does not break the chain. A
    // read that found no booking or broke does: reads 7 and 9 write the booking out in full
    // although read 5 had found the same one. Answer 10 can then refer to 9.
    const struct {
        const char* name;
        // Three things look alike here: an absent read is an entry, a Read without a booking is an
        // answer that none is active, and a Read with breaks set is a failure of the link.
        std::optional<BookingsInTurn::Read> read; // none: an entry
        const char* written;                      // after "answer N after MS ms"; empty: not answered
    } steps[] = {
        {"the first read", BookingsInTurn::Read{a}, ":\n    {\"elements\":[],\"recordLocator\":\"ABC123\"}"},
        {"the same again", BookingsInTurn::Read{a}, ", the same booking as answer 1"},
        {"an entry between", std::nullopt, ", carried out:\n    OK"},
        {"the same after the entry", BookingsInTurn::Read{a}, ", the same booking as answer 2"},
        {"another booking", BookingsInTurn::Read{b}, ":\n    {\"elements\":[],\"recordLocator\":\"XYZ789\"}"},
        {"none active", BookingsInTurn::Read{}, ":\n    null"},
        {"after none", BookingsInTurn::Read{b}, ":\n    {\"elements\":[],\"recordLocator\":\"XYZ789\"}"},
        {"a broken read", BookingsInTurn::Read{b, true}, ""},
        {"after a broken read", BookingsInTurn::Read{b}, ":\n    {\"elements\":[],\"recordLocator\":\"XYZ789\"}"},
        {"the same once more", BookingsInTurn::Read{b}, ", the same booking as answer 9"},
    };
    // Only the booking reads are collected, in the order of the steps, since the terminal uses up
    // one per call. An entry put into this list would shift every answer after it.
    QList<BookingsInTurn::Read> reads;
    for (const auto& step : steps)
        if (step.read)
            reads.append(*step.read);
    QTemporaryDir folder;
    {
        const std::unique_ptr<RunLog> log = RunLog::start(folder.path(), QStringLiteral("start: test"));
        ASSERT_TRUE(log);
        LoggingLink link(std::make_unique<BookingsInTurn>(reads), *log);
        for (const auto& step : steps) {
            if (!step.read)
                link.send(SendMode::Entry, QStringLiteral("RT"));
            else if (step.read->breaks)
                EXPECT_THROW(link.activePnr(), HostLinkError);
            else
                EXPECT_EQ(link.activePnr(), step.read->booking);
        }
    }
    // The raw text shows how an answer was written, the record what it means to a reader. Both are
    // needed, because a booking written in full each time would read back just as well.
    const QString text = QString::fromUtf8(readBytes(onlyLog(folder.path())));
    const RunLogRecord record = readRunLog(onlyLog(folder.path()));
    ASSERT_EQ(record.requests.size(), std::size(steps));
    for (int i = 0; i < static_cast<int>(std::size(steps)); ++i) {
        SCOPED_TRACE(steps[i].name);
        // The broken read has an empty text, as it has no answer line to look for.
        if (*steps[i].written) {
            // The digit in front is the end of the line's time. The lookahead at the end refuses a
            // further indented line, so a reference that is still followed by the booking does not
            // match. The expected text is escaped because its braces and brackets would otherwise
            // be read as pattern signs.
            const QRegularExpression answer(QStringLiteral("\\d answer %1 after \\d+ ms%2\n(?!    )")
                                                .arg(i + 1)
                                                .arg(QRegularExpression::escape(QLatin1String(steps[i].written))));
            EXPECT_TRUE(answer.match(text).hasMatch()) << text.toStdString();
        }
        // The read that found no booking is compared too: it must read back as none and not as an
        // empty booking.
        if (steps[i].read && !steps[i].read->breaks) {
            EXPECT_EQ(record.requests.at(i).booking, steps[i].read->booking) << "the reference reads as the booking";
        }
    }
}

// The recordings keep a log in its stable form, without the times: it reads as the log
// the run wrote. A replay of it runs on the run's day at noon, in UTC.
TEST(RunLogReader, ReadsTheStableFormAsTheLogTheRunWrote)
{
    // The sample holds an answer with text, a booking in full, a reference to it and a request
    // that broke, so that each of these is compared in both forms.
    const QString timed = QStringLiteral(
        "2026-03-02T10:00:00.000+01:00 run log version 2\n"
        "2026-03-02T10:00:00.001+01:00 start: pta 1.0, terminal session s, program folder /opt/pta\n"
        "2026-03-02T10:00:00.001+01:00 run clock: date 2026-03-02, locale sv_SE, decimal symbol \",\"\n"
        "2026-03-02T10:00:00.002+01:00 request 1, long entry: PV\n"
        "2026-03-02T10:00:00.003+01:00 answer 1 after 1 ms, carried out:\n"
        "    OFFICE  STOXX2100\n"
        "2026-03-02T10:00:00.004+01:00 request 2, booking read\n"
        "2026-03-02T10:00:00.005+01:00 answer 2 after 0 ms:\n"
        "    {\"recordLocator\":\"ABC123\"}\n"
        "2026-03-02T10:00:00.006+01:00 request 3, booking read\n"
        "2026-03-02T10:00:00.007+01:00 answer 3 after 2 ms, the same booking as answer 2\n"
        "2026-03-02T10:00:00.008+01:00 request 4, entry: TQT\n"
        "2026-03-02T10:00:00.009+01:00 request 4 broke after 30000 ms: the terminal session did not answer in time\n"
        "2026-03-02T10:00:00.010+01:00 end: in order, the link to the terminal session broke\n");
    // The pattern takes the first word of a line if it has a T inside and a blank after it. The
    // indented lines begin with blanks and stay whole.
    static const QRegularExpression stamps(QStringLiteral("(?m)^\\S+T\\S+ "));
    // With this taken out, "answer 1 after 1 ms, carried out:" becomes "answer 1, carried out:",
    // and a broken request goes straight on to its reason.
    static const QRegularExpression elapsed(QStringLiteral(" after \\d+ ms"));
    const QString stable = QString(timed).remove(stamps).remove(elapsed);
    // Makes sure that the times are really gone. If the patterns stopped matching, the test would
    // compare the timed log with itself.
    ASSERT_TRUE(stable.startsWith(QStringLiteral("run log version 2\nstart: "))) << stable.toStdString();
    QTemporaryDir folder;
    // Both forms are written to the same path, one after the other; the records returned are kept
    // apart and do not need the file again.
    const auto read = [&folder](const QString& text) {
        const QString path = folder.filePath(QStringLiteral("run.log"));
        writeBytes(path, text.toUtf8());
        return readRunLog(path);
    };
    const RunLogRecord run = read(timed);
    const RunLogRecord kept = read(stable);
    ASSERT_EQ(kept.requests.size(), run.requests.size());
    for (qsizetype i = 0; i < run.requests.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kept.requests.at(i).request, run.requests.at(i).request);
        EXPECT_EQ(kept.requests.at(i).display, run.requests.at(i).display);
        EXPECT_EQ(kept.requests.at(i).carriedOut, run.requests.at(i).carriedOut);
        EXPECT_EQ(kept.requests.at(i).broke, run.requests.at(i).broke);
        EXPECT_EQ(kept.requests.at(i).booking, run.requests.at(i).booking);
        // The stable form does not say how long a request took, and the record then holds 0, which
        // cannot be told from a request answered within a millisecond.
        EXPECT_EQ(kept.requests.at(i).elapsedMs, 0);
    }
    EXPECT_EQ(run.requests.at(2).elapsedMs, 2);
    EXPECT_EQ(kept.locale, QStringLiteral("sv_SE"));
    EXPECT_EQ(kept.events.size(), run.events.size());
    // A log with times starts at the time of its first line. The stable one has only the date of
    // its run clock line to go by.
    EXPECT_EQ(run.started, QDateTime::fromString(QStringLiteral("2026-03-02T10:00:00.000+01:00"), Qt::ISODateWithMs));
    EXPECT_EQ(kept.started, QDateTime::fromString(QStringLiteral("2026-03-02T12:00:00Z"), Qt::ISODate));
    // Two QDateTime values are equal if they name the same instant, so 13:00 at +01:00 would pass
    // the line above. The offset has to be checked by itself.
    EXPECT_EQ(kept.started.offsetFromUtc(), 0);
}

TEST(RunLogReader, RefusesALogItCannotReadWithTheLine)
{
    // The building blocks of the table: v and v2 are complete first lines of versions 1 and 2, and
    // t is the bare time that a further line begins with. The line numbers expected below follow
    // from how many lines these pieces add.
    const QString v = QStringLiteral("2026-03-02T10:00:00.000+01:00 run log version 1\n");
    const QString t = QStringLiteral("2026-03-02T10:00:00.000+01:00 ");
    const QString v2 = t + QStringLiteral("run log version 2\n");
    // Both helpers begin with a time, so they fit only behind v or v2 and not behind s, whose
    // lines have none.
    const auto asked = [&t](int request) { return t + QStringLiteral("request %1, booking read\n").arg(request); };
    const auto same = [&t](int answer, int named) {
        return t + QStringLiteral("answer %1 after 0 ms, the same booking as answer %2\n").arg(answer).arg(named);
    };
    const QString read =
        asked(1) + t + QStringLiteral("answer 1 after 0 ms:\n    {\"recordLocator\":\"ABC123\"}\n") + asked(2);
    // The stable form: no times, and the run clock line for the day.
    const QString s = QStringLiteral("run log version 2\nrun clock: date 2026-03-02, locale C, decimal symbol \".\"\n");
    const struct {
        QString text;
        const char* error;
    } cases[] = {
        {QString(), ":1: not a run log: the file is empty"},
        {t + QStringLiteral("start: pta\n"), ":1: not a run log: no version line"},
        {t + QStringLiteral("run log version 3\n"), ":1: run log version 3 is not known; this reads versions up to 2"},
        {t + QStringLiteral("run log version 02\n"),
         ":1: run log version 02 is not known; this reads versions up to 2"},
        {t + QStringLiteral("run log version 0\n"), ":1: run log version 0 is not known; this reads versions up to 2"},
        // A booking read by reference to the booking read before it, and to nothing else.
        {v + read + same(2, 1), ":6: a booking by reference, which a version 1 log does not hold"},
        {v2 + read + same(2, 3), ":6: answer 2 refers to answer 3, which is not the booking read before it"},
        {v2 + read + same(2, 2), ":6: answer 2 refers to answer 2, which is not the booking read before it"},
        {v2 + asked(1) + same(1, 0), ":3: answer 1 refers to answer 0, which is not the booking read before it"},
        {v2 + t + QStringLiteral("request 1, entry: RT\n") + t
             + QStringLiteral("answer 1 after 0 ms, carried out:\n    OK\n") + asked(2) + same(2, 1),
         ":6: answer 2 refers to answer 1, which is not the booking read before it"},
        {v2 + read + t + QStringLiteral("answer 2 after 0 ms:\n    {}\n") + asked(3) + same(3, 1),
         ":9: answer 3 refers to answer 1, which is not the booking read before it"},
        {v2 + asked(1) + t + QStringLiteral("answer 1 after 0 ms:\n    null\n") + asked(2) + same(2, 1),
         ":6: answer 2 refers to answer 1, which found no booking"},
        {v2 + asked(1) + t
             + QStringLiteral("request 1 broke after 9 ms: the connection to the terminal session was lost\n")
             + asked(2) + same(2, 1),
         ":5: answer 2 refers to answer 1, which found no booking"},
        {v2 + read + t + QStringLiteral("request 3, entry: RT\n") + same(3, 1), ":6: request 2 has no answer"},
        {v2 + t + QStringLiteral("request 1, entry: RT\n") + same(1, 1),
         ":3: the answer to request 1 does not say whether it was carried out"},
        {v2 + read + t + QStringLiteral("answer 2 after 0 ms, the same booking as answer 1\n    {}\n"),
         ":7: an indented line under a line that takes none"},
        // The stable form is the whole log without times, or it is no log.
        {s + t + QStringLiteral("request 1, entry: RT\n"), ":3: a line with a time in a log whose first line has none"},
        {s + QStringLiteral("\trequest 1, entry: RT\n"), ":3: not a line of a run log"},
        {v2 + QStringLiteral("request 1, entry: RT\n"), ":2: not a line of a run log"},
        {s + QStringLiteral("request 1, entry: RT\nanswer 1 after 3 ms, carried out:\n    OK\n"),
         ":4: the milliseconds a request took, in a log without times"},
        {s + QStringLiteral("request 1, entry: RT\nrequest 1 broke after 3 ms: lost\n"),
         ":4: the milliseconds a request took, in a log without times"},
        {v2 + t + QStringLiteral("request 1, entry: RT\n") + t + QStringLiteral("answer 1, carried out:\n    OK\n"),
         ":3: a request without the milliseconds it took"},
        {QStringLiteral("run log version 2\nstart: pta\n"),
         ":1: a log without times that has no run clock line: no day to replay it on"},
        {v + QStringLiteral("hello\n"), ":2: not a line of a run log"},
        {v + t + QStringLiteral("request 1, entry: RT\n") + t
             + QStringLiteral("answer 1 after 1 ms, carried out:\n    X"),
         ":4: the log is cut short in the middle of a line"},
        {v + t + QStringLiteral("request 1, entry: RT\n"), ":2: request 1 has no answer: the log is cut short"},
        {v + t + QStringLiteral("request 2, entry: RT\n"), ":2: request 2 where request 1 was due"},
        {v + t + QStringLiteral("request 1, typed entry: RT\n"), ":2: a request of a kind no run sends: typed entry"},
        {v + asked(1) + t + QStringLiteral("answer 1 after 0 ms:\n    {oops\n"),
         ":3: the answer to request 1 is no booking"},
        {v + t + QStringLiteral("answer 1 after 0 ms, carried out:\n    X\n"),
         ":2: an answer to request 1, which was not asked"},
        {v + t + QStringLiteral("request 1, entry: R\\qT\n"), ":2: a backslash that is no \\\\ and no \\xNN"},
        // Each error is one line, naming the line it is about, also an indented one.
        {v + t + QStringLiteral("request 1, entry: RT\n") + t
             + QStringLiteral("answer 1 after 1 ms, carried out:\n    OK\n    R\\qT\n"),
         ":5: a backslash that is no \\\\ and no \\xNN"},
        {t + QStringLiteral("run log version 1\n    2\n"), ":2: an indented line under a line that takes none"},
        {v + t + QStringLiteral("request 1, entry: RT\n    ET\n"), ":3: an indented line under a line that takes none"},
        {v + t + QStringLiteral("request 1, typed\n    entry: RT\n"),
         ":3: an indented line under a line that takes none"},
        {v + t + QStringLiteral("request 1 entry RT\n"), ":2: a request that is written wrong"},
        {v + t + QStringLiteral("setting read: [Settings] PrintPNR = \"Yes\"\n    [Other]\n"),
         ":3: an indented line under a line that takes none"},
        // Line ends: all with a carriage return, or none.
        {t + QStringLiteral("run log version 1\r\n") + t + QStringLiteral("start: pta\n"),
         ":2: a line end without the carriage return the lines above end in"},
        {v + t + QStringLiteral("start: pta\rwith a return\n"),
         ":2: a carriage return, which no run log holds unescaped"},
        // What the agent did, as a replay plays it: only as the run writes it.
        {v + t + QStringLiteral("MCO selection: row abc chosen\n"), ":2: an MCO selection that is written wrong"},
        {v + t + QStringLiteral("MCO selection shown with 2 rows\n") + t
             + QStringLiteral("MCO selection: row 3 chosen\n"),
         ":3: an MCO row chosen that the selection did not show"},
        {v + t + QStringLiteral("TST selection shown with TSTs 1,3\n") + t
             + QStringLiteral("TST selection: TSTs 2 chosen\n"),
         ":3: a TST chosen that the selection did not show"},
        {v + t + QStringLiteral("TST selection shown with TSTs one\n"), ":2: a TST selection that is written wrong"},
        {v + t + QStringLiteral("answered Maybe\n"), ":2: an answer to a message that is written wrong"},
        {v + t + QStringLiteral("message \"  PTA Script \" (OK only, loud):\n    Hello\n"),
         ":2: a message that is written wrong"},
        {v + t + QStringLiteral("wait for the MCO documents forgotten\n"),
         ":2: the wait for the MCO documents that is written wrong"},
        {v + t + QStringLiteral("PTA dialog pressed\n"), ":2: the PTA dialog that is written wrong"},
        // A script error is named by its index, just before the box that shows it.
        {v + t + QStringLiteral("script error 0x8004004B shown\n"), ":2: a script error that is written wrong"},
        {v + t + QStringLiteral("script error 075 shown\n"), ":2: a script error that is written wrong"},
        {v + t + QStringLiteral("script error 65536 shown\n"), ":2: a script error that is written wrong"},
        {v + t + QStringLiteral("script error 75 shown\n    again\n"), ":2: a script error that is written wrong"},
        {v + t + QStringLiteral("script error 75 shown\n") + t + QStringLiteral("answered OK\n"),
         ":2: a script error with no message box after it"},
        {v + t + QStringLiteral("script error 75 shown\n") + asked(1),
         ":2: a script error with no message box after it"},
        {v + t + QStringLiteral("script error 75 shown\n"),
         ":2: a script error with no message box after it: the log is cut short"},
        // Settings and stored values the run could never have read.
        {v + t + QStringLiteral("setting read: [Settings] Print]PNR = \"Yes\"\n"),
         ":2: a value read under a name no setting has"},
        {v + t + QStringLiteral("setting read: [Settings]  = \"Yes\"\n"),
         ":2: a value read under a name no setting has"},
        {v + t + QStringLiteral("stored value read: PTAStartup/Val]ues/Date = \"\"\n"),
         ":2: a value read under a name no setting has"},
        {v + t + QStringLiteral("setting read: [Settings] OPText = \"A\\x0aB\"\n"),
         ":2: a value read that holds a NUL or a line break, which no setting holds"},
        {v + t + QStringLiteral("stored value read: PTAStartup/Values/Date = \"\\x00\"\n"),
         ":2: a value read that holds a NUL or a line break, which no setting holds"},
        // The run writes nothing after its end line, whatever reason it gives there.
        {v + t + QStringLiteral("end: in order, the PTA was issued\n") + asked(1),
         ":3: a line after the end line (line 2), where the run wrote none"},
        {v + t + QStringLiteral("end: in order\n") + t
             + QStringLiteral("message \"  PTA Script \" (OK only):\n    Hi\n"),
         ":3: a line after the end line (line 2), where the run wrote none"},
        {v + t + QStringLiteral("request 1, entry: RT\n") + t
             + QStringLiteral("answer 1 after 1 ms, carried out:\n    ")
             + QString(LinkProtocol::kMaxLineBytes + 1, QLatin1Char('X')) + QStringLiteral("\n"),
         ":3: the answer to request 1 is larger than the link carries (4194304 bytes)"},
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("run.log"));
    // The cases share one file, which is written anew each time, so the path in the messages stays
    // the same.
    for (const auto& c : cases) {
        writeBytes(path, c.text.toUtf8());
        try {
            readRunLog(path);
            // Reached only if the log was accepted. Without it, a case the reader wrongly takes
            // would pass unnoticed.
            ADD_FAILURE() << "read: " << c.text.toStdString();
        } catch (const RunLogError& error) {
            // The whole message is compared, with path and line, so a second line or a further
            // remark fails as well. The log is cut to 300 characters in the output, because the
            // last case is over four million characters long.
            EXPECT_EQ(QString::fromUtf8(error.what()), path + QLatin1String(c.error)) << c.text.left(300).toStdString();
        }
    }
}

// What the run writes is read, in every form the shipped roads give it; a log whose line
// ends a mail turned into carriage returns reads as the run wrote it.
TEST(RunLogReader, ReadsEveryRecordedRoadAlsoWithCarriageReturns)
{
    const QDir logs(QStringLiteral(PTA_SOURCE_DIR "/tests/replay/logs"));
    const QStringList names = logs.entryList({QStringLiteral("*.log")}, QDir::Files);
    // An empty folder would let the loop below run zero times and the test pass without having
    // read a log.
    ASSERT_FALSE(names.isEmpty());
    QTemporaryDir folder;
    for (const QString& name : names) {
        const QString path = logs.filePath(name);
        RunLogRecord record;
        EXPECT_NO_THROW(record = readRunLog(path)) << name.toStdString();
        const QString mailed = folder.filePath(name);
        // All line ends are changed together. The reader takes a log with carriage returns
        // throughout or with none, and refuses a mixture, as the table above shows.
        writeBytes(mailed, readBytes(path).replace("\n", "\r\n"));
        RunLogRecord fromMail;
        EXPECT_NO_THROW(fromMail = readRunLog(mailed)) << name.toStdString();
        // The loop below indexes both records by the same number, so a difference in length has to
        // stop the test first.
        ASSERT_EQ(fromMail.requests.size(), record.requests.size()) << name.toStdString();
        for (qsizetype i = 0; i < record.requests.size(); ++i) {
            // A carriage return left at the end of a line would show up here, at the end of the
            // request, or in the display text of the next check.
            EXPECT_EQ(fromMail.requests.at(i).request, record.requests.at(i).request);
            EXPECT_EQ(fromMail.requests.at(i).display, record.requests.at(i).display);
        }
        EXPECT_EQ(fromMail.settings.size(), record.settings.size());
    }
}

TEST(RunLogReplay, AnswersWhatTheLogHoldsAndDivergesOnceAtTheFirstOtherRequest)
{
    RunLogRecord record;
    // The request is written as a log holds it, with the card masked. The same entry is used as
    // first and third request, with a booking read between them.
    LoggedRequest card;
    card.request = QStringLiteral("entry: FPCCVIXXXXXXXXXXXX1111/0829");
    card.display = QStringLiteral("OK");
    card.carriedOut = true;
    card.elapsedMs = 40;
    LoggedRequest read;
    read.request = QStringLiteral("booking read");
    read.bookingRead = true;
    record.requests = {card, read, card};

    // The flag decides whether answers carry the logged delay: with true the first is due after 40
    // ms, with false after 0.
    RunLogReplay timed(record, true);
    // The number comes whole while the log has it masked, so the replay can find them equal only
    // by masking what comes in.
    const ReplayAnswer first = timed.next(QStringLiteral("entry: FPCCVI4111111111111111/0829"));
    EXPECT_TRUE(first.divergence.isEmpty()) << "a card sent whole matches the masked log";
    EXPECT_EQ(first.answer.display, QStringLiteral("OK"));
    EXPECT_EQ(first.answer.delayMs, 40);
    EXPECT_EQ(timed.progress(), QStringLiteral("request 1 of 3"));

    RunLogReplay replay(record, false);
    // An entry that is already masked matches too, so masking it once more must not change it.
    EXPECT_EQ(replay.next(card.request).answer.delayMs, 0);
    const ReplayAnswer other = replay.next(QStringLiteral("entry: RT"));
    EXPECT_EQ(other.divergence,
              QStringLiteral("diverged at request 2 of 3: the log expected \"booking read\", came \"entry: RT\""));
    // The terminal side gets a text that says what happened, marked as not carried out, so the
    // script does not take it for the logged answer.
    EXPECT_EQ(other.answer.display, QStringLiteral("REPLAY DIVERGED AT REQUEST 2 OF 3"));
    EXPECT_FALSE(other.answer.carriedOut);
    // The booking read was what request 2 expected, and it is still refused: a replay does not
    // pick up again after it has diverged.
    EXPECT_FALSE(replay.next(QStringLiteral("booking read")).divergence.isEmpty())
        << "nothing is served after a divergence";
    // The outcome stays with the first divergence, although another request has been refused
    // since.
    EXPECT_EQ(replay.outcome(), other.divergence);

    RunLogReplay shortRun(record, false);
    shortRun.next(card.request);
    // A script that stops early has not diverged. The outcome names the last request served, so
    // one answered out of three reads as ended after request 1.
    EXPECT_EQ(shortRun.outcome(), QStringLiteral("the script ended after request 1 of 3"));
    shortRun.next(read.request);
    shortRun.next(card.request);
    EXPECT_EQ(shortRun.outcome(), QStringLiteral("replayed 3 requests, no divergence"));
    // After the third request the log has nothing left to compare with, so even a request equal to
    // its last one counts as a divergence.
    EXPECT_FALSE(shortRun.next(card.request).divergence.isEmpty()) << "a request past the log's last";
}
