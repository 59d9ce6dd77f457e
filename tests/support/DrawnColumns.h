#pragma once

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <vector>

// Where words start in what a window has drawn: the left edges (in the window's own
// pixels) of the runs of ink in a band of it, runs closer than `gap` pixels counting as
// one word. Measures what the agent sees, whatever the face and the scale.
inline std::vector<int> inkStarts(QWidget& window, const QRect& band, int gap)
{
    const QPixmap drawn = window.grab();
    const QImage image = drawn.toImage();
    const double ratio = drawn.devicePixelRatio();
    const QRect pixels(QPoint(int(band.left() * ratio), int(band.top() * ratio)),
                       QPoint(int((band.right() + 1) * ratio) - 1, int((band.bottom() + 1) * ratio) - 1));
    std::vector<int> starts;
    int lastInk = -1000000;
    for (int x = pixels.left(); x <= pixels.right(); ++x) {
        bool ink = false;
        for (int y = pixels.top(); y <= pixels.bottom() && !ink; ++y)
            ink = qGray(image.pixel(x, y)) < 110;
        if (!ink)
            continue;
        if (x - lastInk > gap * ratio)
            starts.push_back(int(x / ratio));
        lastInk = x;
    }
    return starts;
}
