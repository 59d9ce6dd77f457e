/*
 * Sets the file's allocation to upTo bytes and reports a failure only when the disk is full; any
 * other refusal counts as having room.
 */
#include "runlog/DiskRoom.h"

#include <io.h>
#include <windows.h>

std::optional<QString> takeRoom(QFile& file, qint64 upTo)
{
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(file.handle()));
    FILE_ALLOCATION_INFO room{};
    // Counted from the start of the file; an allocation below the file's present length would cut
    // its end off.
    room.AllocationSize.QuadPart = upTo;
    if (::SetFileInformationByHandle(handle, FileAllocationInfo, &room, sizeof room))
        return std::nullopt;
    const DWORD error = ::GetLastError();
    if (error != ERROR_DISK_FULL && error != ERROR_HANDLE_DISK_FULL)
        return std::nullopt;
    wchar_t* text = nullptr;
    ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // The text stays null when the system has no message for the error; otherwise it must be
    // copied before LocalFree releases it.
    QString reason = text ? QString::fromWCharArray(text).trimmed() : QStringLiteral("the disk is full");
    ::LocalFree(text);
    return reason;
}
