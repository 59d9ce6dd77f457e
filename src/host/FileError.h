#pragma once

#include <QString>

#include <stdexcept>

// A file could not be read or written as asked, and nothing was changed. The text names
// the file and what went wrong ("PATH: cannot be written: No space left on device"):
// the help desk finds it behind the box's details and in the run log.
class FileError : public std::runtime_error {
public:
    FileError(const QString& path, const QString& what) : std::runtime_error(describe(path, what)) {}
    // With the system's own reason after what went wrong.
    FileError(const QString& path, const QString& what, const QString& reason)
        : std::runtime_error(describe(path, what + QStringLiteral(": ") + reason))
    {
    }

private:
    static std::string describe(const QString& path, const QString& what)
    {
        return QStringLiteral("%1: %2").arg(path, what).toStdString();
    }
};
