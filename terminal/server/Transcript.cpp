#include "Transcript.h"

#include "link/RunLogFormat.h"

#include <QTime>

namespace {

// An entry from a script may hold anything; shown raw, a line break in it could pass
// for a line of the transcript's own.
QString oneLine(const QString& text)
{
    return RunLogFormat::escapedOneLine(text);
}

} // namespace

Transcript::Transcript(const QString& path) : m_file(path)
{
    // Not truncated yet: a terminal that goes on to find its session served by another
    // must leave that terminal's transcript whole. The old content goes when this
    // session writes its first line.
    // Entries hold whole card numbers: the transcript is the user's own, from its first
    // byte when it is new and before this session writes to it when it is not.
    // Lines end in "\n" on every system, so transcripts compare alike.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append, ownerOnly) || !m_file.setPermissions(ownerOnly))
        throw TranscriptError(
            QStringLiteral("cannot write the transcript %1: %2").arg(path, m_file.errorString()).toStdString());
}

void Transcript::entry(const QString& who, const QString& mode, const QString& text)
{
    line(QStringLiteral(">>"), QStringLiteral("%1 %2: %3").arg(who, mode, oneLine(text)));
    flush();
}

void Transcript::answer(bool carriedOut, int delayMs, const QString& display)
{
    QString verdict = carriedOut ? QStringLiteral("carried out") : QStringLiteral("rejected");
    if (delayMs > 0)
        verdict += QStringLiteral(", held %1 ms").arg(delayMs);
    line(QStringLiteral("<<"), verdict);
    body(display);
    flush();
}

void Transcript::note(const QString& text)
{
    line(QStringLiteral("--"), oneLine(text));
    flush();
}

void Transcript::block(const QString& title, const QString& text)
{
    line(QStringLiteral("=="), oneLine(title));
    body(text);
    flush();
}

void Transcript::line(const QString& marker, const QString& text)
{
    if (!m_started) {
        m_started = true;
        m_file.resize(0);
    }
    const QString stamp = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    m_file.write(QStringLiteral("%1 %2 %3\n").arg(stamp, marker, text).toUtf8());
}

// Every line of a display is indented, so none of them can look like a marked line.
void Transcript::body(const QString& text)
{
    if (text.isEmpty())
        return;
    for (const QString& part : text.split(QLatin1Char('\n')))
        m_file.write(QStringLiteral("    %1\n").arg(part).toUtf8());
}

void Transcript::flush()
{
    m_file.flush();
}
