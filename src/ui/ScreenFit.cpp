#include "ui/ScreenFit.h"

#include <QApplication>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace ScreenFit {

namespace {

const char* const kScrollerName = "fitScroller";

bool isStatusBar(const QWidget* widget)
{
    return qobject_cast<const QStatusBar*>(widget) != nullptr;
}

} // namespace

QSize clientRoom(const QRect& available, const QSize& frameMargins)
{
    return {std::max(0, available.width() - frameMargins.width()),
            std::max(0, available.height() - frameMargins.height())};
}

void scrollWhenTooLarge(QWidget* window, const QSize& room)
{
    const QSize natural = window->size();
    if ((natural.width() <= room.width() && natural.height() <= room.height())
        || window->findChild<QScrollArea*>(QLatin1String(kScrollerName), Qt::FindDirectChildrenOnly))
        return;

    QList<QWidget*> statusBars;
    QList<QWidget*> controls;
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        (isStatusBar(child) ? statusBars : controls).append(child);
    int statusHeight = 0;
    for (const QWidget* bar : statusBars)
        statusHeight = std::max(statusHeight, natural.height() - bar->y());

    auto* scroller = new QScrollArea(window);
    scroller->setObjectName(QLatin1String(kScrollerName));
    scroller->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("fitPage"));
    page->resize(natural.width(), natural.height() - statusHeight);
    // The controls keep their places on the page, and their tab order: the window they
    // are in stays the same.
    for (QWidget* control : controls) {
        const bool hidden = control->isHidden();
        const QRect place = control->geometry();
        control->setParent(page);
        control->setGeometry(place);
        control->setVisible(!hidden);
    }
    scroller->setWidget(page);

    // A scroll bar takes room from the page in the other direction, which may then need
    // its own.
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller);
    bool acrossToo = natural.width() > room.width();
    const bool downToo = natural.height() > room.height() || (acrossToo && natural.height() + bar > room.height());
    acrossToo = acrossToo || (downToo && natural.width() + bar > room.width());
    const QSize shown =
        QSize(natural.width() + (downToo ? bar : 0), natural.height() + (acrossToo ? bar : 0)).boundedTo(room);
    window->setFixedSize(shown);
    scroller->setGeometry(0, 0, shown.width(), shown.height() - statusHeight);
    for (QWidget* bar : statusBars)
        bar->setGeometry(0, shown.height() - (natural.height() - bar->y()), shown.width(), bar->height());
    if (window->isVisible())
        scroller->show();

    // Tab, an access key or the program may put the focus out of sight; it is brought
    // into view wherever it goes.
    QObject::connect(qApp, &QApplication::focusChanged, scroller, [scroller, page](QWidget*, QWidget* now) {
        if (now && page->isAncestorOf(now))
            scroller->ensureWidgetVisible(now);
    });
}

} // namespace ScreenFit
