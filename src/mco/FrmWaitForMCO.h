#pragma once

#include "link/WaitInterval.h"
#include "mco/MCOSegmentCheck.h"
#include "ui/WrappingStatusBar.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class RunContext;

// Waits, re-reading the booking every five seconds, until every MCO segment carries
// its FA element, listing the ones that do not yet and how long it has waited. Cancel,
// Esc and the close box tell the run that the agent cancelled.
class FrmWaitForMCO final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWaitInterval = kMCOWaitIntervalMs;

    explicit FrmWaitForMCO(RunContext& run, QWidget* parent = nullptr);

    // The first check, before the dialog is shown. Ends the program when the booking has
    // no MCO segment. False when every MCO segment is complete already and the dialog
    // closed itself; true when it must be shown and wait, and only then is it laid out.
    bool load();
    // One tick of the wait's timer: check again, close when complete, else count the
    // time. The timer calls it; a test may call it in the timer's place.
    void tmrWait_Timer();

    void addMCOItem(const QString& row, qint16 elementNumber, bool flag);
    void ShowWaitTime(qint32 minutes);
    void ShowWaitDone();

    QLabel* const lblTSTListMessage;
    QListWidget* const lstMCOElements;
    QPushButton* const cmdCancel;
    WrappingStatusBar* const staStatusText;
    QTimer* const tmrWait;

    qint32 waitedTime() const { return m_waitedTime; }
    qint32 shownMinutes() const { return m_shownMinutes; }

public Q_SLOTS:
    // Cancel, Esc and the close box.
    void reject() override;

private:
    bool checkMCOSegments();
    void placeControls();
    void setTimerInterval(int interval);
    void finishWaiting();

    RunContext& m_run;
    MCOSegmentCheck m_check;
    int m_interval = 0;
    qint32 m_waitedTime = 0;
    qint32 m_shownMinutes = 0;
};
