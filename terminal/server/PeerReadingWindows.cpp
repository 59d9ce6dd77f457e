#include "PeerReading.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

#include <chrono>
#include <future>
#include <thread>

#include <windows.h>

void letThePeerReadWhatWasSent(QLocalSocket& socket)
{
    const QDeadlineTimer deadline(kPeerReadsWithinMs);
    // Qt's writer hands what it still holds to the pipe first.
    if (socket.bytesToWrite() > 0)
        socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()));
    HANDLE pipe = nullptr;
    if (!::DuplicateHandle(::GetCurrentProcess(), reinterpret_cast<HANDLE>(socket.socketDescriptor()),
                           ::GetCurrentProcess(), &pipe, 0, FALSE, DUPLICATE_SAME_ACCESS))
        return;
    // A pipe's flush returns once the client has read all it holds, or the pipe is
    // gone: the hang-up after the deadline ends a flush that still waits, and the thread
    // with it.
    std::promise<void> flushed;
    std::future<void> hasRead = flushed.get_future();
    std::thread([pipe, flushed = std::move(flushed)]() mutable {
        ::FlushFileBuffers(pipe);
        ::CloseHandle(pipe);
        flushed.set_value();
    }).detach();
    hasRead.wait_for(std::chrono::milliseconds(deadline.remainingTime()));
}
