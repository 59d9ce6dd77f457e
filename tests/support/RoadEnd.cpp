/*
 * Tells from a run's log how the run ended, by rules read from a text file. The constructor turns
 * each rule line, "NAME | condition | condition", into an End and throws a runtime_error at the
 * first line it cannot use. endOf then tries the ends in file order and returns the first whose
 * conditions all hold, so a narrower rule must stand above a wider one.
 */
#include "RoadEnd.h"

#include <QFile>

#include <algorithm>
#include <stdexcept>

namespace {

// The index counts from 0 and the message from 1: index 4 is reported as "path:5: ...".
[[noreturn]] void refuse(const QString& path, qsizetype index, const QString& what)
{
    throw std::runtime_error(QStringLiteral("%1:%2: %3").arg(path).arg(index + 1).arg(what).toStdString());
}

// Whether a text begins as a condition's TEXT says, a "#" in it standing for a number;
// that number, when TEXT has one.
struct Beginning {
    bool holds = false;
    std::optional<int> number;
};

// With the pattern "error # shown", the text "error 12 shown" has its digits at 6 and 7, and the
// rest, " shown", matches too: the result is true with 12. Without a digit at the "#" it does not
// hold.
Beginning beginsAs(const QString& text, const QString& pattern)
{
    const qsizetype hash = pattern.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return {text.startsWith(pattern), std::nullopt};
    if (!text.startsWith(pattern.left(hash)))
        return {};
    qsizetype digits = hash;
    while (digits < text.size() && text.at(digits) >= QLatin1Char('0') && text.at(digits) <= QLatin1Char('9'))
        ++digits;
    if (digits == hash || !text.mid(digits).startsWith(pattern.mid(hash + 1)))
        return {};
    return {true, text.mid(hash, digits - hash).toInt()};
}

} // namespace

RoadEndRule::RoadEndRule(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(path.toStdString() + ": cannot be read");
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Blank lines stay in the list, so that i keeps step with the line numbers of the file.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList parts = line.split(QLatin1Char('|'));
        const std::optional<ExpectedEnd::Kind> kind = expectedEndNamed(parts.takeFirst().trimmed());
        if (!kind || parts.isEmpty())
            refuse(path, i, QStringLiteral("an end needs the name an expect line gives it and a condition"));
        End end{*kind, {}};
        for (const QString& part : parts) {
            // "last error #" becomes the word "last" and the text "error #".
            const QString word = part.trimmed().section(QLatin1Char(' '), 0, 0);
            Condition condition{Condition::Word::End, part.trimmed().section(QLatin1Char(' '), 1).trimmed()};
            if (word == QLatin1String("logged"))
                condition.word = Condition::Word::Logged;
            else if (word == QLatin1String("last"))
                condition.word = Condition::Word::Last;
            else if (word != QLatin1String("end"))
                refuse(path, i, QStringLiteral("not a condition: ") + part.trimmed());
            // A bare "end" is allowed and accepts whatever the end line says, while an empty text
            // after the other two words would match every event. beginsAs looks at the first "#"
            // only, hence the limit of one.
            if ((condition.word != Condition::Word::End && condition.text.isEmpty())
                || condition.text.count(QLatin1Char('#')) > 1)
                refuse(path, i, QStringLiteral("not a condition: ") + part.trimmed());
            end.conditions.append(condition);
        }
        m_ends.append(end);
    }
}

std::optional<ExpectedEnd> RoadEndRule::endOf(const RunLogRecord& log) const
{
    // Stays 0 when the run sent nothing but booking reads.
    int lastEntry = 0;
    for (const LoggedRequest& request : log.requests)
        if (!request.bookingRead)
            lastEntry = std::max(lastEntry, request.line);
    const auto endLine = std::find_if(log.events.rbegin(), log.events.rend(), [](const LoggedEvent& event) {
        return event.text.startsWith(QLatin1String("end:"));
    });
    for (const End& end : m_ends) {
        // Made anew for each end, so a message or number picked up by an end that then fails is
        // not carried into the next.
        ExpectedEnd found{end.kind, QString()};
        const bool holds = std::all_of(end.conditions.begin(), end.conditions.end(), [&](const Condition& condition) {
            const auto begins = [&](const LoggedEvent& event) { return beginsAs(event.text, condition.text).holds; };
            switch (condition.word) {
            case Condition::Word::End:
                return endLine != log.events.rend() && beginsAs(endLine->text.mid(4).trimmed(), condition.text).holds;
            case Condition::Word::Logged:
                return std::any_of(log.events.begin(), log.events.end(), begins);
            case Condition::Word::Last: {
                const auto last = std::find_if(log.events.rbegin(), log.events.rend(), begins);
                if (last == log.events.rend() || last->line < lastEntry)
                    return false;
                // The message is what follows the event's first line, with its line breaks and
                // runs of spaces made single spaces. A condition without "#" leaves the error
                // number as it was.
                found.message = last->text.section(QLatin1Char('\n'), 1).simplified();
                found.error = beginsAs(last->text, condition.text).number.value_or(found.error);
                return true;
            }
            }
            return false;
        });
        if (holds)
            return found;
    }
    return std::nullopt;
}
