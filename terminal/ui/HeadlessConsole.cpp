/*
 * Turns chunks of standard input into typed lines for the core and prints the core's signals on
 * standard output. Bytes gather in m_pending until a line break completes them, and the end of
 * input releases an unfinished last line. finished() is emitted at the end of input when no script
 * is attached, otherwise when the script detaches.
 */
#include "HeadlessConsole.h"

#include "ScreenText.h"

#include "server/Guarded.h"
#include "server/ScriptServer.h"
#include "server/TerminalCore.h"

#include <cstdio>

HeadlessConsole::HeadlessConsole(TerminalCore& core, ScriptServer& server, QObject* parent)
    : QObject(parent), m_core(core), m_server(server)
{
    connect(&m_input, &StandardInput::received, this,
            [this](const QByteArray& bytes) { guarded("reading standard input", [this, &bytes] { take(bytes); }); });
    connect(&m_input, &StandardInput::ended, this,
            [this] { guarded("reading standard input", [this] { endInput(); }); });
    connect(&core, &TerminalCore::exchanged, this,
            [this](const Exchange& exchange) { show(ScreenText::exchange(exchange)); });
    connect(&core, &TerminalCore::noted, this, [this](const QString& text) { show(ScreenText::note(text)); });
    connect(&core, &TerminalCore::dumpShown, this, [this](const QString& booking) {
        show(booking.endsWith(QLatin1Char('\n')) ? booking : booking + QLatin1Char('\n'));
    });
    connect(&server, &ScriptServer::scriptAttachedChanged, this, [this](bool attached) {
        if (!attached && m_inputEnded)
            Q_EMIT finished();
    });
}

void HeadlessConsole::take(const QByteArray& bytes)
{
    m_pending.append(bytes);
    typeLines(false);
}

void HeadlessConsole::typeLines(bool inputEnded)
{
    // Chunks need not match lines: "AB\r\nC" types "AB" and keeps "C" for the next chunk. Decoding
    // whole lines only also keeps a UTF-8 character split between two chunks intact.
    for (qsizetype end; (end = m_pending.indexOf('\n')) >= 0;) {
        QByteArray line = m_pending.left(end);
        // Removed before it is typed, so a line whose handling throws is not typed again with the
        // next chunk.
        m_pending.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        m_core.typed(QString::fromUtf8(line));
    }
    if (inputEnded && !m_pending.isEmpty()) {
        m_core.typed(QString::fromUtf8(m_pending));
        m_pending.clear();
    }
}

void HeadlessConsole::endInput()
{
    typeLines(true);
    m_inputEnded = true;
    if (m_server.hasScript())
        m_core.note(QStringLiteral("input ended; serving the attached script until it detaches"));
    else
        Q_EMIT finished();
}

void HeadlessConsole::show(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    // Flushed each time, as stdout is buffered in blocks when it goes to a pipe or file and a
    // reader would otherwise wait for the answer.
    std::fflush(stdout);
}
