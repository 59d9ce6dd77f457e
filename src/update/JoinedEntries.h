#pragma once

#include <QStringList>

// Element entries joined into as few host entries as keep under the limit of 240
// characters: each element followed by ";", in order. An element too long to share an
// entry goes alone (a remark cut into pieces is one element, its pieces joined by ";"),
// within the host's own limit for an entry (link/EntryLimits.h), which the dialog's
// rooms keep it to.
QStringList joinedEntries(const QStringList& elements);
