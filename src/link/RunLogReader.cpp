/*
 * Reads a run log into a record a replay can use, and stops with a RunLogError at the first thing
 * out of order. The text is first cut into timed events, each with its indented lines joined on;
 * the first event must carry the version, and the rest are sorted by pattern into requests, values
 * read, the run clock and other events. A request waits in m_pending until its answer or its break
 * arrives, and only then joins the record, so requests stand there complete and in order.
 */
#include "link/RunLogReader.h"

#include "link/RunLogFormat.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

using namespace RunLogFormat;

namespace {

// Lines of a log are a few kilobytes (a booking read); a log is never this long.
constexpr qint64 kLargestLog = 256LL * 1024 * 1024;

struct Event {
    // Counted from 1 and taken from the event's first line, so a fault further down a multi-line
    // answer is reported at the line where the answer starts.
    int line = 0;
    QDateTime time;
    QString text; // the first line after the time; the lines after it joined by "\n"
};

class Parser {
public:
    explicit Parser(QString path) : m_path(std::move(path)) {}

    RunLogRecord read();

private:
    // Being noreturn, it lets callers use what they have just checked without an else branch, and
    // lets unescapedAt() end in its catch block.
    [[noreturn]] void fail(int line, const QString& what) const
    {
        throw RunLogError(QStringLiteral("%1:%2: %3").arg(m_path).arg(line).arg(what).toStdString());
    }
    QList<Event> events(const QString& text) const;
    void take(const Event& event);
    void takeRequest(const Event& event, const QRegularExpressionMatch& match);
    void takeAnswer(const Event& event, const QRegularExpressionMatch& match);
    QString unescapedAt(int line, const QString& text) const;

    QString m_path;
    RunLogRecord m_record;
    // The one request still without an answer; empty between exchanges.
    std::optional<LoggedRequest> m_pending;
};

QList<Event> Parser::events(const QString& text) const
{
    static const QRegularExpression timed(
        QStringLiteral(R"re(^(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d) (.*)$)re"));
    // A complete log ends in a line break, which leaves an empty last part: "a\nb\n" splits into
    // "a", "b" and "". Anything else in that place is a line whose writing was interrupted.
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.last().isEmpty())
        fail(static_cast<int>(lines.size()), QStringLiteral("the log is cut short in the middle of a line"));
    lines.removeLast();
    QList<Event> read;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        const QString& line = lines.at(i);
        // An editor may take the blanks of an empty line of an answer away.
        if (line.isEmpty() || line.startsWith(kIndent)) {
            if (read.isEmpty())
                fail(number, QStringLiteral("not a run log: no version line"));
            // For an empty line mid() starts past the end and yields nothing, so the event gains a
            // bare line break.
            read.last().text += QLatin1Char('\n') + line.mid(kIndent.size());
            continue;
        }
        const QRegularExpressionMatch match = timed.match(line);
        if (!match.hasMatch())
            fail(number, QStringLiteral("not a line of a run log"));
        // The pattern checks only the shape of the digits; a month 13 passes it and is caught
        // here.
        const QDateTime time = QDateTime::fromString(match.captured(1), Qt::ISODateWithMs);
        if (!time.isValid())
            fail(number, QStringLiteral("a time that is no time"));
        read.append({number, time, match.captured(2)});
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
    // Checked before readAll(), so that an oversized file is never loaded into memory.
    if (file.size() > kLargestLog)
        fail(1, QStringLiteral("too large for a run log"));
    const QList<Event> all = events(QString::fromUtf8(file.readAll()));

    const Event& first = all.first();
    if (!first.text.startsWith(kVersionLine))
        fail(first.line, QStringLiteral("not a run log: no version line"));
    const QString version = first.text.mid(kVersionLine.size());
    // Compared as text, so "01" or a trailing blank is refused as well.
    if (version != QString::number(kVersion))
        fail(first.line,
             QStringLiteral("run log version %1 is not known; this reads version %2").arg(version).arg(kVersion));
    m_record.started = first.time;
    for (qsizetype i = 1; i < all.size(); ++i)
        take(all.at(i));
    if (m_pending)
        fail(m_pending->line, QStringLiteral("request %1 has no answer: the log is cut short").arg(m_pending->number));
    return m_record;
}

QString Parser::unescapedAt(int line, const QString& text) const
{
    // unescaped() knows neither file nor line, so its exception is turned into a RunLogError that
    // names both.
    try {
        return unescaped(text);
    } catch (const std::invalid_argument& wrong) {
        fail(line, QString::fromUtf8(wrong.what()));
    }
}

void Parser::take(const Event& event)
{
    // For "request 3, long entry: PV" the groups are 3, nothing, "long entry" and "PV". The dot
    // also matches line breaks, which keeps an entry of several lines whole.
    static const QRegularExpression request(
        QStringLiteral(R"re(^request (\d+), (?:(booking read)|([a-z ]+): (.*))$)re"),
        QRegularExpression::DotMatchesEverythingOption);
    // Whether the entry was carried out is optional here because a booking read's answer need not
    // say it; takeAnswer() demands it for entries.
    static const QRegularExpression answer(
        QStringLiteral(R"re(^answer (\d+) after (\d+) ms(?:, (carried out|not carried out))?:\n(.*)$)re"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression broke(QStringLiteral(R"re(^request (\d+) broke after (\d+) ms: )re"));
    // The value runs to the last quote of the text, since quoted() leaves inner quotes unescaped:
    // "say "x"" reads as say "x". The key ends before the first equals sign.
    static const QRegularExpression setting(QStringLiteral(R"re(^\[([^\]]*)\] ([^=]*) = "(.*)"$)re"));
    // The first two parts, application/section, form the section; the key may itself contain
    // slashes.
    static const QRegularExpression stored(QStringLiteral(R"re(^([^/]*/[^/]*)/([^=]*) = "(.*)"$)re"));
    static const QRegularExpression clock(
        QStringLiteral(R"re(^date (\d{4}-\d\d-\d\d), locale ([^,]*), decimal symbol ".*"$)re"));

    const QString& text = event.text;
    if (QRegularExpressionMatch match = answer.match(text); match.hasMatch())
        return takeAnswer(event, match);
    if (QRegularExpressionMatch match = broke.match(text); match.hasMatch()) {
        if (!m_pending || m_pending->number != match.captured(1).toInt())
            fail(event.line, QStringLiteral("request %1 broke, but it was not asked").arg(match.captured(1)));
        // A break closes the request just as an answer does, but display, carriedOut and booking
        // keep their defaults.
        m_pending->broke = true;
        m_pending->elapsedMs = match.captured(2).toLongLong();
        m_record.requests.append(*m_pending);
        m_pending.reset();
        return;
    }
    if (QRegularExpressionMatch match = request.match(text); match.hasMatch())
        return takeRequest(event, match);
    // Nothing may stand between a request and its answer or break, not even a value read.
    if (m_pending)
        fail(event.line, QStringLiteral("request %1 has no answer").arg(m_pending->number));
    if (text.startsWith(kSettingRead) || text.startsWith(kStoredValueRead)) {
        const bool isSetting = text.startsWith(kSettingRead);
        const QString rest = text.mid((isSetting ? kSettingRead : kStoredValueRead).size());
        const QRegularExpressionMatch match = (isSetting ? setting : stored).match(rest);
        if (!match.hasMatch())
            fail(event.line, QStringLiteral("a value read that is written wrong"));
        (isSetting ? m_record.settings : m_record.storedValues)
            .append({match.captured(1), match.captured(2), unescapedAt(event.line, match.captured(3))});
        return;
    }
    if (text.startsWith(kRunClock)) {
        const QRegularExpressionMatch match = clock.match(text.mid(kRunClock.size()));
        if (!match.hasMatch())
            fail(event.line, QStringLiteral("a run clock that is written wrong"));
        m_record.runDate = QDate::fromString(match.captured(1), Qt::ISODate);
        m_record.locale = match.captured(2);
        return;
    }
    // Whatever matches no known form is kept as logged, with its escapes still in place.
    m_record.events.append({event.line, text});
}

void Parser::takeRequest(const Event& event, const QRegularExpressionMatch& match)
{
    if (m_pending)
        fail(event.line, QStringLiteral("request %1 has no answer").arg(m_pending->number));
    LoggedRequest request;
    request.number = match.captured(1).toInt();
    request.line = event.line;
    // Numbers run from 1 without gaps, and the record holds only finished requests: with two of
    // them there, 3 is due.
    const int expected = static_cast<int>(m_record.requests.size()) + 1;
    if (request.number != expected)
        fail(event.line, QStringLiteral("request %1 where request %2 was due").arg(request.number).arg(expected));
    request.bookingRead = !match.captured(2).isEmpty();
    if (!request.bookingRead) {
        const std::optional<SendMode> mode = modeNamed(match.captured(3));
        if (!mode)
            fail(event.line, QStringLiteral("a request of a kind no run sends: %1").arg(match.captured(3)));
        request.mode = *mode;
        request.entry = unescapedAt(event.line, match.captured(4));
    }
    // Everything after the first comma and blank, still escaped: "request 3, long entry: PV"
    // leaves "long entry: PV".
    request.request = event.text.mid(event.text.indexOf(QStringLiteral(", ")) + 2);
    m_pending = request;
}

void Parser::takeAnswer(const Event& event, const QRegularExpressionMatch& match)
{
    if (!m_pending || m_pending->number != match.captured(1).toInt())
        fail(event.line, QStringLiteral("an answer to request %1, which was not asked").arg(match.captured(1)));
    LoggedRequest& request = *m_pending;
    request.elapsedMs = match.captured(2).toLongLong();
    const QString body = match.captured(4);
    if (request.bookingRead) {
        // A logged null means no booking was active, and booking stays empty.
        if (body != QLatin1String("null")) {
            QJsonParseError error{};
            const QJsonDocument document = QJsonDocument::fromJson(body.toUtf8(), &error);
            // A failed parse gives a null document, which is no object either, so this one test
            // covers broken JSON and JSON of another kind.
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
        request.display = unescapedAt(event.line, body);
    }
    // request refers into m_pending, so it must be copied into the record before the reset.
    m_record.requests.append(request);
    m_pending.reset();
}

} // namespace

RunLogRecord readRunLog(const QString& path)
{
    return Parser(path).read();
}
