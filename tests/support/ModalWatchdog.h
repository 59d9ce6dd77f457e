#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>

// A modal dialog that nobody answers holds the test in its event loop until ctest's
// timeout ends the whole program, with no word of which test or which dialog. The
// watchdog fails the running test instead once one modal window has been up for its
// patience, saying which window it was, and closes the window so the test can end.
class ModalWatchdog final : public QObject {
public:
    explicit ModalWatchdog(std::chrono::milliseconds patience, QObject* parent = nullptr);

    static constexpr std::chrono::milliseconds kPatience{10000};

private:
    void look();

    std::chrono::milliseconds m_patience;
    QTimer m_ticks;
    QPointer<QWidget> m_modal;
    std::chrono::steady_clock::time_point m_since;
};
