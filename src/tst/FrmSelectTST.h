#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class RunContext;

// The TST selection dialog: one fixed-pitch row per listed TST, several rows chosen by
// click or Space, OK for a choice of one segment and one form of payment, Cancel (Esc,
// the close box) to end the run. The list stays yellow until the agent first chooses.
class FrmSelectTST final : public QDialog {
    Q_OBJECT
public:
    explicit FrmSelectTST(RunContext& run, QWidget* parent = nullptr);

    // Adds one row: number, passengers and form of payment in columns of 9, 9 and 26
    // characters, then the segments. Fails (std::length_error) for a value too long
    // for its column.
    void addTSTtoList(const QString& number, const QString& segment, const QString& passenger,
                      const QString& formOfPayment);
    // The chosen TST numbers, in list order, joined by ",".
    QString getStrSelectedTSTs() const;
    QStringList getStrArraySelectedTSTs() const { return m_numbers; }
    bool blnOK() const { return m_ok; }

    static QColor unchosenColour();

    QLabel* const lblSelectTST;
    QLabel* const lblSelectHeading;
    QListWidget* const lstTST;
    QPushButton* const cmdOK;
    QPushButton* const cmdCancel;

protected:
    void showEvent(QShowEvent* event) override;
    // Cancel, Esc and the close box: no choice, and the run ends.
    void reject() override;

private:
    void placeControls();
    void fitToRows();
    void onListClicked();
    void cmdOK_Click();
    // The message the choice breaks, or none.
    QString invalidChoice() const;

    RunContext& m_run;
    bool m_ok = false;
    QStringList m_numbers, m_passengers, m_payments, m_segments;
};
