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
// can.
//
// The name given may be the office file itself or one symbolic link to it (a program
// folder linking to the office file kept elsewhere). The office file must be a regular
// file: its folder is one every agent of the office may write, so a link found there may
// be anyone's, and it is refused for reading and writing alike. The lock and the new file
// go beside the office file, and the new file is renamed over the office file's own name.
class IniAccess final {
public:
    explicit IniAccess(std::chrono::milliseconds lockTimeout = std::chrono::seconds(5));

    // Told of every value read, with the section it was asked from (the run log keeps
    // them, so a replay can set up the same file).
    using ReadObserver = std::function<void(const QString& section, const QString& key, const QString& value)>;
    void observeReads(ReadObserver observer) { m_readObserver = std::move(observer); }

    // The value, "" when the section or key is absent. Fails (IniFileError) when the
    // file cannot be read, is not text or is no office file as above.
    QString ReadValue(const QString& path, const QString& section, const QString& key) const;
    // Stores the value, creating the section and the key as needed; writes nothing
    // when the file already holds it. Fails (IniFileError) when the file is read-only,
    // cannot be read, is not text, is no office file as above or stays locked by another
    // writer too long.
    void WriteValue(const QString& path, const QString& section, const QString& key, const QString& value);

private:
    std::chrono::milliseconds m_lockTimeout;
    ReadObserver m_readObserver;
};
