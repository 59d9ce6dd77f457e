#pragma once

#include "context/RunDialog.h"
#include "context/UpdateStatus.h"
#include "dialog/DialogStory.h"
#include "dialog/FieldRules.h"
#include "dialog/UpdateSequence.h"
#include "ui/FieldInput.h"
#include "ui/WrappingStatusBar.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWindow>

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class RunContext;

// The PTA dialog: the proposed remarks, the collection office and queue, the MCO
// document, the agent's own data and the options, with OK, Cancel and a status bar.
// The controls are public, as the procedures that fill and read the dialog use them.
// While the updates run, its cursor and status bar show what they are at.
class FrmPTA final : public RunDialog, public UpdateStatus {
    Q_OBJECT
public:
    // Loads the dialog hidden, in its initial state, with the caption set and every
    // key seen by the dialog before the focused control.
    FrmPTA(RunContext& run, UpdateSequence updates, QWidget* parent = nullptr);
    ~FrmPTA() override;

    // Shows the dialog modeless in the middle of the screen, each text box wide enough
    // for what it was filled with where the room beside it allows.
    void showCentred();
    // Hides the dialog for good and deletes it once control is back in the event loop
    // (the run often ends from inside one of its own handlers); from now on none of
    // its handlers reaches the run.
    void unload() override;
    // The update sequence OK sets going.
    const UpdateSequence& updateSequence() const { return m_updates; }
    void showBusy() override;
    // Says in the status bar which update step runs; the step's entry goes out after it,
    // while the windows keep painting, so the agent sees what the host is working on.
    void showStep(const QString& step) override;
    void showIdle() override;
    // Names in the status bar, beside the control's own text, the required field that OK
    // still waits for; says nothing when there is none.
    void showRequiredEmpty(std::optional<RequiredField> field);
    // The dialog's story in the run log: what it shows now, and how the agent ends it
    // ("OK pressed") with what the agent changed since it was last told.
    void tellShown();
    void tellEnding(const QString& how);
    // The most characters the agent can type or paste into a field whose length only
    // the host limits (SentTexts.h). A longer value put in from the booking stays whole.
    void limitTyping(QWidget* field, int room);
    // The first control, in tab order, that the agent can change now.
    QWidget* firstChangeableField() const;

    static QColor requiredColour();

    // A control of the layout: where it stands in twips, inside its frame (a frame or a
    // button inside the window), before the face in use asks for more room, and its
    // place in the tab order (a label's or a frame's too, though the focus passes them
    // by); the status bar has none.
    struct Placement {
        QWidget* control;
        QRect twips;
        std::optional<int> tab;
    };
    // The window's client area in twips, before the face in use asks for more room.
    static constexpr QSize kClientTwips{8160, 10365};
    // Every control of the dialog, in the order the layout lists them.
    const QList<Placement>& placements() const { return m_placements; }

    QGroupBox* const fraRemarks;
    QGroupBox* const fraQueuingInformation;
    QGroupBox* const fraDocumentInformation;
    QGroupBox* const fraBOR;
    QGroupBox* const fraOptions;
    QGroupBox* const fraOP;
    QGroupBox* const fraTK;
    QGroupBox* const fraTST;
    QGroupBox* const fraPrint;

    QLabel* const lblPTATotal;
    QPlainTextEdit* const txtPTA;
    QLabel* const lblMCOFee;
    QLineEdit* const txtMCOFee;
    QLabel* const lblPwct;
    QLineEdit* const txtPWCT;

    QLabel* const lblOfficeID;
    QLineEdit* const txtQueueingOfficeID;
    QLabel* const lblQueuecatnumber;
    QLineEdit* const txtQueueCat;

    QLabel* const lblOriginalDocumentNumber;
    QLineEdit* const txtAirlinePrefix;
    QLabel* const lblDash;
    QLineEdit* const txtMCONumber;
    QLabel* const lblCarrier;
    QLineEdit* const txtCarrier;
    QLabel* const lblCityCode;
    QLineEdit* const txtCityCode;
    QLabel* const lblCommission;
    QLineEdit* const txtCommission;
    QLabel* const LblIataNr;
    QLineEdit* const txtIATANumber;
    QLabel* const lblFoP;
    QLineEdit* const txtFormOfPayment;

    QCheckBox* const chkBOR;
    QLabel* const lblRMStar;
    QLineEdit* const txtRMBORInfo;
    QCheckBox* const chkPasSegAsso;

    QPushButton* const cmdOK;
    QPushButton* const cmdCancel;

    QLineEdit* const txtOPText;
    QCheckBox* const chkOP;
    QLabel* const lblOPText;
    QCheckBox* const chkTKNoUpdate;
    QCheckBox* const chkPanelMode;
    QCheckBox* const chkTSTNoUpdate;
    QCheckBox* const chkPrintPNR;

    WrappingStatusBar* const staStatusText;
    QLabel* const lblRequiredEmpty;

Q_SIGNALS:
    // A typed key was refused by a field's filter (the computer beeped).
    void keyRefused(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing the window unloads the dialog: the run ends without updates.
    void closeEvent(QCloseEvent* event) override;

private:
    void placeControls();
    void setFonts();
    void fitCaptionsToFont();
    void keepClearOfFrameLines();
    void fitFieldsToTexts();
    void fitStatusBarToTexts();
    void setTabOrder();
    void setInitialState();
    void connectHandlers();

    // Key preview: what the dialog does with a control's event before the control.
    bool previewEvent(QObject* watched, QEvent* event);
    bool handleDialogKey(QObject* watched, QKeyEvent* event);
    void showF1Help(const QObject* control);
    // The status text of the control with the focus: its own, or none.
    void showStatusOf(const QObject* control);
    void followFocusWhileInactive();
    void showApplicationInfo();
    void markRequired(QWidget* field, RequiredRule rule, const QString& text);
    void onOfficeChanged(const QString& text);
    void onBORClicked(bool checked);
    void onOPClicked(bool checked);
    // Runs an event handler where Qt called it, so no failure crosses Qt's dispatch.
    template <typename Handler>
    void handle(Handler&& handler);

    RunContext& m_run;
    UpdateSequence m_updates;
    bool m_unloaded = false;
    FieldValues m_toldValues;
    FieldInput m_input;
    QList<Placement> m_placements;
    QList<QWidget*> m_tabOrder;
    QPointer<QWindow> m_followsFocus;
};

// The run's PTA dialog, which the run holds without knowing it.
FrmPTA& ptaForm(RunContext& run);
