/*
 * Converts line breaks for display.
 */
#include "host/Prompt.h"

QString promptDisplayText(const QString& text)
{
    QString shown = text;
    // Pairs go first, or "\r\n" would become two breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}
