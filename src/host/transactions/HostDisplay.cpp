/*
 * Cuts a display into lines and picks labels, values and columns out of them. The label searches
 * compare the trimmed label exactly, case included, and work on the list that lines() returns.
 */
#include "host/transactions/HostDisplay.h"

namespace HostDisplay {

namespace {
constexpr int kLabelWidth = 8;
}

QStringList lines(const QString& display)
{
    QString text = display;
    // Carriage returns go first, so none is left at a line's end. Even an empty display gives a
    // list of one empty line.
    text.remove(QLatin1Char('\r'));
    return text.split(QLatin1Char('\n'));
}

QString label(const QString& line)
{
    return line.left(kLabelWidth).trimmed();
}

QString value(const QString& line)
{
    return line.mid(kLabelWidth).trimmed();
}

bool hasLabel(const QStringList& lines, const QString& wanted)
{
    for (const QString& line : lines)
        if (label(line) == wanted)
            return true;
    return false;
}

QString firstValue(const QStringList& lines, const QString& wanted)
{
    for (const QString& line : lines)
        if (label(line) == wanted)
            return value(line);
    return QString();
}

QStringList allValues(const QStringList& lines, const QString& wanted)
{
    QStringList values;
    for (const QString& line : lines)
        if (label(line) == wanted)
            values.append(value(line));
    return values;
}

QString column(const QString& line, int from, int to)
{
    // Positions count from 0: from 8 to 12 takes four characters, and a shorter line gives what it
    // has.
    return (to < 0 ? line.mid(from) : line.mid(from, to - from)).trimmed();
}

bool isBookingDisplay(const QString& display)
{
    return display.startsWith(QLatin1String("RP/"));
}

} // namespace HostDisplay
