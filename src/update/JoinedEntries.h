#pragma once

#include <QStringList>

// Element entries joined into as few host entries as keep under the host's limit of
// 240 characters: each element followed by ";", in order. An element too long to share
// an entry goes alone.
QStringList joinedEntries(const QStringList& elements);
