/*
 * Reserves the blocks between the file's current position and upTo, which must lie beyond it:
 * fallocate refuses a length of zero or less.
 */
#include "runlog/DiskRoom.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>

std::optional<QString> takeRoom(QFile& file, qint64 upTo)
{
    const qint64 from = file.pos();
    if (::fallocate(file.handle(), FALLOC_FL_KEEP_SIZE, from, upTo - from) == 0 || errno == EOPNOTSUPP
        || errno == ENOSYS)
        return std::nullopt;
    return QString::fromLocal8Bit(std::strerror(errno));
}
