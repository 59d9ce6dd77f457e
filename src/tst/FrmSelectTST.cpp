/*
 * Shows the listed TSTs as fixed-width text rows and gives back the numbers of the chosen ones.
 * Rows go in through addTSTtoList before the dialog is shown, and showEvent then enables OK if
 * there are any. On OK the chosen rows are cut back into their columns by position, and the dialog
 * closes only if they agree in segments and form of payment. A caller has to check blnOK before
 * using the numbers, since those gathered by a refused OK stay in place after a cancel.
 */
#include "tst/FrmSelectTST.h"

#include "context/RunContext.h"
#include "context/TopLevel.h"
#include "host/Prompt.h"
#include "host/ScriptUI.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"
#include "ui/NamedControl.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

using namespace ListRows;

const QString kInvalidTitle = QStringLiteral("Invalid Field !");

const QStringList kHeadingWords{QStringLiteral("TST"), QStringLiteral("P"), QStringLiteral("FOP"),
                                QStringLiteral("SEGMENTS")};

} // namespace

FrmSelectTST::FrmSelectTST(RunContext& run, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
    , lblSelectTST(namedControl<QLabel>("lblSelectTST", QStringLiteral("Select one or many TST(s) "), this))
    , lblSelectHeading(namedControl<QLabel>("lblSelectHeading", this))
    , lstTST(namedControl<QListWidget>("lstTST", this))
    , cmdOK(namedControl<QPushButton>("cmdOK", QStringLiteral("OK"), this))
    , cmdCancel(namedControl<QPushButton>("cmdCancel", QStringLiteral("Cancel"), this))
    , m_run(run)
{
    setObjectName(QStringLiteral("frmSelectTST"));
    setWindowTitle(QStringLiteral("  PTA Script ") + QStringLiteral("- TST Record list"));
    setModal(true);
    setFont(Fonts::named(QStringLiteral("MS Sans Serif"), 8.25, false));
    lstTST->setFont(Fonts::fixedPitch(QStringLiteral("Courier"), 9, false));
    lstTST->setSelectionMode(QAbstractItemView::MultiSelection);
    ListRows::setBackground(lstTST, unchosenColour());
    // A list takes no name from a label: the caption above it names it for a screen reader.
    lstTST->setAccessibleName(lblSelectTST->text().trimmed());
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(false);
    // Enter on the focused Cancel button cancels: it takes Enter from the default button
    // while it has the focus.
    cmdOK->setEnabled(false);
    placeControls();
    QWidget::setTabOrder(lstTST, cmdOK);
    QWidget::setTabOrder(cmdOK, cmdCancel);

    connect(lstTST, &QListWidget::itemSelectionChanged, this, [this] { onListClicked(); });
    // Exceptions must not travel through Qt's event loop, so the click's work runs inside
    // atQtBoundary.
    connect(cmdOK, &QPushButton::clicked, this,
            [this] { atQtBoundary(m_run, Err::SelectTST, [this] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
}

QColor FrmSelectTST::unchosenColour()
{
    return QColor(255, 255, 0);
}

void FrmSelectTST::placeControls()
{
    // Sizes are in twips, 1440 to the inch: 7335 by 3525 is about 5.1 by 2.4 inches.
    setFixedSize(Twips::size(7335, 3525, this));
    const auto at = [this](QWidget* widget, int left, int top, int width, int height) {
        widget->setGeometry(Twips::rect(left, top, width, height, this));
    };
    at(lblSelectTST, 120, 120, 3135, 255);
    at(lblSelectHeading, 120, 480, 6975, 255);
    at(lstTST, 120, 720, 6900, 2010);
    at(cmdOK, 120, 3000, 1035, 375);
    at(cmdCancel, 1440, 3000, 1035, 375);
    fitToRows();
}

void FrmSelectTST::fitToRows()
{
    // The list's rectangle and the dialog's size repeat those in placeControls and must be changed
    // together with them.
    ListRows::fitToRows(this, lstTST, lblSelectHeading, kHeadingWords, Twips::rect(120, 720, 6900, 2010, this),
                        Twips::size(7335, 3525, this));
}

void FrmSelectTST::addTSTtoList(const QString& number, const QString& segment, const QString& passenger,
                                const QString& formOfPayment)
{
    // rowText takes the values in column order, with the segment last, unlike this method's own
    // parameters.
    lstTST->addItem(rowText(number, passenger, formOfPayment, segment));
    fitToRows();
}

QString FrmSelectTST::getStrSelectedTSTs() const
{
    return m_numbers.join(QLatin1Char(','));
}

void FrmSelectTST::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The first row is under the cursor, not chosen.
    const bool hasRows = lstTST->count() > 0;
    // NoUpdate moves the cursor without selecting, so itemSelectionChanged does not fire and the
    // list keeps its unchosen colour.
    if (hasRows)
        lstTST->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    cmdOK->setEnabled(hasRows);
    lstTST->setFocus();
}

void FrmSelectTST::reject()
{
    m_ok = false;
    QDialog::reject();
}

void FrmSelectTST::onListClicked()
{
    // Runs at every change of the selection; the first colour does not come back when the agent
    // deselects everything.
    ListRows::setBackground(lstTST, QColor(255, 255, 255));
}

void FrmSelectTST::cmdOK_Click()
{
    // With nothing chosen, OK does nothing and the dialog stays open.
    if (lstTST->selectedItems().isEmpty())
        return;
    // A refused choice leaves its values here, so without clearing them the next OK would add to
    // the old ones.
    m_numbers.clear();
    m_passengers.clear();
    m_payments.clear();
    m_segments.clear();
    for (int row = 0; row < lstTST->count(); ++row) {
        const QListWidgetItem* item = lstTST->item(row);
        if (!item->isSelected())
            continue;
        const QString text = item->text();
        // The padding has to come off: readChosenTSTs looks for the listed numbers by exact
        // comparison, and "3" followed by blanks would not match "3".
        m_numbers.append(text.mid(0, kNumberWidth).trimmed());
        m_passengers.append(text.mid(kPassengerStart, kPassengerWidth).trimmed());
        m_payments.append(text.mid(kPaymentStart, kPaymentWidth).trimmed());
        // The whole segment text: a choice whose segments differ only further on would
        // otherwise pass here and be left out of the reading.
        m_segments.append(text.mid(kSegmentStart).trimmed());
    }
    const QString message = invalidChoice();
    if (!message.isEmpty()) {
        // The dialog stays open with the selection untouched, so the agent can correct it.
        m_run.scriptUI->MsgBox(message, MessageStyle::Information, kInvalidTitle);
        return;
    }
    m_ok = true;
    accept();
}

QString FrmSelectTST::invalidChoice() const
{
    // Comparing each row with the first is enough, and a single row passes. The first row that
    // differs decides the message: with segments 1, 1, 2 and payments CASH, CHECK, CASH, the
    // second row's payment is reported, not the third row's segment.
    for (qsizetype i = 1; i < m_segments.size(); ++i) {
        if (m_segments.at(i) != m_segments.first())
            return QStringLiteral("Selected TST's must belong to the same segment");
        if (m_payments.at(i) != m_payments.first())
            return QStringLiteral("Selected TST's must hav the same FOP");
    }
    return QString();
}
