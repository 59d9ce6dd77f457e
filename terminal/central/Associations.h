#pragma once

#include <QList>
#include <QString>

#include <optional>

// Associations as written behind /P and /S: numbers joined by "," (or "+" between
// segments), runs as "1-3", each number once. Empty when the text is not one.
std::optional<QList<int>> parseAssociation(const QString& text);
