/*
 * Filters what the agent types or pastes before a text field sees it. The dialog registers each
 * field with its rule and then passes events to filter, which finds the field and hands keys to
 * filterTypedKey and pastes to paste. Both apply the rule, ask roomLeft how much still fits and
 * enter the result through insert. A line edit carries its limit in its validator, a multi-line
 * field in a map here. The maps hold plain pointers and own no widget.
 */
#include "ui/FieldInput.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QValidator>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// The most characters the agent can enter into a line edit; see FieldInput::limitTyping.
class TypedLengthLimit final : public QValidator {
public:
    TypedLengthLimit(int maxLength, QObject* parent) : QValidator(parent), m_maxLength(maxLength) {}
    int maxLength() const { return m_maxLength; }
    State validate(QString& input, int& /*position*/) const override
    {
        // Text exactly at the limit is Acceptable. Beyond it the answer is Invalid, not
        // Intermediate, because a line edit turns down typing that would make its text Invalid.
        return input.size() <= m_maxLength ? Acceptable : Invalid;
    }

private:
    int m_maxLength;
};

// Keys that move around the dialog or press its buttons rather than enter text: Tab,
// Enter, Esc and Delete never reach a field's rule.
bool isNavigationCharacter(QChar typed)
{
    // Backspace (8) is not in this list, so it does go to the field's rule.
    return typed == u'\t' || typed == u'\r' || typed == u'\n' || typed == QChar(27) || typed == QChar(127);
}

} // namespace

// With an upper-case rule that refuses digits and a room of 2, "ab1c" enters "AB": the "1" is
// refused by the rule, the "c" by the room, and refused is set.
PastedText acceptedPaste(const CharacterRule& rule, const QString& pasted, qsizetype room)
{
    PastedText result;
    for (const QChar character : pasted) {
        // Control characters are kept from the rule, which lets backspace through for typing and
        // would let it into pasted text as well.
        const bool control = character.unicode() < 0x20 || character.unicode() == 0x7f;
        const std::optional<QChar> accepted = control ? std::nullopt : rule(character);
        if (!accepted) {
            result.refused = true;
        } else if (result.entered.size() < room) {
            result.entered.append(*accepted);
        } else {
            // Reached only by an accepted character that no longer fits, so a paste that fills the
            // room exactly is not reported. Nothing after it could fit either.
            result.refused = true;
            break;
        }
    }
    return result;
}

FieldInput::FieldInput(QObject* parent) : QObject(parent)
{
}

void FieldInput::add(QLineEdit* field, const CharacterRule& rule)
{
    // Adding a field again replaces its rule.
    m_rules.insert(field, rule);
    field->setAcceptDrops(false);
}

void FieldInput::add(QPlainTextEdit* field, const CharacterRule& rule)
{
    m_rules.insert(field, rule);
    // Its clicks and drops reach its viewport.
    m_viewports.insert(field->viewport(), field);
    // The viewport is a widget with a drop setting of its own, so both are switched off.
    field->setAcceptDrops(false);
    field->viewport()->setAcceptDrops(false);
}

void FieldInput::limitTyping(QLineEdit* field, int room)
{
    // setValidator does not delete the validator it replaces, so an earlier limit would linger as
    // a child of the field.
    delete field->validator();
    field->setValidator(new TypedLengthLimit(room, field));
}

void FieldInput::limitTyping(QPlainTextEdit* field, int room)
{
    m_multiLineRooms.insert(field, room);
}

QWidget* FieldInput::fieldOf(QObject* watched) const
{
    // An unknown object gives null here, so the lookup goes on to the fields themselves. The cast
    // below holds because add enters only widgets into m_rules.
    if (QWidget* owner = m_viewports.value(watched))
        return owner;
    return m_rules.contains(watched) ? static_cast<QWidget*>(watched) : nullptr;
}

bool FieldInput::filter(QObject* watched, QEvent* event)
{
    QWidget* field = fieldOf(watched);
    if (!field)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // Tested before the typed keys: filterTypedKey lets Ctrl combinations through, and the
        // field would then paste past its rule.
        if (key.matches(QKeySequence::Paste)) {
            paste(field, QClipboard::Clipboard);
            return true;
        }
        return filterTypedKey(field, key);
    }
    case QEvent::MouseButtonRelease:
        // A middle click pastes the selection.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton)
            return false;
        paste(field, QClipboard::Selection);
        return true;
    case QEvent::ContextMenu:
        showContextMenu(field, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default:
        return false;
    }
}

bool FieldInput::filterTypedKey(QWidget* field, const QKeyEvent& event)
{
    // Keys without text, such as the arrows, go straight to the field.
    if (event.text().isEmpty())
        return false;
    // Shortcuts (copy, paste, access keys) are not typed characters.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;

    const CharacterRule& rule = m_rules[field];
    QString entered;
    bool refused = false;
    for (const QChar typed : event.text()) {
        if (isNavigationCharacter(typed))
            return false;
        if (const std::optional<QChar> accepted = rule(typed))
            entered.append(*accepted);
        else
            refused = true;
    }
    // A full field takes no more, as quietly as a line edit's own limit; backspace still
    // shortens it.
    const auto adds = std::count_if(entered.begin(), entered.end(), [](QChar c) { return c != QChar(8); });
    // In a full field a typed letter gives 1 > 0 and is cleared, while a backspace counts as 0 and
    // is kept. Clearing does not set refused, so there is no beep.
    if (adds > roomLeft(field))
        entered.clear();
    if (refused) {
        QApplication::beep();
        // The local flag hides the signal of the same name, hence this->.
        Q_EMIT this->refused(field);
    }
    // Text the rule left unchanged is handled by the field itself, backspace included. If "a"
    // became "A", the key is swallowed and the "A" inserted instead.
    if (!refused && entered == event.text())
        return false;
    if (!entered.isEmpty())
        insert(field, entered);
    return true;
}

qsizetype FieldInput::roomLeft(const QWidget* field) const
{
    // Without a limit the room stays at the maximum and the later checks always pass.
    qsizetype room = std::numeric_limits<qsizetype>::max();
    qsizetype kept = 0;
    if (const auto* line = qobject_cast<const QLineEdit*>(field)) {
        if (const auto* limit = dynamic_cast<const TypedLengthLimit*>(line->validator()))
            room = limit->maxLength();
        // Selected text is not counted, since an insertion replaces it: with a limit of 10, 8
        // characters and 3 of them selected, 5 are kept and 5 more fit.
        kept = line->text().size() - line->selectedText().size();
    } else if (const auto* text = qobject_cast<const QPlainTextEdit*>(field)) {
        const auto limit = m_multiLineRooms.constFind(field);
        if (limit != m_multiLineRooms.constEnd()) {
            room = *limit;
            kept = text->toPlainText().size() - text->textCursor().selectedText().size();
        }
    }
    // A value set by the program may exceed the limit: 7 characters against 5 give -2, which
    // becomes 0.
    return std::max<qsizetype>(room - kept, 0);
}

void FieldInput::insert(QWidget* field, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->insert(text);
    else if (auto* multiLine = qobject_cast<QPlainTextEdit*>(field))
        multiLine->insertPlainText(text);
}

void FieldInput::paste(QWidget* field, QClipboard::Mode mode)
{
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    const PastedText accepted = acceptedPaste(m_rules[field], pasted, roomLeft(field));
    // Unlike typing into a full field, a paste cut short by the room does beep.
    if (accepted.refused) {
        QApplication::beep();
        Q_EMIT refused(field);
    }
    if (!accepted.entered.isEmpty())
        insert(field, accepted.entered);
}

void FieldInput::showContextMenu(QWidget* field, const QPoint& at)
{
    // The field's own menu, with its Paste going through the field's rule.
    std::unique_ptr<QMenu> menu;
    // The caller owns the menu Qt creates; the unique_ptr deletes it once exec has returned.
    if (auto* line = qobject_cast<QLineEdit*>(field))
        menu.reset(line->createStandardContextMenu());
    else if (auto* text = qobject_cast<QPlainTextEdit*>(field))
        menu.reset(text->createStandardContextMenu());
    if (!menu)
        return;
    // Qt names the action only in later versions; before, its caption tells it, in the
    // translation context of the widget that made the menu.
    const QString caption =
        QCoreApplication::translate(qobject_cast<QLineEdit*>(field) ? "QLineEdit" : "QWidgetTextControl", "&Paste");
    // A caption can carry its shortcut after a tab, as in "&Paste\tCtrl+V", so only the part
    // before the tab is compared.
    for (QAction* action : menu->actions()) {
        if (action->objectName() != QLatin1String("edit-paste")
            && action->text().section(QLatin1Char('\t'), 0, 0) != caption)
            continue;
        // The field's own paste must be cut off first, or the text would be entered twice, once
        // past the rule.
        action->disconnect();
        connect(action, &QAction::triggered, this, [this, field] { paste(field, QClipboard::Clipboard); });
    }
    menu->exec(at);
}
