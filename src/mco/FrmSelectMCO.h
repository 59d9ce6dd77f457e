#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;
struct TSMInfo;

// The agent's choice among the booking's TSMs: one row per TSM, the first chosen at
// the start. OK (or Enter) takes the chosen row; Cancel, Esc and the close box refuse
// the dialog, which ends the program. The list stays yellow until the agent first
// picks a row, with the mouse or with the keyboard.
class FrmSelectMCO final : public QDialog {
    Q_OBJECT
public:
    explicit FrmSelectMCO(QWidget* parent = nullptr);

    // Adds one row at the end: the TSM number, the passenger column, the form of payment
    // and the segments, each in its column. Fails (std::length_error) for a TSM number
    // or passenger column over 9 characters or a form of payment over 26, which have no
    // room in the row.
    void addMCOtoList(const QString& tsmNumber, const QString& segments, const QString& person,
                      const QString& formOfPayment);
    // Fills the list from the TSM list and chooses its first row.
    void Populate(const TSMInfo& tsm);

    static QColor untouchedColour();

    QLabel* const lblSelectMCOHeading;
    QLabel* const lblMCOHeading;
    QListWidget* const lstMCO;
    QPushButton* const btnOK;
    QPushButton* const btnCancel;

    // The chosen row, cut into its columns, once OK took it.
    QString strSelectedMCO;
    QString strSelectedPerson;
    QString strSelectedFOP;
    QString strSelectedSegment;
    qint16 intSelectedIndex = 0;

private:
    void btnOK_Click();
    void lstMCO_Click();
    void readSelection();
    void fitToRows();

    bool m_populating = false;
};
