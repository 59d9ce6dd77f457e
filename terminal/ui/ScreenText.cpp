/*
 * Builds the text of entries and notes, ending in a newline that a caller can write out as it is
 * or chop.
 */
#include "ScreenText.h"

#include "server/TerminalCore.h"

namespace ScreenText {

QString exchange(const Exchange& exchange)
{
    const QString prompt = exchange.source == EntrySource::Script ? QStringLiteral("script> ") : QStringLiteral("> ");
    QString text = prompt + exchange.entry + QLatin1Char('\n');
    // An empty display adds no blank line. "OK" gains a newline, while "OK\n" does not get a
    // second one.
    if (!exchange.answer.display.isEmpty()) {
        text += exchange.answer.display;
        if (!text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
    }
    return text;
}

QString note(const QString& text)
{
    return QStringLiteral("-- %1\n").arg(text);
}

QString repeatedNote(const QString& text, int times)
{
    return times <= 1 ? note(text) : QStringLiteral("-- %1 (%2 times)\n").arg(text).arg(times);
}

} // namespace ScreenText
