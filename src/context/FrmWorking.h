#pragma once

#include <QDialog>

class QLabel;

// The small window that tells the agent the host is being read.
class FrmWorking final : public QDialog {
    Q_OBJECT
public:
    explicit FrmWorking(QWidget* parent = nullptr);
    // Shows the window modeless with its caption and paints it at once, so its label
    // stays readable while the host is busy.
    void showWorking();

private:
    QLabel* m_lblWorking;
};
