#include "ui/WrappingStatusBar.h"

#include <QPainter>

#include <algorithm>
#include <climits>

namespace {

// The blank the bar leaves on either side of its message, and before a widget it holds,
// as Qt's own bar does.
constexpr int kLeft = 6;
constexpr int kRight = 12;
constexpr int kBeforeWidget = 2;
constexpr int kFlags = Qt::AlignLeading | Qt::AlignVCenter | Qt::TextWordWrap;

} // namespace

QRect WrappingStatusBar::messageRect() const
{
    int right = width() - kRight;
    for (const QWidget* held : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (held->isVisible() || (held->isVisibleTo(this) && !isVisible()))
            right = std::min(right, held->x() - kBeforeWidget);
    return {kLeft, 0, std::max(0, right - kLeft), height()};
}

int WrappingStatusBar::heightFor(const QStringList& messages) const
{
    int needed = 0;
    const QRect room(0, 0, messageRect().width(), INT_MAX);
    for (const QString& message : messages) {
        const QRect text = fontMetrics().boundingRect(room, kFlags, message);
        needed = std::max(needed, text.height());
    }
    return needed;
}

void WrappingStatusBar::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setPen(palette().windowText().color());
    painter.drawText(messageRect(), kFlags, currentMessage());
}
