/*
 * Shows the TSMs of a TSMInfo as rows of fixed-width text and cuts the row the agent accepts back
 * into its columns. Populate fills the list and chooses the first row; btnOK_Click then lets
 * readSelection store the index and the column texts in the public fields before it accepts the
 * dialog, so they hold a choice once the result is Accepted. The row text is the only store
 * between the two steps: rowText and the column constants of ListRows must agree, or the fields
 * come back cut in the wrong places.
 */
#include "mco/FrmSelectMCO.h"

#include "records/TSMInfo.h"
#include "ui/Fonts.h"
#include "ui/ListRows.h"
#include "ui/NamedControl.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>

#include <algorithm>
#include <stdexcept>

namespace {

using namespace ListRows;

// Only the segments' first six characters are taken back from a row.
constexpr int kSegmentsTaken = 6;

QFont boldFont()
{
    return Fonts::named(QStringLiteral("MS Sans Serif"), 8.25, true);
}

const QStringList kHeadingWords{QStringLiteral("TSM"), QStringLiteral("P"), QStringLiteral("FOP"),
                                QStringLiteral("SEGMENTS")};

} // namespace

FrmSelectMCO::FrmSelectMCO(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , lblSelectMCOHeading(namedControl<QLabel>("lblSelectMCOHeading", QStringLiteral("Select a MCO"), this))
    , lblMCOHeading(namedControl<QLabel>("lblMCOHeading", this))
    , lstMCO(namedControl<QListWidget>("lstMCO", this))
    , btnOK(namedControl<QPushButton>("btnOK", QStringLiteral("OK"), this))
    , btnCancel(namedControl<QPushButton>("btnCancel", QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("frmSelectMCO"));
    setWindowTitle(QStringLiteral("  PTA Script ") + QStringLiteral("- MCO Record list"));
    setFixedSize(Twips::size(4620, 2580, this));
    lblSelectMCOHeading->setGeometry(Twips::rect(360, 120, 2775, 255, this));
    lblMCOHeading->setGeometry(Twips::rect(360, 480, 5415, 255, this));
    lstMCO->setGeometry(Twips::rect(360, 720, 3975, 1035, this));
    btnOK->setGeometry(Twips::rect(360, 1920, 975, 375, this));
    btnCancel->setGeometry(Twips::rect(1560, 1920, 975, 375, this));
    // A list takes no name from a label: the heading's text names it for a screen reader.
    lstMCO->setAccessibleName(lblSelectMCOHeading->text());

    for (QWidget* bold :
         {static_cast<QWidget*>(lblSelectMCOHeading), static_cast<QWidget*>(btnOK), static_cast<QWidget*>(btnCancel)})
        bold->setFont(boldFont());
    // The rows are columns of characters.
    lstMCO->setFont(Fonts::fixedPitch(QStringLiteral("Courier New"), 8.25, false));
    // Comes after the list's font is set, so the fit is made with the face the rows are drawn in.
    fitToRows();
    lstMCO->setSelectionMode(QAbstractItemView::SingleSelection);
    ListRows::setBackground(lstMCO, untouchedColour());

    setTabOrder(lstMCO, btnOK);
    setTabOrder(btnOK, btnCancel);
    btnOK->setDefault(true);

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Pressing the row that is current already does not change the current row, so the signal
    // below would miss a click on the first row; this one catches it.
    connect(lstMCO, &QAbstractItemView::pressed, this, [this] { lstMCO_Click(); });
    // A row chosen with the arrow keys is the agent's pick as much as a click.
    connect(lstMCO, &QListWidget::currentRowChanged, this, [this] {
        // Populate changes the current row itself when it chooses the first one. Without this test
        // that would turn the list white before the agent has touched it.
        if (!m_populating)
            lstMCO_Click();
    });
}

QColor FrmSelectMCO::untouchedColour()
{
    return QColor(Qt::yellow);
}

void FrmSelectMCO::addMCOtoList(const QString& tsmNumber, const QString& segments, const QString& person,
                                const QString& formOfPayment)
{
    // rowText takes the columns in the order they stand in the row, which is not the order of this
    // method's parameters: person and form of payment come before the segments.
    lstMCO->addItem(rowText(tsmNumber, person, formOfPayment, segments));
    fitToRows();
}

// Passes the designed list rectangle and window size each time, not the current geometry, so the
// fits made after successive rows all start from the same base.
void FrmSelectMCO::fitToRows()
{
    ListRows::fitToRows(this, lstMCO, lblMCOHeading, kHeadingWords, Twips::rect(360, 720, 3975, 1035, this),
                        Twips::size(4620, 2580, this));
}

void FrmSelectMCO::Populate(const TSMInfo& tsm)
{
    m_populating = true;
    // The guard resets the flag also when the check below or addMCOtoList throws; left set, it
    // would keep the arrow keys from turning the list white.
    const auto done = qScopeGuard([this] { m_populating = false; });
    lstMCO->clear();
    const QVector<qint16> numbers = tsm.arrIntM;
    const QVector<QString> segments = tsm.arrStrL;
    const QVector<QString> formsOfPayment = tsm.arrStrFOP;
    const QVector<qint16> people = tsm.arrIntP;
    // Checked before the first row is added, so a short array leaves the list empty instead of
    // partly filled. With 3 TSMs and only 2 forms of payment the smallest size is 2, and 2 < 3
    // throws; surplus entries are ignored.
    if (std::min({numbers.size(), segments.size(), formsOfPayment.size(), people.size()}) < tsm.intNoTSM)
        throw std::out_of_range("the TSM list has fewer entries than TSMs");
    for (qint16 i = 0; i < tsm.intNoTSM; ++i)
        addMCOtoList(QString::number(numbers.at(i)), segments.at(i), QString::number(people.at(i)),
                     formsOfPayment.at(i));
    // In single selection mode this also selects the row, so OK works at once. On an empty list it
    // selects nothing.
    lstMCO->setCurrentRow(0);
}

void FrmSelectMCO::lstMCO_Click()
{
    ListRows::setBackground(lstMCO, Qt::white);
}

void FrmSelectMCO::btnOK_Click()
{
    // With no row selected accept is not reached and the dialog stays open.
    if (lstMCO->selectedItems().isEmpty()) {
        intSelectedIndex = 0;
        return;
    }
    readSelection();
    accept();
}

void FrmSelectMCO::readSelection()
{
    for (int i = 0; i < lstMCO->count(); ++i) {
        if (!lstMCO->item(i)->isSelected())
            continue;
        const QString row = lstMCO->item(i)->text();
        // The index counts from 0 and is the TSM's position in the arrays Populate read, because
        // rows are added in that order and not sorted.
        intSelectedIndex = static_cast<qint16>(i);
        strSelectedMCO = row.mid(0, kNumberWidth).trimmed();
        strSelectedPerson = row.mid(kPassengerStart, kPassengerWidth).trimmed();
        strSelectedFOP = row.mid(kPaymentStart, kPaymentWidth).trimmed();
        // A segments text of 1,2,3,4 comes back as "1,2,3,": six characters, commas included. The
        // full text remains in the TSMInfo at the stored index.
        strSelectedSegment = row.mid(kSegmentStart, kSegmentsTaken).trimmed();
        return;
    }
}
