/*
 * Shows the session in widgets and hands typed lines to the core. enterLine() writes nothing on
 * the screen itself: what appears there comes back through the core's signals into append() or
 * appendNote(). These two and clearScreen() share m_lastNoteTimes, which tells whether the last
 * line is a note that a repeat may rewrite. The labels in the status bar follow signals of their
 * own.
 */
#include "TerminalWindow.h"

#include "ScreenText.h"

#include "replay/RunLogReplay.h"

#include "server/Guarded.h"
#include "server/ScriptServer.h"
#include "server/TerminalCore.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// A long session must not grow the screen without end; older lines scroll away.
constexpr int kScreenLines = 20000;

// A terminal's screen is in columns: Courier New where the machine has it, else the
// system's fixed-pitch face.
QFont screenFont()
{
    const QString family = QStringLiteral("Courier New");
    QFont font = QFontDatabase::families().contains(family, Qt::CaseInsensitive)
                     ? QFont(family)
                     : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

} // namespace

// The child widgets are made without a parent. The layout together with setCentralWidget(), and
// addPermanentWidget() for the labels, give them the owners that delete them.
TerminalWindow::TerminalWindow(TerminalCore& core, ScriptServer& server, QWidget* parent)
    : QMainWindow(parent)
    , m_core(core)
    , m_screen(new QPlainTextEdit)
    , m_entry(new QLineEdit)
    , m_locator(new QLabel)
    , m_office(new QLabel)
    , m_script(new QLabel)
    , m_replay(new QLabel)
{
    setWindowTitle(QStringLiteral("Training terminal - %1").arg(server.sessionName()));
    const QFont font = screenFont();
    m_screen->setObjectName(QStringLiteral("screen"));
    m_screen->setReadOnly(true);
    m_screen->setFont(font);
    // Wrapping would break the columns; a long line scrolls sideways instead.
    m_screen->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_screen->setMaximumBlockCount(kScreenLines);
    // Tab does not lead to the screen, but a click does, so that its text can be selected and
    // copied.
    m_screen->setFocusPolicy(Qt::ClickFocus);
    m_entry->setObjectName(QStringLiteral("entry"));
    m_entry->setFont(font);
    // Lets eventFilter() see Up and Down before the line edit handles them.
    m_entry->installEventFilter(this);

    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(m_screen);
    layout->addWidget(m_entry);
    setCentralWidget(body);

    m_locator->setObjectName(QStringLiteral("recordLocator"));
    m_office->setObjectName(QStringLiteral("office"));
    m_script->setObjectName(QStringLiteral("script"));
    m_replay->setObjectName(QStringLiteral("replay"));
    for (QLabel* label : {m_locator, m_office, m_script, m_replay}) {
        label->setContentsMargins(12, 0, 12, 0);
        statusBar()->addPermanentWidget(label);
    }
    buildMenu();
    resize(900, 640);

    connect(m_entry, &QLineEdit::returnPressed, this,
            [this] { guarded("taking a typed entry", [this] { enterLine(); }); });
    connect(&core, &TerminalCore::exchanged, this,
            [this](const Exchange& exchange) { append(ScreenText::exchange(exchange)); });
    // Notes do not go straight to append(), so that repeats can be folded into one line.
    connect(&core, &TerminalCore::noted, this, &TerminalWindow::appendNote);
    connect(&core, &TerminalCore::dumpShown, this, &TerminalWindow::append);
    connect(&core, &TerminalCore::clearRequested, this, &TerminalWindow::clearScreen);
    connect(&core, &TerminalCore::bookingChanged, this, &TerminalWindow::showBooking);
    connect(&server, &ScriptServer::scriptAttachedChanged, this, &TerminalWindow::showScript);
    connect(&core, &TerminalCore::replayProgressed, this,
            [this](const QString& progress) { m_replay->setText(QStringLiteral("Replay: ") + progress); });
    // Decided once, here: the replay has to be set on the core before the window is made, or its
    // label stays hidden.
    m_replay->setVisible(core.replay() != nullptr);
    if (core.replay())
        m_replay->setText(QStringLiteral("Replay: ") + core.replay()->progress());
    // What was set before the connections above would otherwise not show until the next signal.
    showBooking();
    showScript(server.hasScript());
    m_entry->setFocus();
}

void TerminalWindow::buildMenu()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Terminal"));
    QAction* clear = menu->addAction(QStringLiteral("&Clear screen"));
    clear->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(clear, &QAction::triggered, this, &TerminalWindow::clearScreen);
    QAction* dump = menu->addAction(QStringLiteral("&Dump booking"));
    // Takes the same way into the core as a typed "dump", but past enterLine(), so the history
    // does not gain an entry.
    connect(dump, &QAction::triggered, this,
            [this] { guarded("dumping the booking", [this] { m_core.typed(QStringLiteral("dump")); }); });
    menu->addSeparator();
    QAction* quit = menu->addAction(QStringLiteral("&Quit"));
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &QWidget::close);
}

bool TerminalWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_entry || event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Returning false leaves the key to the line edit, which is how ordinary typing gets through.
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    guarded("recalling an entry", [this, key] {
        m_entry->setText(key == Qt::Key_Up ? m_history.older(m_entry->text()) : m_history.newer(m_entry->text()));
    });
    // Up and Down stop here, whatever the history gave back.
    return true;
}

void TerminalWindow::enterLine()
{
    // Copied first, because clear() empties the field. The history gets the trimmed line, the core
    // the line exactly as typed.
    const QString line = m_entry->text();
    m_history.add(line.trimmed());
    m_entry->clear();
    m_core.typed(line);
}

void TerminalWindow::appendNote(const QString& text)
{
    // A note is a repeat only if its text is the same and nothing has come after it. The text
    // alone is not enough, because m_lastNote keeps its old value when the count goes back to 0.
    if (text != m_lastNote || m_lastNoteTimes == 0) {
        // append() sets the count to 0, so the 1 has to be stored after this call; the other way
        // round no repeat would ever be recognised.
        append(ScreenText::note(text));
        m_lastNote = text;
        m_lastNoteTimes = 1;
        return;
    }
    // The third "saved" in a row raises the count from 2 to 3 and gives "-- saved (3 times)". Its
    // newline is chopped because the text replaces the content of an existing line.
    QString shown = ScreenText::repeatedNote(text, ++m_lastNoteTimes);
    shown.chop(1);
    // A cursor of its own leaves the person's selection cursor alone. It selects from the end of
    // the document back to the start of the last block, and insertText() replaces that selection.
    QTextCursor lastLine(m_screen->document());
    lastLine.movePosition(QTextCursor::End);
    lastLine.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    lastLine.insertText(shown);
    m_screen->verticalScrollBar()->setValue(m_screen->verticalScrollBar()->maximum());
}

void TerminalWindow::clearScreen()
{
    m_screen->clear();
    // The next note has no line left to rewrite, so it must start afresh even if its text is the
    // same.
    m_lastNoteTimes = 0;
}

void TerminalWindow::append(const QString& text)
{
    // Whatever is appended ends a row of equal notes; appendNote() sets the count again afterwards
    // for its own line.
    m_lastNoteTimes = 0;
    QString shown = text;
    // appendPlainText() starts a new block by itself, so a final newline would show as an empty
    // line. Only one is dropped: "A\n\n" keeps its blank line.
    if (shown.endsWith(QLatin1Char('\n')))
        shown.chop(1);
    m_screen->appendPlainText(shown);
    // Brings the newest text into view even when the person had scrolled up.
    m_screen->verticalScrollBar()->setValue(m_screen->verticalScrollBar()->maximum());
}

void TerminalWindow::showBooking()
{
    const QString locator = m_core.recordLocator();
    m_locator->setText(QStringLiteral("Record locator: %1").arg(locator.isEmpty() ? QStringLiteral("none") : locator));
    m_office->setText(QStringLiteral("Office: %1").arg(m_core.officeId()));
}

void TerminalWindow::showScript(bool attached)
{
    m_script->setText(attached ? QStringLiteral("Script attached") : QStringLiteral("No script"));
}
