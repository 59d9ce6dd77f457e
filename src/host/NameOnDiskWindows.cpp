#include "host/NameOnDisk.h"

#include <QDir>

#include <cstddef>
#include <cstring>
#include <vector>

#include <windows.h>
#include <winioctl.h>

namespace {

QString systemReason(DWORD error)
{
    return qt_error_string(static_cast<int>(error));
}

// The name itself, not what a link there leads to; a folder opens too.
HANDLE openName(const QString& path)
{
    return ::CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// A symbolic link's reparse data as the system hands it out (the driver kit's
// REPARSE_DATA_BUFFER, which the desktop headers leave out).
struct SymbolicLinkData {
    ULONG reparseTag;
    USHORT reparseDataLength;
    USHORT reserved;
    USHORT substituteNameOffset;
    USHORT substituteNameLength;
    USHORT printNameOffset;
    USHORT printNameLength;
    ULONG flags;
};
constexpr ULONG kRelativeLink = 1; // SYMLINK_FLAG_RELATIVE

} // namespace

NameLook lookAtName(const QString& path)
{
    const HANDLE handle = openName(path);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return {NameKind::Missing, {}};
        return {NameKind::Other, systemReason(error)};
    }
    FILE_ATTRIBUTE_TAG_INFO info{};
    const bool read = ::GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &info, sizeof info) != 0;
    const DWORD error = ::GetLastError();
    ::CloseHandle(handle);
    if (!read)
        return {NameKind::Other, systemReason(error)};
    // A junction or another kind of reparse point is no symbolic link to a file.
    if (info.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return {info.ReparseTag == IO_REPARSE_TAG_SYMLINK ? NameKind::SymbolicLink : NameKind::Other, {}};
    if (info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return {NameKind::Other, {}};
    return {NameKind::RegularFile, {}};
}

QString symbolicLinkTarget(const QString& link, QString& failure)
{
    const HANDLE handle = openName(link);
    if (handle == INVALID_HANDLE_VALUE) {
        failure = systemReason(::GetLastError());
        return {};
    }
    std::vector<std::byte> buffer(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
    DWORD size = 0;
    const bool read = ::DeviceIoControl(handle, FSCTL_GET_REPARSE_POINT, nullptr, 0, buffer.data(),
                                        static_cast<DWORD>(buffer.size()), &size, nullptr)
                      != 0;
    const DWORD error = ::GetLastError();
    ::CloseHandle(handle);
    SymbolicLinkData data{};
    if (!read || size < sizeof data) {
        failure = systemReason(read ? ERROR_INVALID_REPARSE_DATA : error);
        return {};
    }
    std::memcpy(&data, buffer.data(), sizeof data);
    if (data.reparseTag != IO_REPARSE_TAG_SYMLINK
        || sizeof data + std::size_t{data.printNameOffset} + data.printNameLength > size
        || sizeof data + std::size_t{data.substituteNameOffset} + data.substituteNameLength > size) {
        failure = systemReason(ERROR_INVALID_REPARSE_DATA);
        return {};
    }
    const auto name = [&](USHORT offset, USHORT length) {
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer.data() + sizeof data + offset),
                                  length / sizeof(char16_t));
    };
    // The name as the one who made the link wrote it; the system's own form
    // ("\??\C:\...") when the link holds none.
    QString target = name(data.printNameOffset, data.printNameLength);
    if (target.isEmpty()) {
        target = name(data.substituteNameOffset, data.substituteNameLength);
        if (!(data.flags & kRelativeLink) && target.startsWith(QStringLiteral("\\??\\")))
            target = target.mid(4);
    }
    return QDir::fromNativeSeparators(target);
}
