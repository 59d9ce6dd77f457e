#pragma once

#include <QStatusBar>
#include <QStringList>

// A status bar whose message breaks into lines at blanks where one line would be cut
// off, so a long text stays whole on a narrow window or beside a widget the bar holds.
class WrappingStatusBar final : public QStatusBar {
    Q_OBJECT
public:
    using QStatusBar::QStatusBar;

    // Where the message is drawn: inside the bar, left of the widgets it holds.
    QRect messageRect() const;
    // The bar's height that holds each of these messages whole at its present width.
    int heightFor(const QStringList& messages) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
