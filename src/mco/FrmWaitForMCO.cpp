/*
 * Checks the booking on a timer until its MCO segments carry their FA elements, and shows which
 * are still missing. load has to run before the dialog is shown: it makes the first check and then
 * ends the program, accepts at once, or lays out the window and starts the timer. Each tick
 * repeats the check and either finishes or adds to the waited time. Finishing and cancelling both
 * stop the timer; blnWaitCancelled in the run tells them apart afterwards, cleared by ShowWaitDone
 * and set by reject.
 */
#include "mco/FrmWaitForMCO.h"

#include "context/RunContext.h"
#include "context/TopLevel.h"
#include "fare/NumberForms.h"
#include "host/Prompt.h"
#include "host/ScriptUI.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"
#include "ui/NamedControl.h"
#include "ui/Twips.h"
#include "ui/WrappingStatusBar.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

const QString kExplanation = QStringLiteral("The script is waiting for MCO segments to be completed.\r\n"
                                            "FA elements are missing for one or several of the MCO segments. \r\n\r\n"
                                            "Wait or press Cancel to end the script");

QFont boldFont()
{
    return Fonts::named(QStringLiteral("MS Sans Serif"), 8.25, true);
}

// placeControls makes the list wide enough for a row of this length. MCOSegmentCheck pads its rows
// to the same 50 characters, so the two numbers have to change together.
constexpr int kRowLength = 50;

// Used for the running message and also by placeControls, which measures the text with the longest
// possible wait; a change of wording is thus fitted without further work.
QString waitTimeText(qint32 minutes)
{
    return QStringLiteral("Waiting for MCO segments to be completed with FA elements - waited for ")
           + NumberForms::plainNumberText(qint64{minutes}) + QStringLiteral(" minute(s)...");
}

const QString kWaitDoneText = QStringLiteral(
    "Select the MCO segment to use. Note that it is only possible to select MCO segments with an FA number.");

} // namespace

// Sets up fonts and connections only. Reading the booking and placing the controls are left to
// load, so a dialog that is never shown costs neither.
FrmWaitForMCO::FrmWaitForMCO(RunContext& run, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , lblTSTListMessage(namedControl<QLabel>("lblTSTListMessage", this))
    , lstMCOElements(namedControl<QListWidget>("lstMCOElements", this))
    , cmdCancel(namedControl<QPushButton>("cmdCancel", QStringLiteral("Cancel"), this))
    , staStatusText(namedControl<WrappingStatusBar>("staStatusText", this))
    , tmrWait(namedControl<QTimer>("tmrWait", this))
    , m_run(run)
    , m_check(run)
{
    setObjectName(QStringLiteral("frmWaitForMCO"));
    lblTSTListMessage->setWordWrap(true);
    staStatusText->setSizeGripEnabled(false);
    lstMCOElements->setAccessibleName(QStringLiteral("MCO segments without FA element"));

    lblTSTListMessage->setFont(boldFont());
    cmdCancel->setFont(boldFont());
    lstMCOElements->setFont(Fonts::fixedPitch(QStringLiteral("Courier New"), 9.75, true));
    // Enter must not end the wait: only Cancel (and Esc) does.
    cmdCancel->setAutoDefault(false);

    // Goes to the override, so the button takes the same path as Esc: the timer stops and the run
    // learns of the cancellation.
    connect(cmdCancel, &QPushButton::clicked, this, &FrmWaitForMCO::reject);
    connect(tmrWait, &QTimer::timeout, this, [this] { tmrWait_Timer(); });
}

bool FrmWaitForMCO::load()
{
    setWindowTitle(QStringLiteral("  PTA Script "));
    lblTSTListMessage->setText(promptDisplayText(kExplanation));
    if (!checkMCOSegments()) {
        m_run.scriptUI->MsgBox(QStringLiteral("No MCO's in PNR, script is closing"), MessageStyle::OkOnly, QString());
        m_run.endsBecause(QStringLiteral("the booking has no MCO segment"));
        m_run.endProgramNow();
    }
    // finishWaiting accepts the dialog although it was never shown; the false result tells the
    // caller not to run it.
    if (m_check.allComplete()) {
        finishWaiting();
        return false;
    }
    // Placed only when it is to be shown: fitting its texts loads the list's face, which
    // a start whose documents are all there never needs.
    placeControls();
    setTimerInterval(kWaitInterval);
    // Shown here because a tick writes the text only when the minutes change, and m_shownMinutes
    // is 0 from the start: the text for 0 minutes would otherwise not appear.
    ShowWaitTime(0);
    return true;
}

void FrmWaitForMCO::tmrWait_Timer()
{
    // Qt does not support exceptions passing through its event loop, so whatever the check throws
    // has to be dealt with inside this call.
    atQtBoundary(m_run, Err::MCOCount, [&] {
        // The result is not needed here. With no segment found, or a count that could not be read,
        // allComplete stays false and the wait goes on; only the first check in load ends the
        // program.
        checkMCOSegments();
        if (m_check.allComplete()) {
            finishWaiting();
            return;
        }
        // The time is the sum of the intervals, not a clock reading, so the duration of the checks
        // themselves is not counted. At 5000 ms, twelve ticks make 60000, and 60000 / 60000.0 is 1
        // minute.
        m_waitedTime += m_interval;
        const qint32 minutes = NumberForms::wholeUnits(m_waitedTime / 60000.0);
        if (minutes != m_shownMinutes)
            ShowWaitTime(minutes);
    });
}

bool FrmWaitForMCO::checkMCOSegments()
{
    const bool found = m_check.CheckMCOSegments();
    // The rows are rebuilt at each check. When the count cannot be read, m_check still holds its
    // former list, so the same rows appear again.
    lstMCOElements->clear();
    for (const WaitingMCOSegment& segment : m_check.waiting())
        addMCOItem(segment.row, segment.elementNumber, false);
    return found;
}

void FrmWaitForMCO::addMCOItem(const QString& row, qint16 elementNumber, bool /*flag*/)
{
    // Giving the list to the item's constructor appends the item and makes the list its owner;
    // clear deletes it.
    auto* item = new QListWidgetItem(row, lstMCOElements);
    item->setData(Qt::UserRole, elementNumber);
}

void FrmWaitForMCO::ShowWaitTime(qint32 minutes)
{
    m_shownMinutes = minutes;
    staStatusText->showMessage(waitTimeText(minutes));
}

void FrmWaitForMCO::ShowWaitDone()
{
    staStatusText->showMessage(kWaitDoneText);
    // Clears the flag that reject sets, so a run whose wait ended by completion does not count as
    // cancelled.
    m_run.blnWaitCancelled = false;
}

void FrmWaitForMCO::placeControls()
{
    // At their twips, where the face this machine has fits. Where it needs more room, the list widens to show a whole
    // row, the explanation takes the lines it needs, what is below it moves down, and the status bar takes the lines
    // its longest text needs; the window grows with them. It never shrinks.
    const QSize laidOut = Twips::size(6060, 3195, this);
    const QRect list = Twips::rect(105, 1200, 5715, 1020, this);
    // In a fixed-pitch face each letter is equally wide; W is also among the widest, which leaves
    // room should the machine supply a proportional face.
    const int listWidth =
        std::max(list.width(), ListRows::widthShowingRows(lstMCOElements, {QString(kRowLength, QLatin1Char('W'))}));
    const int width = laidOut.width() + (listWidth - list.width());

    const QRect explanation = Twips::rect(120, 120, 5775 + (width - laidOut.width()), 855, this);
    // heightForWidth gives a wrapped height only because the constructor switched word wrap on. If
    // the designed height is 57 pixels and the text needs 70, down becomes 13 and the list, the
    // button and the status bar move 13 pixels; if the text fits, down is 0.
    const int explanationHeight =
        std::max(explanation.height(), lblTSTListMessage->heightForWidth(explanation.width()));
    const int down = explanationHeight - explanation.height();
    lblTSTListMessage->setGeometry(explanation.x(), explanation.y(), explanation.width(), explanationHeight);
    lstMCOElements->setGeometry(list.x(), list.y() + down, listWidth, list.height());
    cmdCancel->setGeometry(Twips::rect(120, 2400, 1035, 375, this).translated(0, down));

    const QRect status = Twips::rect(0, 2805, 6060, 390, this);
    staStatusText->setGeometry(status.x(), status.y() + down, width, status.height());
    // The longest wait a signed 32-bit count of milliseconds holds.
    const qint32 longestWait = std::numeric_limits<qint32>::max() / 60000;
    // Measured for the two messages the bar can show, the waiting one with 2147483647 / 60000 =
    // 35791 minutes. The window has a fixed size, so the room must be there before the longer text
    // comes.
    staStatusText->resize(
        width, std::max(status.height(), staStatusText->heightFor({waitTimeText(longestWait), kWaitDoneText})));
    // QRect's bottom is y + height - 1, hence the 1: a bar at 187 that is 26 high has its bottom
    // at 212 and needs a window 213 high.
    setFixedSize(width, staStatusText->geometry().bottom() + 1);
}

void FrmWaitForMCO::reject()
{
    // Stopped first, so no tick can read the booking again or accept a dialog that is being
    // cancelled. The flag and the reason are set before QDialog::reject, which hides the dialog
    // and sends its signals.
    setTimerInterval(0);
    m_run.blnWaitCancelled = true;
    m_run.tell(QStringLiteral("wait for the MCO documents cancelled"));
    m_run.endsBecause(QStringLiteral("the agent cancelled the wait for the MCO documents"));
    QDialog::reject();
}

// The interval is kept in m_interval because each tick adds it to the waited time. It must
// therefore be changed here and not on the timer directly, or the minutes shown would be wrong.
void FrmWaitForMCO::setTimerInterval(int interval)
{
    // An interval of 0 stops the timer.
    m_interval = interval;
    if (interval > 0)
        tmrWait->start(interval);
    else
        tmrWait->stop();
}

// Shared by load and the tick. The timer stops before accept, so the booking is not read again
// once the segments are complete.
void FrmWaitForMCO::finishWaiting()
{
    setTimerInterval(0);
    ShowWaitDone();
    accept();
}
