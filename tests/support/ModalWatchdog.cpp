/*
 * Polls for the active modal window on a timer and, once the same one has stayed up for the whole
 * patience, records a test failure and closes it.
 */
#include "ModalWatchdog.h"

#include <QApplication>
#include <QDialog>

#include <gtest/gtest.h>

ModalWatchdog::ModalWatchdog(std::chrono::milliseconds patience, QObject* parent)
    : QObject(parent), m_patience(patience)
{
    // Four looks fit into a short patience, and a long one is capped: 400 ms gives a tick every
    // 100 ms, 10 s one every 250 ms.
    m_ticks.setInterval(std::min(patience / 4, std::chrono::milliseconds(250)));
    connect(&m_ticks, &QTimer::timeout, this, &ModalWatchdog::look);
    m_ticks.start();
}

void ModalWatchdog::look()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != m_modal) {
        m_modal = modal;
        m_since = std::chrono::steady_clock::now();
        return;
    }
    if (!modal || std::chrono::steady_clock::now() - m_since < m_patience)
        return;
    ADD_FAILURE() << "A modal " << modal->metaObject()->className() << " \"" << modal->windowTitle().toStdString()
                  << "\" waited " << std::chrono::duration_cast<std::chrono::seconds>(m_patience).count()
                  << " s for an answer nobody gave; the watchdog closed it";
    // Forgetting the window first gives it a fresh patience should it still be open at the next
    // tick.
    m_modal = nullptr;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->done(QDialog::Rejected);
    else
        modal->close();
}
