#pragma once

#include <QFile>
#include <QString>

#include <optional>

// Takes room on the disk for the open file up to upTo bytes from its start, without
// making the file longer, so that what is later written there fits whatever else fills
// the disk meanwhile. The system's reason when the disk has no such room; a file system
// that cannot keep room ahead counts as having it.
std::optional<QString> takeRoom(QFile& file, qint64 upTo);
