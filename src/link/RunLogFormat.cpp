/*
 * Turns values into the words of a run log and back again. Send modes go through one table in both
 * directions, and texts through a pair of functions that undo each other. Escaping leaves no
 * control character in a line, so a text cannot start a log line of its own.
 */
#include "link/RunLogFormat.h"

#include "link/MessageStyle.h"

#include <QStringList>

#include <stdexcept>

namespace RunLogFormat {

namespace {

struct NamedMode {
    SendMode mode;
    const char* name;
};

// Writing and reading both search this table: a send mode without a row here would be logged as an
// empty name, which modeNamed cannot read back.
constexpr NamedMode kModes[] = {{SendMode::Entry, "entry"},
                                {SendMode::EntryEx, "long entry"},
                                {SendMode::Display, "display entry"},
                                {SendMode::EntryOK, "checked entry"}};

constexpr int kHexDigits = 2;
constexpr int kHexBase = 16;

} // namespace

QString modeName(SendMode mode)
{
    for (const NamedMode& named : kModes)
        if (named.mode == mode)
            return QLatin1String(named.name);
    return QString();
}

std::optional<SendMode> modeNamed(const QString& name)
{
    for (const NamedMode& named : kModes)
        if (name == QLatin1String(named.name))
            return named.mode;
    return std::nullopt;
}

std::optional<QString> scriptErrorShown(qint32 number)
{
    // Unsigned arithmetic lets one range test catch both sides: 0x8004004B gives 75, the base
    // itself gives 0, and a number below the base wraps round to a value far above the limit.
    const quint32 index = static_cast<quint32>(number) - kScriptErrorBase;
    if (index < 1 || index > static_cast<quint32>(kLargestScriptError))
        return std::nullopt;
    return kScriptError + QString::number(index) + QStringLiteral(" shown");
}

QString styleName(int style)
{
    // Style 49 is 1 + 48 and reads "OK/Cancel, warning"; icon bits that match no case add no word.
    QStringList parts{(style & MessageStyle::OkCancel) != 0 ? QStringLiteral("OK/Cancel") : QStringLiteral("OK only")};
    // The icon bits as the message box reads them (16, 48, 64).
    switch (style & 0x70) {
    case MessageStyle::Critical:
        parts.append(QStringLiteral("critical"));
        break;
    case MessageStyle::Warning:
        parts.append(QStringLiteral("warning"));
        break;
    case MessageStyle::Information:
        parts.append(QStringLiteral("information"));
        break;
    default:
        break;
    }
    return parts.join(QStringLiteral(", "));
}

namespace {

QString escapedText(const QString& text, bool keepLineBreaks)
{
    QString result;
    result.reserve(text.size());
    for (const QChar character : text) {
        // The backslash is doubled so that one in the result starts an escape and nothing else: a
        // tab becomes \x09, while a typed \x09 becomes \\x09.
        if (character == QLatin1Char('\\'))
            result += QStringLiteral("\\\\");
        else if ((character != QLatin1Char('\n') || !keepLineBreaks)
                 && (character.unicode() < 0x20 || character.unicode() == 0x7f))
            result += QStringLiteral("\\x%1").arg(character.unicode(), kHexDigits, kHexBase, QLatin1Char('0'));
        else
            result += character;
    }
    return result;
}

} // namespace

QString escaped(const QString& text)
{
    return escapedText(text, true);
}

QString escapedOneLine(const QString& text)
{
    return escapedText(text, false);
}

QString unescaped(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('\\')) {
            result += text.at(i);
            continue;
        }
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\\')) {
            result += QLatin1Char('\\');
            ++i;
            continue;
        }
        bool ok = false;
        // The bound makes sure that the x and two more characters follow; otherwise ok stays false
        // and the text is refused.
        const uint code = i + 3 < text.size() && text.at(i + 1) == QLatin1Char('x')
                              ? text.mid(i + 2, kHexDigits).toUInt(&ok, kHexBase)
                              : 0;
        if (!ok)
            throw std::invalid_argument("a backslash that is no \\\\ and no \\xNN");
        result += QChar(static_cast<char16_t>(code));
        // Moves to the last digit; the loop's own step then leaves the escape.
        i += 1 + kHexDigits;
    }
    return result;
}

QString quoted(const QString& value)
{
    return QLatin1Char('"') + escapedOneLine(value) + QLatin1Char('"');
}

} // namespace RunLogFormat
