/*
 * Holds INI text as a list of lines, each with its own line ending, and sorts them into headers,
 * keys and comments afresh at every lookup, so no index has to follow an edit. Reading and writing
 * take the same path: find the header, then go through the key lines up to the next header. The
 * first match wins in both, so a later duplicate section or key is neither read nor changed. Stray
 * lines are skipped here; a caller that must refuse them asks firstStrayLine before using the
 * values.
 */
#include "host/IniText.h"

#include <stdexcept>

namespace {

// A file with no line break yet gets the platform's own.
#ifdef Q_OS_WIN
const QString kNativeNewline = QStringLiteral("\r\n");
#else
const QString kNativeNewline = QStringLiteral("\n");
#endif

// Takes off at most one "\n" and then one "\r", so either style of ending goes and blanks at the
// end of the line stay.
QString withoutLineEnding(const QString& line)
{
    QString content = line;
    if (content.endsWith(QLatin1Char('\n')))
        content.chop(1);
    if (content.endsWith(QLatin1Char('\r')))
        content.chop(1);
    return content;
}

bool isComment(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

// The section a header line opens, or nothing for any other line.
std::optional<QString> headerName(const QString& line)
{
    const QString trimmed = withoutLineEnding(line).trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    // What follows the bracket is ignored: "[ TST ] ; note" opens "TST".
    return trimmed.mid(1, close - 1).trimmed();
}

struct KeyLine {
    QString key;
    qsizetype valueStart; // where the value begins in the line, blanks after "=" skipped
};

std::optional<KeyLine> keyLine(const QString& line)
{
    const QString content = withoutLineEnding(line);
    if (isComment(content.trimmed()) || headerName(line))
        return std::nullopt;
    const qsizetype equals = content.indexOf(QLatin1Char('='));
    if (equals < 0)
        return std::nullopt;
    // For "Queue = 5" the key is "Queue" and the value starts at 8. With nothing after "=" this
    // stops at the end of the content, before the line ending, so a value put there later stays on
    // its line.
    qsizetype valueStart = equals + 1;
    while (valueStart < content.size() && content.at(valueStart).isSpace())
        ++valueStart;
    return KeyLine{content.left(equals).trimmed(), valueStart};
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

} // namespace

IniText::IniText(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype newline = text.indexOf(QLatin1Char('\n'), start);
        // The break stays with its line; only the last line can lack one.
        const qsizetype end = newline < 0 ? text.size() : newline + 1;
        m_lines.append(text.mid(start, end - start));
        start = end;
    }
    // The first break decides for lines added later; in a file of mixed endings the existing lines
    // keep theirs.
    const qsizetype firstBreak = text.indexOf(QLatin1Char('\n'));
    if (firstBreak > 0 && text.at(firstBreak - 1) == QLatin1Char('\r'))
        m_newline = QStringLiteral("\r\n");
    else if (firstBreak >= 0)
        m_newline = QStringLiteral("\n");
    else
        m_newline = kNativeNewline;
}

qsizetype IniText::findSection(const QString& section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const std::optional<QString> name = headerName(m_lines.at(i));
        if (name && sameName(*name, section))
            return i;
    }
    return -1;
}

// One past the section's last line, which is the line count for the last section. Blank lines and
// comments above the next header still count as this section's.
qsizetype IniText::sectionEnd(qsizetype header) const
{
    qsizetype line = header + 1;
    while (line < m_lines.size() && !headerName(m_lines.at(line)))
        ++line;
    return line;
}

std::optional<QString> IniText::value(const QString& section, const QString& key) const
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return std::nullopt;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const std::optional<KeyLine> entry = keyLine(m_lines.at(i));
        // Blanks at the end are dropped, but a ";" after the value is part of it.
        if (entry && sameName(entry->key, key))
            return withoutLineEnding(m_lines.at(i)).mid(entry->valueStart).trimmed();
    }
    return std::nullopt;
}

// Lines above the first header are checked too, although no lookup by section reaches them. The
// number returned counts from 1, as an editor shows it.
std::optional<IniText::StrayLine> IniText::firstStrayLine() const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString& line = m_lines.at(i);
        const QString trimmed = withoutLineEnding(line).trimmed();
        if (trimmed.isEmpty() || isComment(trimmed) || headerName(line))
            continue;
        const std::optional<KeyLine> entry = keyLine(line);
        if (entry && !entry->key.isEmpty())
            continue;
        if (trimmed.startsWith(QLatin1Char('[')))
            return StrayLine{i + 1, QStringLiteral("its section name is not closed by \"]\"")};
        if (entry)
            return StrayLine{i + 1, QStringLiteral("it has no key name before \"=\"")};
        return StrayLine{i + 1, QStringLiteral("it has no \"=\"")};
    }
    return std::nullopt;
}

void IniText::endLastLine(qsizetype line)
{
    if (!m_lines.at(line).endsWith(QLatin1Char('\n')))
        m_lines[line].append(m_newline);
}

void IniText::setValue(const QString& section, const QString& key, const QString& value)
{
    // All three checks come before the first change, so a refused name or value leaves the lines
    // as they were. A "]" would end the section name early when it is read back.
    if (hasLineBreak(section) || section.contains(QLatin1Char(']')))
        throw std::invalid_argument("INI section name would break the file's lines");
    // Such a key would be read back as a shorter key, a header or a comment.
    if (key.trimmed().isEmpty() || hasLineBreak(key) || key.contains(QLatin1Char('='))
        || key.trimmed().startsWith(QLatin1Char('[')) || isComment(key.trimmed()))
        throw std::invalid_argument("INI key name would break the file's lines");
    if (hasLineBreak(value))
        throw std::invalid_argument("INI value would break the file's lines");

    const QString newLine = key + QLatin1Char('=') + value + m_newline;
    const qsizetype header = findSection(section);
    if (header < 0) {
        if (!m_lines.isEmpty()) {
            // Without this the new header would join an unfinished last line.
            endLastLine(m_lines.size() - 1);
            if (!withoutLineEnding(m_lines.last()).trimmed().isEmpty())
                m_lines.append(m_newline);
        }
        m_lines.append(QLatin1Char('[') + section + QLatin1Char(']') + m_newline);
        m_lines.append(newLine);
        return;
    }

    const qsizetype end = sectionEnd(header);
    // Starts at the header, so a section without keys gets its first one directly below it.
    qsizetype lastKey = header;
    for (qsizetype i = header + 1; i < end; ++i) {
        const std::optional<KeyLine> entry = keyLine(m_lines.at(i));
        if (!entry)
            continue;
        if (sameName(entry->key, key)) {
            const QString& line = m_lines.at(i);
            const QString ending = line.mid(withoutLineEnding(line).size());
            // Everything up to the value is kept: "Queue = 5" set to 7 becomes "Queue = 7" with
            // the same line ending. Blanks after the old value go.
            m_lines[i] = line.left(entry->valueStart) + value + ending;
            return;
        }
        lastKey = i;
    }
    // The new key goes below the section's last key, not at its end, so the blank lines and
    // comments before the next header stay next to it.
    endLastLine(lastKey);
    m_lines.insert(lastKey + 1, newLine);
}
