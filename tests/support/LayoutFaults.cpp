/*
 * Walks the visible controls of a window and writes a line for each one that sticks out of its
 * container, overlaps a sibling or cannot show its text whole. layoutFaults starts the walk and
 * checkControlsOf does it, calling itself for group boxes and for the page of a scroll area; the
 * fault list and the control count are passed down by reference, so all levels add to the same
 * ones. Sizes are asked of the widgets and their style, and a text box is even painted, so a
 * QApplication must exist.
 */
#include "LayoutFaults.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// Falls back to the class name, such as "QLabel", so that a fault about an unnamed control still
// says what to look for.
QString nameOf(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

QString text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString text(const QSize& s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

bool holds(const QSize& room, const QSize& needed)
{
    return room.width() >= needed.width() && room.height() >= needed.height();
}

// Where a text box scrolls a text it cannot show whole, the text moves as the cursor
// goes to its end: where its first character stands then is not where it stands with
// the cursor at the start. The box works out its scrolling when it paints.
bool showsWholeText(QLineEdit& field)
{
    QImage canvas(field.size(), QImage::Format_ARGB32_Premultiplied);
    const int kept = field.cursorPosition();
    // The cursor goes back to the start without another painting, so the scrolling of the last
    // painting still applies and the cursor's left edge tells where the first character stands. If
    // the end of the text needed 30 pixels of scrolling, the result is 30 less than for position
    // 0.
    const auto startAfterPainting = [&](int position) {
        field.setCursorPosition(position);
        field.render(&canvas);
        field.setCursorPosition(0);
        return field.inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    };
    const int unscrolled = startAfterPainting(0);
    const int withCursorAtEnd = startAfterPainting(static_cast<int>(field.text().size()));
    // Painting once more brings the scrolling back to what the field's own cursor position calls
    // for.
    field.setCursorPosition(kept);
    field.render(&canvas);
    return withCursorAtEnd == unscrolled;
}

// Why the caption or text of a control does not show whole in its face; empty when it does.
QString cutText(QWidget* control)
{
    const QSize size = control->size();
    if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control)) {
        auto* button = static_cast<QAbstractButton*>(control);
        QStyleOptionButton option;
        option.initFrom(button);
        const bool check = qobject_cast<QCheckBox*>(control);
        // The indicator is checked apart from the size hint, so that a box cut off by the
        // control's edge gets its own message.
        const QRect indicator = button->style()->subElementRect(
            check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, button);
        if (!button->rect().contains(indicator))
            return QStringLiteral("its box at ") + text(indicator) + QStringLiteral(" is cut off");
        if (!holds(size, button->sizeHint()))
            return QStringLiteral("needs ") + text(button->sizeHint());
        return QString();
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // Measured with the mnemonic flag, so the ampersand in "&Save" takes no room. The
        // rectangle is centred in the contents and sticks out of them when the caption is too
        // large.
        const QRect caption = button->style()->itemTextRect(
            button->fontMetrics(), contents, Qt::AlignCenter | Qt::TextShowMnemonic, true, button->text());
        if (!contents.contains(caption))
            return QStringLiteral("its caption needs ") + text(caption.size()) + QStringLiteral(" within ")
                   + text(contents);
        return QString();
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        // A wrapped label can fit its text into many shapes, so its size hint proves nothing; what
        // counts is the height its lines take at the present width.
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            return needed > label->height() ? QStringLiteral("its lines need a height of %1").arg(needed) : QString();
        }
        return holds(size, label->sizeHint()) ? QString() : QStringLiteral("needs ") + text(label->sizeHint());
    }
    if (auto* field = qobject_cast<QLineEdit*>(control)) {
        if (field->text().isEmpty() || showsWholeText(*field))
            return QString();
        return QStringLiteral("scrolls its text \"") + field->text() + QStringLiteral("\"");
    }
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        // Compared with the viewport, not the list, since the frame and a vertical scroll bar take
        // their width from the rows.
        const int widest = list->sizeHintForColumn(0);
        if (widest > list->viewport()->width())
            return QStringLiteral("a row needs a width of %1 beside %2").arg(widest).arg(list->viewport()->width());
        return QString();
    }
    if (auto* frame = qobject_cast<QGroupBox*>(control))
        return holds(size, frame->minimumSizeHint())
                   ? QString()
                   : QStringLiteral("its caption needs ") + text(frame->minimumSizeHint());
    // Other kinds of widget are not judged by their text; checkControlsOf still checks their
    // place.
    return QString();
}

// The room a container gives the controls inside it, in their coordinates.
QRect contentsOf(const QWidget* container)
{
    return qobject_cast<const QGroupBox*>(container) ? container->contentsRect() : container->rect();
}

void checkControlsOf(QWidget* container, const QWidget* window, QStringList& faults, int& controls)
{
    QList<QWidget*> shown;
    // Visibility is asked relative to the window, so the check also works before the window itself
    // is shown. Children that are windows of their own, such as dialogs, have no place in this
    // layout.
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(window) && !child->isWindow())
            shown.append(child);
    // A child's geometry is in its parent's coordinates, so it can be compared with this rectangle
    // as it stands.
    const QRect room = contentsOf(container);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        QWidget* control = shown.at(i);
        ++controls;
        const QString name = nameOf(control);
        if (!room.contains(control->geometry()))
            faults << name + QStringLiteral(" at ") + text(control->geometry()) + QStringLiteral(" lies outside ")
                          + nameOf(container) + QStringLiteral("'s contents ") + text(room);
        // Starting after i reports each pair once. Controls that merely touch pass: one at x 0
        // with width 10 and one at x 10 share no pixel.
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            if (control->geometry().intersects(shown.at(j)->geometry()))
                faults << name + QStringLiteral(" at ") + text(control->geometry()) + QStringLiteral(" overlaps ")
                              + nameOf(shown.at(j)) + QStringLiteral(" at ") + text(shown.at(j)->geometry());
        if (const QString cut = cutText(control); !cut.isEmpty())
            faults << name + QStringLiteral(" at ") + text(control->geometry()) + QStringLiteral(": ") + cut;
        // A frame holds controls of its own; a window too small for its layout holds
        // them on the page it scrolls. Other widgets' children are their own parts.
        if (qobject_cast<QGroupBox*>(control))
            checkControlsOf(control, window, faults, controls);
        else if (auto* scroller = qobject_cast<QScrollArea*>(control); scroller && scroller->widget())
            checkControlsOf(scroller->widget(), window, faults, controls);
    }
}

} // namespace

QStringList layoutFaults(QWidget& window)
{
    // Style and font are settled here first; sizes measured before that could belong to another
    // face.
    window.ensurePolished();
    QStringList faults;
    int controls = 0;
    checkControlsOf(&window, &window, faults, controls);
    if (controls == 0)
        faults << nameOf(&window) + QStringLiteral(": no control to look at");
    return faults;
}
