#pragma once

#include <QClipboard>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QEvent;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QPoint;
class QWidget;

// What a field enters for a character the agent types or pastes (its upper-case form,
// say), or nothing when the field refuses it. Backspace should pass.
using CharacterRule = std::function<std::optional<QChar>(QChar typed)>;

// What a field enters of pasted text: each character as if typed, refused ones and
// control characters (line breaks, tabs) dropped, and the rest cut to `room`.
struct PastedText {
    QString entered;
    bool refused = false; // something was dropped or cut off
};
PastedText acceptedPaste(const CharacterRule& rule, const QString& pasted, qsizetype room);

// The agent's input into a dialog's text fields, each under its character rule and
// within its room: typed keys, pasting (the shortcut, a middle click, the field's own
// context menu) and no dropping, which would pass by the rule. A refused character
// beeps. The dialog passes its fields' events through `filter`, inside its own handling
// of what Qt calls.
class FieldInput final : public QObject {
    Q_OBJECT
public:
    explicit FieldInput(QObject* parent = nullptr);

    void add(QLineEdit* field, const CharacterRule& rule);
    void add(QPlainTextEdit* field, const CharacterRule& rule);
    // The most characters the agent can type or paste into the field. A longer value the
    // program puts in stays whole, for the verification to refuse; a line edit's own
    // maximum would cut it short unseen.
    static void limitTyping(QLineEdit* field, int room);
    void limitTyping(QPlainTextEdit* field, int room);

    // Handles an event of a field (or of a multi-line field's viewport); true when the
    // field must not see it.
    bool filter(QObject* watched, QEvent* event);

Q_SIGNALS:
    // A typed or pasted character was refused (the computer beeped).
    void refused(QWidget* field);

private:
    QWidget* fieldOf(QObject* watched) const;
    bool filterTypedKey(QWidget* field, const QKeyEvent& event);
    void paste(QWidget* field, QClipboard::Mode mode);
    void insert(QWidget* field, const QString& text);
    // What the field's limit lets the agent add in place of its selection.
    qsizetype roomLeft(const QWidget* field) const;
    void showContextMenu(QWidget* field, const QPoint& at);

    QHash<const QObject*, CharacterRule> m_rules;
    QHash<const QObject*, QWidget*> m_viewports;
    QHash<const QObject*, int> m_multiLineRooms;
};
