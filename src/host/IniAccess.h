#pragma once

#include "host/FileError.h"

#include <QString>

#include <chrono>
#include <functional>

// The INI file could not be read or written as asked; the file is as it was.
class IniFileError final : public FileError {
public:
    using FileError::FileError;
};

// Reads and writes single values of an INI file that several offices and agents share
// and that people maintain by hand.
//
// A general INI library does not do here: they rewrite blank lines and spacing, or fold
// duplicate sections together, when they save. This one edits the file line by line
// (IniText), so a write changes that one line and every other byte stays as the help
// desk wrote it. A write holds a lock file around reading, editing and replacing the
// file, reads it afresh under the lock so no other writer's value is lost, and
// replaces it whole through a synced temporary file, so a crash never leaves half a file.
// The new file keeps the old one's mode and group, so the agents who could write it still
// can. A link to the file is followed: the lock and the temporary file go beside the file.
class IniAccess final {
public:
    explicit IniAccess(std::chrono::milliseconds lockTimeout = std::chrono::seconds(5));

    // Told of every value read, with the section it was asked from (the run log keeps
    // them, so a replay can set up the same file).
    using ReadObserver = std::function<void(const QString& section, const QString& key, const QString& value)>;
    void observeReads(ReadObserver observer) { m_readObserver = std::move(observer); }

    // The value, "" when the section or key is absent. Fails (IniFileError) when the
    // file cannot be read or is not text.
    QString ReadValue(const QString& path, const QString& section, const QString& key) const;
    // Stores the value, creating the section and the key as needed; writes nothing
    // when the file already holds it. Fails (IniFileError) when the file is read-only,
    // cannot be read, is not text or stays locked by another writer too long.
    void WriteValue(const QString& path, const QString& section, const QString& key, const QString& value);

private:
    std::chrono::milliseconds m_lockTimeout;
    ReadObserver m_readObserver;
};
