#pragma once

#include <QString>
#include <QStringList>

// Reading the central system's displays (docs/host-entries.md): lines separated by a
// line feed; labelled displays keep the label in columns 1-8 and the value from 9.
namespace HostDisplay {

QStringList lines(const QString& display);
// The label and value of one line of a labelled display, blanks removed around both.
QString label(const QString& line);
QString value(const QString& line);
bool hasLabel(const QStringList& lines, const QString& label);
// The value of the first line with that label ("" when none), or of every such line.
QString firstValue(const QStringList& lines, const QString& label);
QStringList allValues(const QStringList& lines, const QString& label);
// Columns [from, to) of a line, blanks removed; to < 0 means to the end.
QString column(const QString& line, int from, int to);
// The booking display answers every accepted booking change.
bool isBookingDisplay(const QString& display);

} // namespace HostDisplay
