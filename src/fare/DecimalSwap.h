#pragma once

#include <QString>

// The host writes "." and the number conversions read and write the user's decimal
// symbol; these turn one into the other. Without a symbol nothing is swapped, so a
// point is never lost.
inline QString hostPointToSymbol(QString text, const QString& symbol)
{
    if (!symbol.isEmpty())
        text.replace(QLatin1Char('.'), symbol);
    return text;
}

inline QString symbolToHostPoint(QString text, const QString& symbol)
{
    if (!symbol.isEmpty())
        text.replace(symbol, QStringLiteral("."));
    return text;
}
