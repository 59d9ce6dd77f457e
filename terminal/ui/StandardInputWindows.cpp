#include "StandardInput.h"

#include <QMetaObject>

#include <mutex>
#include <thread>

#include <windows.h>

// The reading thread blocks in ReadFile, which nothing interrupts reliably on a
// console, so it is left to the process's end rather than joined. It hands over only
// while the StandardInput is there: the mailbox, shared with the thread, is emptied
// under its lock when the StandardInput goes.
namespace {

struct Mailbox {
    std::mutex lock;
    StandardInput* receiver = nullptr;
};

} // namespace

struct StandardInput::Reader {
    std::shared_ptr<Mailbox> mailbox = std::make_shared<Mailbox>();
};

StandardInput::StandardInput(QObject* parent) : QObject(parent), m_reader(std::make_unique<Reader>())
{
    m_reader->mailbox->receiver = this;
    std::thread([mailbox = m_reader->mailbox] {
        const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
        char buffer[4096];
        for (;;) {
            DWORD got = 0;
            const bool read = input != nullptr && input != INVALID_HANDLE_VALUE
                              && ::ReadFile(input, buffer, sizeof buffer, &got, nullptr) && got > 0;
            const std::lock_guard<std::mutex> held(mailbox->lock);
            if (!mailbox->receiver)
                return;
            StandardInput* receiver = mailbox->receiver;
            if (!read) {
                QMetaObject::invokeMethod(
                    receiver, [receiver] { Q_EMIT receiver->ended(); }, Qt::QueuedConnection);
                return;
            }
            QMetaObject::invokeMethod(
                receiver,
                [receiver, bytes = QByteArray(buffer, static_cast<qsizetype>(got))] {
                    Q_EMIT receiver->received(bytes);
                },
                Qt::QueuedConnection);
        }
    }).detach();
}

StandardInput::~StandardInput()
{
    const std::lock_guard<std::mutex> held(m_reader->mailbox->lock);
    m_reader->mailbox->receiver = nullptr;
}
