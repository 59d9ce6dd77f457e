#pragma once

#include <QByteArray>
#include <QObject>

#include <memory>

// Standard input as it arrives, told on the event loop's thread: a notifier on the
// descriptor on Linux; on Windows, where nothing tells a console's or a pipe's
// readiness to an event loop, a thread of its own that reads and hands the bytes over.
class StandardInput final : public QObject {
    Q_OBJECT
public:
    explicit StandardInput(QObject* parent = nullptr);
    ~StandardInput() override;
    StandardInput(const StandardInput&) = delete;
    StandardInput& operator=(const StandardInput&) = delete;

Q_SIGNALS:
    void received(const QByteArray& bytes);
    // The input has ended (or cannot be read); nothing is received after it.
    void ended();

private:
    struct Reader;
    std::unique_ptr<Reader> m_reader;
};
