#include "ui/WrappingStatusBar.h"

#include <QPainter>

#include <algorithm>
#include <climits>

namespace {

// The blank the bar leaves on either side of its message, as Qt's own bar does, and
// above and below it.
constexpr int kLeft = 6;
constexpr int kRight = 12;
constexpr int kVertical = 3;
constexpr int kFlags = Qt::AlignLeading | Qt::AlignVCenter | Qt::TextWordWrap;

} // namespace

QRect WrappingStatusBar::messageRect() const
{
    return {kLeft, kVertical, std::max(0, width() - kLeft - kRight), std::max(0, height() - 2 * kVertical)};
}

int WrappingStatusBar::heightFor(const QStringList& messages) const
{
    int needed = 0;
    for (const QString& message : messages) {
        const QRect text = fontMetrics().boundingRect(QRect(0, 0, messageRect().width(), INT_MAX), kFlags, message);
        needed = std::max(needed, text.height() + 2 * kVertical);
    }
    return needed;
}

void WrappingStatusBar::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setPen(palette().windowText().color());
    painter.drawText(messageRect(), kFlags, currentMessage());
}
