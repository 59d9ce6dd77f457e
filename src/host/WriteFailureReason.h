#pragma once

#include <QString>

// Why a file cannot be written or put in its folder, in the system's own words, for a
// writer that failed without saying (a lock file, a settings store): the file may not be
// written, or its folder cannot be made ("Not a directory"), may not be written
// ("Permission denied", "Read-only file system") or lies on a full disk.
QString writeFailureReason(const QString& file);
