/*
 * Fills each entry in turn, starting a new one when the next piece would reach the limit.
 */
#include "update/JoinedEntries.h"

namespace {

// The host refuses an entry of 240 characters or more.
constexpr qsizetype kJoinedEntryLimit = 240;

} // namespace

QStringList joinedEntries(const QStringList& elements)
{
    QStringList entries;
    QString pending;
    for (const QString& element : elements) {
        const QString piece = element + QLatin1Char(';');
        // The ";" counts: with 200 characters pending, a piece of 39 still fits, one of 40 does
        // not.
        if (pending.size() + piece.size() < kJoinedEntryLimit) {
            pending += piece;
            continue;
        }
        if (!pending.isEmpty())
            entries.append(pending);
        pending = piece;
    }
    if (!pending.isEmpty())
        entries.append(pending);
    return entries;
}
