/*
 * Answers both questions through the non-throwing calls of std::filesystem, so a system error
 * comes back as text in the result and not as an exception.
 */
#include "host/NameOnDisk.h"

#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

NameLook lookAtName(const QString& path)
{
    std::error_code error;
    // symlink_status looks at the link itself; status would follow it and report a dangling link
    // as missing.
    const fs::file_status status = fs::symlink_status(QFileInfo(path).filesystemFilePath(), error);
    // A missing name is no failure, though the library reports one with it.
    if (status.type() == fs::file_type::not_found)
        return {NameKind::Missing, {}};
    if (error)
        return {NameKind::Other, QString::fromStdString(error.message())};
    if (fs::is_regular_file(status))
        return {NameKind::RegularFile, {}};
    return {fs::is_symlink(status) ? NameKind::SymbolicLink : NameKind::Other, {}};
}

QString symbolicLinkTarget(const QString& link, QString& failure)
{
    std::error_code error;
    const fs::path target = fs::read_symlink(QFileInfo(link).filesystemFilePath(), error);
    if (error) {
        failure = QString::fromStdString(error.message());
        return {};
    }
    // QFileInfo only converts the path here: a relative target stays relative.
    return QFileInfo(target).filePath();
}
