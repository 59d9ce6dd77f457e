#include "host/transactions/RMStringSplitter.h"

#include "link/EntryLimits.h"

#include <QRegularExpression>

namespace {

// The remark text and the associations behind it ("/P1-2/S3").
std::pair<QString, QString> splitAssociations(const QString& body)
{
    static const QRegularExpression trailing(QStringLiteral("((?:/P[0-9,-]+)?(?:/S[0-9,+-]+)?)$"));
    const QRegularExpressionMatch match = trailing.match(body);
    const qsizetype cut = body.size() - match.capturedLength(1);
    return {body.left(cut), body.mid(cut)};
}

// The most characters the pieces of a text of `length` characters can take, joined by
// ";". A cut at a blank leaves the next piece the word that would not fit, so any two
// pieces in a row, with the blanks dropped between them, cover more than one piece's
// room of the text: at most two pieces for every room and one characters, and one more
// for what is left.
qsizetype longestCutEntry(qsizetype length, qsizetype associations, qsizetype marker)
{
    qsizetype pieces = 1;
    if (length > EntryLimits::kRemarkText) {
        // The later pieces of a back-office remark give one character to their "*".
        const qsizetype pair = EntryLimits::kRemarkText - marker + 1;
        pieces = 2 * (length / pair) + (length % pair > 0 ? 1 : 0);
    }
    const qsizetype perPiece = QStringLiteral("RM").size() + associations;
    return length + pieces * perPiece + (pieces - 1) * (QStringLiteral(";").size() + marker);
}

} // namespace

qsizetype RMStringSplitter::longestTextWithin(qsizetype entryLength, qsizetype associations, bool backOffice)
{
    const qsizetype marker = backOffice ? 1 : 0;
    qsizetype length = 0;
    while (longestCutEntry(length + 1, associations, marker) <= entryLength)
        ++length;
    return length;
}

QStringList RMStringSplitter::SplitEntry(const QString& entry) const
{
    if (entry.isEmpty())
        return {};
    if (!entry.startsWith(QLatin1String("RM")))
        return {entry};
    auto [text, associations] = splitAssociations(entry.mid(2));
    // A back-office remark stays one in every piece.
    const QString marker = text.startsWith(QLatin1Char('*')) ? QStringLiteral("*") : QString();
    QStringList pieces;
    QString rest = text;
    bool first = true;
    while (!rest.isEmpty()) {
        const QString prefix = first ? QString() : marker;
        const qsizetype room = EntryLimits::kRemarkText - prefix.size();
        QString piece;
        if (rest.size() <= room) {
            piece = rest;
            rest.clear();
        } else {
            const qsizetype blank = rest.lastIndexOf(QLatin1Char(' '), room);
            const qsizetype cut = blank > 0 ? blank : room;
            piece = rest.left(cut);
            // Blanks at a cut only part words: a piece of nothing but blanks would be
            // a remark without text, which the central system refuses.
            qsizetype next = cut;
            while (next < rest.size() && rest.at(next) == QLatin1Char(' '))
                ++next;
            rest = rest.mid(next);
        }
        pieces.append(QStringLiteral("RM") + prefix + piece + associations);
        first = false;
    }
    return pieces;
}
