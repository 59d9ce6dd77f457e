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

} // namespace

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
