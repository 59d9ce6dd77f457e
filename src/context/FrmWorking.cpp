/*
 * Builds the small fixed-size notice window and gets it painted before the caller goes on.
 */
#include "context/FrmWorking.h"

#include "ui/ScreenPlacement.h"
#include "ui/Twips.h"

#include <QCoreApplication>
#include <QLabel>

FrmWorking::FrmWorking(QWidget* parent)
    // A tool window stays out of the task bar; no minimise, maximise or close button.
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_lblWorking(new QLabel(QStringLiteral("Retrieving information from Norvex..."), this))
{
    setObjectName(QStringLiteral("frmWorking"));
    m_lblWorking->setObjectName(QStringLiteral("lblWorking"));
    setFixedSize(Twips::size(4395, 555, this));
    m_lblWorking->setGeometry(Twips::rect(120, 120, 3615, 255, this));
}

void FrmWorking::showWorking()
{
    setWindowTitle(QStringLiteral("  PTA Script "));
    ScreenPlacement::centreOnScreen(this);
    show();
    // show() alone leaves the painting to a later pass of the event loop. Keys and clicks stay
    // queued meanwhile, so no handler starts from here.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
