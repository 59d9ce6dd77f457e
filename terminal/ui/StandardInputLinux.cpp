/*
 * Reads standard input whenever the event loop reports it readable, passing on up to 4096 bytes at
 * a time until the end or an error.
 */
#include "StandardInput.h"

#include <QSocketNotifier>

#include <cerrno>

#include <unistd.h>

struct StandardInput::Reader {
    QSocketNotifier notifier{STDIN_FILENO, QSocketNotifier::Read};
};

StandardInput::StandardInput(QObject* parent) : QObject(parent), m_reader(std::make_unique<Reader>())
{
    connect(&m_reader->notifier, &QSocketNotifier::activated, this, [this] {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        if (got <= 0) {
            // At end of file the descriptor stays readable; left enabled, the notifier would fire
            // again and again and repeat ended().
            m_reader->notifier.setEnabled(false);
            Q_EMIT ended();
            return;
        }
        Q_EMIT received(QByteArray(buffer, got));
    });
}

StandardInput::~StandardInput() = default;
