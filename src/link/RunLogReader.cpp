/*
 * Reads a run's log back into a RunLogRecord, strictly: a line that breaks the format raises
 * RunLogError with the path and the line. The text is first cut into events, a line together with
 * the indented lines under it, and the events are then taken in file order. A request stays
 * pending until its answer or its break arrives, and is then moved to the record. Order matters
 * throughout, since answers, references to earlier bookings and choices in a selection are checked
 * against what came before them.
 */
#include "link/RunLogReader.h"

#include "link/LinkProtocol.h"
#include "link/RunLogFormat.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimeZone>

using namespace RunLogFormat;

namespace {

// Lines of a log are a few kilobytes (a booking read); a log is never this long.
constexpr qint64 kLargestLog = 256LL * 1024 * 1024;

struct Event {
    // Counted from 1 in the file, for the error messages.
    int line = 0;
    QDateTime time;    // none in the stable form
    QString text;      // the first line after the time; the lines after it joined by "\n"
    int continued = 0; // how many indented lines follow the first
};

// The stable form of a log has no times: a replay of one runs on the day its run clock
// line gives, at noon UTC, far from either end of the day.
constexpr int kStableFormHour = 12;

// The forms of the lines that say what the run showed and what the agent did: a replay
// plays the agent from them, so none may be written in a way the run never writes.
struct AgentLineForm {
    // The start picks the form; the whole text of the event must then match it, or the log is
    // refused.
    QLatin1String start;
    QRegularExpression form;
    // Completes the error "... that is written wrong".
    const char* what;
};

const QList<AgentLineForm>& agentLineForms()
{
    // \A and \z bind a form to the whole event. A $ would also match before a final line break and
    // so accept an empty indented line under "answered OK", which takeAgentLine does not check for
    // separately.
    static const QList<AgentLineForm> forms{
        {QLatin1String("message "),
         QRegularExpression(
             QStringLiteral(
                 R"re(\Amessage "[^"\n]*" \((?:OK only|OK/Cancel)(?:, (?:critical|warning|information))?\):\n.*\z)re"),
             QRegularExpression::DotMatchesEverythingOption),
         "a message"},
        {QLatin1String("answered"), QRegularExpression(QStringLiteral(R"re(\Aanswered (?:OK|Cancel)\z)re")),
         "an answer to a message"},
        {QLatin1String("script error "),
         QRegularExpression(QStringLiteral(R"re(\Ascript error ([1-9]\d{0,4}) shown\z)re")), "a script error"},
        {QLatin1String("MCO selection"),
         QRegularExpression(QStringLiteral(
             R"re(\AMCO selection(?: shown with ([1-9]\d{0,3}) rows|: row ([1-9]\d{0,3}) chosen| cancelled)\z)re")),
         "an MCO selection"},
        {QLatin1String("TST selection"),
         QRegularExpression(QStringLiteral(
             R"re(\ATST selection(?: shown with TSTs (\d{1,4}(?:,\d{1,4})*)|: TSTs (\d{1,4}(?:,\d{1,4})*) chosen| cancelled)\z)re")),
         "a TST selection"},
        {QLatin1String("wait for the MCO documents"),
         QRegularExpression(QStringLiteral(R"re(\Await for the MCO documents (?:shown|cancelled)\z)re")),
         "the wait for the MCO documents"},
        {QLatin1String("PTA dialog"),
         QRegularExpression(QStringLiteral(R"re(\APTA dialog (?:shown with|(?:OK pressed|Cancel pressed|closed with )re"
                                           R"re(its close box), the agent changed):(?:\n.*)?\z)re"),
                            QRegularExpression::DotMatchesEverythingOption),
         "the PTA dialog"},
    };
    return forms;
}

// A name of a setting as the INI file holds it, on a line of its own: never one that
// could end its line or its section.
bool isSettingName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char(']')) && !name.contains(QLatin1Char('\n'));
}

// No INI line and no per-user value holds these.
bool isSettingValue(const QString& value)
{
    return !value.contains(QChar(u'\0')) && !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r'));
}

// Holds what must be remembered from one event to the next while a log is read. The events have to
// reach take() in file order, because it judges a line by the state the earlier ones left.
class Parser {
public:
    explicit Parser(QString path) : m_path(std::move(path)) {}

    RunLogRecord read();

private:
    // Being noreturn, it lets the callers use a value right after the test that refuses a missing
    // one.
    [[noreturn]] void fail(int line, const QString& what) const
    {
        throw RunLogError(QStringLiteral("%1:%2: %3").arg(m_path).arg(line).arg(what).toStdString());
    }
    QList<Event> events(const QString& text);
    void take(const Event& event);
    void takeRequest(const Event& event, const QRegularExpressionMatch& match);
    void takeAnswer(const Event& event, const QRegularExpressionMatch& match);
    void takeSameBooking(const Event& event, const QRegularExpressionMatch& match);
    // The request answered; a booking read is the one the next reference names.
    void finish(const LoggedRequest& request);
    // The milliseconds a request took: written in a log with times, never without.
    qint64 elapsedAt(const Event& event, const QRegularExpressionMatch& match, int group) const;
    void takeValueRead(const Event& event);
    void takeAgentLine(const Event& event, const AgentLineForm& form);
    void requireOneLine(const Event& event) const;
    // The text unescaped; an escape that is wrong is named by the line it stands on,
    // the event's first line being firstLine.
    QString unescapedAt(int firstLine, const QString& text) const;

    QString m_path;
    // The log's lines start with their times (a run's own log), or none does (its
    // stable form).
    bool m_timed = true;
    // Taken from the first line before any other event, as it decides whether a booking may be
    // given by reference.
    int m_version = 0;
    RunLogRecord m_record;
    // The request that waits for its answer. While it is set, take() accepts its answer or the
    // line that says it broke, and refuses other events.
    std::optional<LoggedRequest> m_pending;
    // Where the last booking read stands in m_record.requests; -1 before the first.
    qsizetype m_lastBookingRead = -1;
    // The TSTs and the rows the last selection showed: a choice names one of them.
    QStringList m_tstsShown;
    // 0 until a selection has been shown, so that a row chosen before then is refused.
    int m_mcoRowsShown = 0;
    // The line of a script error whose box is the next event; 0 when none is due.
    int m_scriptErrorLine = 0;
    // 0 until the end line is met; after that any further event is an error.
    int m_endLine = 0;
};

QList<Event> Parser::events(const QString& text)
{
    // The time needs its milliseconds and an offset such as +01:00, then one blank; what follows
    // is the text of the event.
    static const QRegularExpression timed(
        QStringLiteral(R"re(^(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d) (.*)$)re"));
    // A text that ends in a line break splits into its lines and one empty item. If the last item
    // holds anything, the final line was not finished. An empty file also yields one empty item
    // and is refused further down, where no event was read.
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.last().isEmpty())
        fail(static_cast<int>(lines.size()), QStringLiteral("the log is cut short in the middle of a line"));
    lines.removeLast();
    // A log that went through a mail or an editor may come back with carriage returns
    // at its line ends: read as the run wrote it, when every line has one. The run
    // escapes every carriage return of its own texts, so no other is its.
    const bool carriageReturns = !lines.isEmpty() && lines.first().endsWith(QLatin1Char('\r'));
    QList<Event> read;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        QString line = lines.at(i);
        if (carriageReturns) {
            if (!line.endsWith(QLatin1Char('\r')))
                fail(number, QStringLiteral("a line end without the carriage return the lines above end in"));
            line.chop(1);
        }
        if (line.contains(QLatin1Char('\r')))
            fail(number, QStringLiteral("a carriage return, which no run log holds unescaped"));
        // An editor may take the blanks of an empty line of an answer away.
        if (line.isEmpty() || line.startsWith(kIndent)) {
            if (read.isEmpty())
                fail(number, QStringLiteral("not a run log: no version line"));
            // For an emptied line mid() gives an empty string, so the line break is still added
            // and the answer keeps its empty line. Four blanks are taken off and no more, as
            // further ones belong to the text.
            read.last().text += QLatin1Char('\n') + line.mid(kIndent.size());
            ++read.last().continued;
            continue;
        }
        const QRegularExpressionMatch match = timed.match(line);
        // The first line says the form: with its time, as a run writes its log, or
        // without, as the stable form has it.
        if (read.isEmpty())
            m_timed = match.hasMatch();
        if (!m_timed) {
            if (match.hasMatch())
                fail(number, QStringLiteral("a line with a time in a log whose first line has none"));
            // Four blanks would have made it a continuation above; fewer, or a tab, fit no line of
            // a log. The line is not empty here, so front() is allowed.
            if (line.front().isSpace())
                fail(number, QStringLiteral("not a line of a run log"));
            read.append({number, QDateTime(), line, 0});
            continue;
        }
        if (!match.hasMatch())
            fail(number, QStringLiteral("not a line of a run log"));
        const QDateTime time = QDateTime::fromString(match.captured(1), Qt::ISODateWithMs);
        // The pattern checks the shape alone: a month 13 gets past it and is caught here.
        if (!time.isValid())
            fail(number, QStringLiteral("a time that is no time"));
        read.append({number, time, match.captured(2), 0});
    }
    if (read.isEmpty())
        fail(1, QStringLiteral("not a run log: the file is empty"));
    return read;
}

RunLogRecord Parser::read()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        throw RunLogError(QStringLiteral("%1: cannot be read: %2").arg(m_path, file.errorString()).toStdString());
    // Checked before the file is read, so that a huge one is not loaded into memory.
    if (file.size() > kLargestLog)
        fail(1, QStringLiteral("too large for a run log"));
    const QList<Event> all = events(QString::fromUtf8(file.readAll()));

    // There is a first event, since events() fails on a log without one.
    const Event& first = all.first();
    if (!first.text.startsWith(kVersionLine))
        fail(first.line, QStringLiteral("not a run log: no version line"));
    requireOneLine(first);
    const QString version = first.text.mid(kVersionLine.size());
    static const QRegularExpression number(QStringLiteral("^[1-9][0-9]{0,3}$"));
    // At most four digits, so toInt() cannot overflow. Anything else, "02" for one, becomes 0 and
    // is refused by the range test.
    m_version = number.match(version).hasMatch() ? version.toInt() : 0;
    if (m_version < 1 || m_version > kVersion)
        fail(first.line, QStringLiteral("run log version %1 is not known; this reads versions up to %2")
                             .arg(escapedOneLine(version))
                             .arg(kVersion));
    for (qsizetype i = 1; i < all.size(); ++i) {
        if (m_endLine != 0)
            fail(all.at(i).line,
                 QStringLiteral("a line after the end line (line %1), where the run wrote none").arg(m_endLine));
        take(all.at(i));
    }
    // What is still open at the end shows a log that was cut off between two lines. A missing end
    // line alone is no error.
    if (m_pending)
        fail(m_pending->line, QStringLiteral("request %1 has no answer: the log is cut short").arg(m_pending->number));
    if (m_scriptErrorLine != 0)
        fail(m_scriptErrorLine, QStringLiteral("a script error with no message box after it: the log is cut short"));
    // With times, the run started at the time of its version line. Without them the day must come
    // from a run clock line.
    if (m_timed) {
        m_record.started = first.time;
    } else {
        if (!m_record.runDate.isValid())
            fail(first.line, QStringLiteral("a log without times that has no run clock line: no day to replay it on"));
        m_record.started = QDateTime(m_record.runDate, QTime(kStableFormHour, 0), QTimeZone::utc());
    }
    return m_record;
}

// An optional group that took no part in the match has the start -1. "answer 3 after 120 ms" gives
// 120 in a log with times and fails in the stable form; "answer 3" gives 0 in the stable form and
// fails in a log with times.
qint64 Parser::elapsedAt(const Event& event, const QRegularExpressionMatch& match, int group) const
{
    const bool written = match.capturedStart(group) >= 0;
    if (written != m_timed)
        fail(event.line, m_timed ? QStringLiteral("a request without the milliseconds it took")
                                 : QStringLiteral("the milliseconds a request took, in a log without times"));
    return written ? match.captured(group).toLongLong() : 0;
}

void Parser::finish(const LoggedRequest& request)
{
    // The callers pass a reference to the value inside m_pending, so the request must be copied
    // into the record before m_pending is reset below.
    m_record.requests.append(request);
    // A booking read that broke counts as well. It holds no booking, so a reference to it is
    // refused in takeSameBooking.
    if (request.bookingRead)
        m_lastBookingRead = m_record.requests.size() - 1;
    m_pending.reset();
}

QString Parser::unescapedAt(int firstLine, const QString& text) const
{
    // Unescaping line by line lets the error name the right line: with firstLine 40, a wrong
    // escape in the third line is reported at 42. An escape cannot run over a line break, so
    // joining the lines again loses nothing.
    const QStringList lines = text.split(QLatin1Char('\n'));
    QStringList read;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        try {
            read.append(unescaped(lines.at(i)));
        } catch (const std::invalid_argument& wrong) {
            fail(firstLine + static_cast<int>(i), QString::fromUtf8(wrong.what()));
        }
    }
    return read.join(QLatin1Char('\n'));
}

void Parser::requireOneLine(const Event& event) const
{
    // The line named is the first indented one, directly below the event's own.
    if (event.continued > 0)
        fail(event.line + 1, QStringLiteral("an indented line under a line that takes none"));
}

// Sorts an event by its first words, and the order of the tests carries meaning. Answers, broken
// requests and new requests come first, as they deal with m_pending themselves. The kinds after
// them may not stand between a request and its answer.
void Parser::take(const Event& event)
{
    static const QRegularExpression request(
        QStringLiteral(R"re(^request (\d+), (?:(booking read)|([a-z ]+): (.*))$)re"));
    // The groups are the number, the milliseconds, whether the entry was carried out, and the
    // body. The dot matches line breaks too, so the body takes in the indented lines to the end.
    static const QRegularExpression answer(
        QStringLiteral(R"re(^answer (\d+)(?: after (\d+) ms)?(?:, (carried out|not carried out))?:\n(.*)$)re"),
        QRegularExpression::DotMatchesEverythingOption);
    // Lines under a reference are let through here, so that takeSameBooking can refuse them with a
    // message of their own.
    static const QRegularExpression sameBooking(
        QStringLiteral(R"re(^answer (\d+)(?: after (\d+) ms)?, the same booking as answer (\d+)(?:\n|$))re"));
    static const QRegularExpression broke(QStringLiteral(R"re(^request (\d+) broke(?: after (\d+) ms)?: )re"));
    static const QRegularExpression clock(
        QStringLiteral(R"re(^date (\d{4}-\d\d-\d\d), locale ([^,]*), decimal symbol ".*"$)re"));

    const QString& text = event.text;
    // The run names a script error just before the box that shows it.
    if (m_scriptErrorLine != 0 && !text.startsWith(QLatin1String("message ")))
        fail(m_scriptErrorLine, QStringLiteral("a script error with no message box after it"));
    m_scriptErrorLine = 0;
    if (QRegularExpressionMatch match = answer.match(text); match.hasMatch())
        return takeAnswer(event, match);
    if (QRegularExpressionMatch match = sameBooking.match(text); match.hasMatch())
        return takeSameBooking(event, match);
    // Tested before the plain request: "request 5 broke" starts with the same word, but would fail
    // the request pattern, which wants a comma after the number.
    if (QRegularExpressionMatch match = broke.match(text); match.hasMatch()) {
        requireOneLine(event);
        if (!m_pending || m_pending->number != match.captured(1).toInt())
            fail(event.line, QStringLiteral("request %1 broke, but it was not asked").arg(match.captured(1)));
        m_pending->broke = true;
        m_pending->elapsedMs = elapsedAt(event, match, 2);
        finish(*m_pending);
        return;
    }
    if (text.startsWith(kRequest)) {
        requireOneLine(event);
        const QRegularExpressionMatch match = request.match(text);
        if (!match.hasMatch())
            fail(event.line, QStringLiteral("a request that is written wrong"));
        return takeRequest(event, match);
    }
    // From here on the event belongs to no request, so the last one must have been answered.
    if (m_pending)
        fail(event.line, QStringLiteral("request %1 has no answer").arg(m_pending->number));
    if (text.startsWith(kSettingRead) || text.startsWith(kStoredValueRead))
        return takeValueRead(event);
    if (text.startsWith(kRunClock)) {
        requireOneLine(event);
        const QRegularExpressionMatch match = clock.match(text.mid(kRunClock.size()));
        if (!match.hasMatch())
            fail(event.line, QStringLiteral("a run clock that is written wrong"));
        // A later run clock line replaces the day and the locale of an earlier one.
        m_record.runDate = QDate::fromString(match.captured(1), Qt::ISODate);
        m_record.locale = match.captured(2);
        return;
    }
    for (const AgentLineForm& form : agentLineForms())
        if (text.startsWith(form.start))
            return takeAgentLine(event, form);
    // The end line's reason is the run's to word; after it the run writes nothing.
    if (text.startsWith(kEnd))
        m_endLine = event.line;
    // A line that none of the tests above claims is kept as it stands rather than refused; the end
    // line is recorded here too.
    m_record.events.append({event.line, text});
}

void Parser::takeValueRead(const Event& event)
{
    // The value runs to the last quote on the line, so quotes inside it need no escape: [A] B = "x
    // "y" = z" gives the key B and the value x "y" = z.
    static const QRegularExpression setting(QStringLiteral(R"re(^\[([^\]]*)\] ([^=]*) = "(.*)"$)re"));
    // The section is the first two parts of the path: A/B/C = "x" gives the section A/B and the
    // key C.
    static const QRegularExpression stored(QStringLiteral(R"re(^([^/]*/[^/]*)/([^=]*) = "(.*)"$)re"));
    requireOneLine(event);
    const QString& text = event.text;
    const bool isSetting = text.startsWith(kSettingRead);
    const QString rest = text.mid((isSetting ? kSettingRead : kStoredValueRead).size());
    const QRegularExpressionMatch match = (isSetting ? setting : stored).match(rest);
    if (!match.hasMatch())
        fail(event.line, QStringLiteral("a value read that is written wrong"));
    const LoggedValue value{match.captured(1), match.captured(2), unescapedAt(event.line, match.captured(3))};
    // The patterns let an empty key through, and a "]" in a key or in a stored value's path; both
    // are refused here.
    if (!isSettingName(value.section) || !isSettingName(value.key))
        fail(event.line, QStringLiteral("a value read under a name no setting has"));
    // Tested after unescaping, because a line break written as \x0a passes the pattern and shows
    // itself only now.
    if (!isSettingValue(value.value))
        fail(event.line, QStringLiteral("a value read that holds a NUL or a line break, which no setting holds"));
    (isSetting ? m_record.settings : m_record.storedValues).append(value);
}

void Parser::takeAgentLine(const Event& event, const AgentLineForm& form)
{
    const QRegularExpressionMatch match = form.form.match(event.text);
    if (!match.hasMatch())
        fail(event.line, QStringLiteral("%1 that is written wrong").arg(QLatin1String(form.what)));
    if (form.start == QLatin1String("script error ")) {
        // The form allows five digits, up to 99999, but the largest index is 65535.
        if (match.captured(1).toInt() > kLargestScriptError)
            fail(event.line, QStringLiteral("%1 that is written wrong").arg(QLatin1String(form.what)));
        // Makes take() insist that the next event is a message, and read() fail if the log ends
        // first.
        m_scriptErrorLine = event.line;
    } else if (form.start == QLatin1String("MCO selection")) {
        // Group 1 is the number of rows shown, group 2 the row chosen. After "shown with 3 rows",
        // row 3 passes and row 4 fails; a cancelled selection fills neither group and changes
        // nothing.
        if (!match.captured(1).isEmpty())
            m_mcoRowsShown = match.captured(1).toInt();
        else if (!match.captured(2).isEmpty() && match.captured(2).toInt() > m_mcoRowsShown)
            fail(event.line, QStringLiteral("an MCO row chosen that the selection did not show"));
    } else if (form.start == QLatin1String("TST selection")) {
        // A cancelled selection has no group 2, and splitting its empty text gives one empty item,
        // which the loop skips. TSTs are compared as text, so 1 and 01 are different ones.
        if (!match.captured(1).isEmpty())
            m_tstsShown = match.captured(1).split(QLatin1Char(','));
        else
            for (const QString& chosen : match.captured(2).split(QLatin1Char(',')))
                if (!chosen.isEmpty() && !m_tstsShown.contains(chosen))
                    fail(event.line, QStringLiteral("a TST chosen that the selection did not show"));
    }
    m_record.events.append({event.line, event.text});
}

void Parser::takeRequest(const Event& event, const QRegularExpressionMatch& match)
{
    if (m_pending)
        fail(event.line, QStringLiteral("request %1 has no answer").arg(m_pending->number));
    LoggedRequest request;
    // Digits too large for an int give 0, which fails the test below, as the numbers due start at
    // 1.
    request.number = match.captured(1).toInt();
    request.line = event.line;
    // No request is pending here, so the record holds every earlier one: after four of them,
    // number 5 is due.
    const int expected = static_cast<int>(m_record.requests.size()) + 1;
    if (request.number != expected)
        fail(event.line, QStringLiteral("request %1 where request %2 was due").arg(request.number).arg(expected));
    request.bookingRead = !match.captured(2).isEmpty();
    if (!request.bookingRead) {
        // This is the modeNamed of RunLogFormat, which knows the log's words such as "long entry",
        // not the link's "entryEx".
        const std::optional<SendMode> mode = modeNamed(match.captured(3));
        if (!mode)
            fail(event.line,
                 QStringLiteral("a request of a kind no run sends: %1").arg(escapedOneLine(match.captured(3))));
        request.mode = *mode;
        request.entry = unescapedAt(event.line, match.captured(4));
    }
    // Keeps what follows the number as the log has it, escapes included, while entry holds the
    // unescaped text. The first ", " is the one after the number: "request 7, booking read" leaves
    // "booking read".
    request.request = event.text.mid(event.text.indexOf(QStringLiteral(", ")) + 2);
    m_pending = request;
}

void Parser::takeAnswer(const Event& event, const QRegularExpressionMatch& match)
{
    if (!m_pending || m_pending->number != match.captured(1).toInt())
        fail(event.line, QStringLiteral("an answer to request %1, which was not asked").arg(match.captured(1)));
    // A reference into m_pending, valid until finish() resets it.
    LoggedRequest& request = *m_pending;
    request.elapsedMs = elapsedAt(event, match, 2);
    const QString body = match.captured(4);
    // The limit counts bytes, so the UTF-8 form is measured rather than the number of characters.
    // The body is still escaped at this point.
    if (body.toUtf8().size() > LinkProtocol::kMaxLineBytes)
        fail(event.line, QStringLiteral("the answer to request %1 is larger than the link carries (%2 bytes)")
                             .arg(request.number)
                             .arg(LinkProtocol::kMaxLineBytes));
    if (request.bookingRead) {
        // "null" is a read that found no booking, and request.booking then stays empty. Text that
        // cannot be parsed gives a document that is no object, so the one test below refuses it
        // along with arrays.
        if (body != QLatin1String("null")) {
            QJsonParseError error{};
            const QJsonDocument document = QJsonDocument::fromJson(body.toUtf8(), &error);
            if (!document.isObject())
                fail(event.line, QStringLiteral("the answer to request %1 is no booking").arg(request.number));
            request.booking = document.object();
        }
    } else {
        if (match.captured(3).isEmpty())
            fail(
                event.line,
                QStringLiteral("the answer to request %1 does not say whether it was carried out").arg(request.number));
        request.carriedOut = match.captured(3) == kCarriedOut;
        // The body begins on the line under the answer line, hence the + 1.
        request.display = unescapedAt(event.line + 1, body);
    }
    finish(request);
}

void Parser::takeSameBooking(const Event& event, const QRegularExpressionMatch& match)
{
    requireOneLine(event);
    const int number = match.captured(1).toInt();
    if (!m_pending || m_pending->number != number)
        fail(event.line, QStringLiteral("an answer to request %1, which was not asked").arg(number));
    LoggedRequest& request = *m_pending;
    request.elapsedMs = elapsedAt(event, match, 2);
    // An entry's answer needs a display text and whether it was carried out, and a reference gives
    // neither.
    if (!request.bookingRead)
        fail(event.line,
             QStringLiteral("the answer to request %1 does not say whether it was carried out").arg(number));
    if (m_version < kSameBookingSince)
        fail(event.line, QStringLiteral("a booking by reference, which a version %1 log does not hold").arg(m_version));
    const QString named = match.captured(3);
    // The reference must name the latest booking read, even if that one was a reference itself:
    // when answer 4 refers to answer 2, answer 6 has to name 4. Numbers are compared as text, so
    // "04" does not pass for 4.
    const LoggedRequest* before = m_lastBookingRead < 0 ? nullptr : &m_record.requests.at(m_lastBookingRead);
    if (!before || QString::number(before->number) != named)
        fail(event.line, QStringLiteral("answer %1 refers to answer %2, which is not the booking read before it")
                             .arg(number)
                             .arg(named));
    if (!before->booking)
        fail(event.line,
             QStringLiteral("answer %1 refers to answer %2, which found no booking").arg(number).arg(named));
    // Copied before finish() appends to the list that before points into, since appending may move
    // its elements. The copy also lets the next reference find the booking here.
    request.booking = before->booking;
    finish(request);
}

} // namespace

RunLogRecord readRunLog(const QString& path)
{
    // Every call gets a new Parser, since its members keep the state of the log they have read.
    return Parser(path).read();
}
