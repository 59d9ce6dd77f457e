/*
 * Passes entries from scripts and from a person to whatever answers them, and reports each step
 * twice: to the optional transcript and, through signals, to the screens. A typed line is first
 * checked for the local commands and otherwise joins script entries in submit(). Once a replay is
 * set, script entries and booking reads are answered by it, while typed entries and dumps still
 * use the central system. Typed dumps and the final one share recordDump().
 */
#include "TerminalCore.h"

#include "Transcript.h"

#include "link/LinkProtocol.h"
#include "link/RunLogFormat.h"
#include "replay/RunLogReplay.h"

#include <QSaveFile>

namespace {

QString sourceName(EntrySource source)
{
    return source == EntrySource::Script ? QStringLiteral("script") : QStringLiteral("person");
}

} // namespace

TerminalCore::TerminalCore(CentralSystem& central, Transcript* transcript, QObject* parent)
    : QObject(parent), m_central(central), m_transcript(transcript)
{
}

HostAnswer TerminalCore::submit(EntrySource source, const QString& mode, const QString& entry)
{
    // Written before the answer is sought, so that a crash while answering still leaves the entry
    // that led to it in the transcript.
    if (m_transcript)
        m_transcript->entry(sourceName(source), mode, entry);
    HostAnswer answer = source == EntrySource::Script && m_replay ? replayed(mode, entry) : m_central.answer(entry);
    if (m_transcript)
        m_transcript->answer(answer.carriedOut, source == EntrySource::Script ? answer.delayMs : 0, answer.display);
    // The exchange is announced before its notes, so the screens show a note below the answer it
    // belongs to.
    Q_EMIT exchanged({source, mode, entry, answer});
    for (const QString& text : answer.notes)
        note(text);
    // A script's broken connection is noted where it is dropped; a person sees it here.
    if (answer.dropConnection && source == EntrySource::Person)
        note(QStringLiteral("the scenario breaks the connection at this entry; it is not answered"));
    Q_EMIT bookingChanged();
    return answer;
}

void TerminalCore::typed(const QString& line)
{
    const QString entry = line.trimmed();
    if (entry.isEmpty())
        return;
    // Only the whole trimmed line counts, in any case: " DUMP " is the local command, but "dump x"
    // goes on to submit() as an entry.
    if (entry.compare(QLatin1String("clear"), Qt::CaseInsensitive) == 0) {
        Q_EMIT clearRequested();
        return;
    }
    if (entry.compare(QLatin1String("dump"), Qt::CaseInsensitive) == 0) {
        const QString booking = m_central.dump();
        recordDump(QStringLiteral("booking dumped by a person"), booking);
        Q_EMIT dumpShown(booking);
        return;
    }
    submit(EntrySource::Person, QStringLiteral("typed"), entry);
}

BookingAnswer TerminalCore::readPnr()
{
    note(QStringLiteral("script read the active booking (pnr)"));
    if (!m_replay)
        return {m_central.activePnr(), QString(), false};
    // A booking read asks the replay for its next reply just as an entry does, so it has its place
    // in the order of requests.
    const ReplayAnswer reply = m_replay->next(RunLogFormat::kBookingRead);
    replayServed(reply.divergence);
    return {reply.booking, reply.divergence, reply.answer.dropConnection};
}

HostAnswer TerminalCore::replayed(const QString& mode, const QString& entry)
{
    // A mode that modeNamed() does not know is replayed as a plain entry.
    const std::optional<SendMode> sent = LinkProtocol::modeNamed(mode);
    ReplayAnswer reply = m_replay->next(RunLogFormat::modeName(sent.value_or(SendMode::Entry)) + QStringLiteral(": ")
                                        + RunLogFormat::escaped(entry));
    // Overwrites whatever the reply carried: the flag is set exactly when the request diverged
    // from the log.
    reply.answer.closeAfterAnswer = !reply.divergence.isEmpty();
    replayServed(reply.divergence);
    return reply.answer;
}

void TerminalCore::replayServed(const QString& divergence)
{
    if (!divergence.isEmpty())
        note(QStringLiteral("replay ") + divergence);
    Q_EMIT replayProgressed(m_replay->progress());
}

void TerminalCore::note(const QString& text)
{
    if (m_transcript)
        m_transcript->note(text);
    Q_EMIT noted(text);
}

std::optional<QString> TerminalCore::finish()
{
    return recordDump(QStringLiteral("booking at exit"), m_central.dump());
}

std::optional<QString> TerminalCore::recordDump(const QString& title, const QString& booking)
{
    if (m_transcript)
        m_transcript->block(title, booking);
    if (m_dumpFile.isEmpty())
        return std::nullopt;
    QByteArray bytes = booking.toUtf8();
    // The file ends in one line break whether or not the booking does: "A" and "A\n" both give
    // "A\n".
    if (!bytes.endsWith('\n'))
        bytes.append('\n');
    // QSaveFile writes to a temporary file that replaces the target only in commit(), so a failure
    // at an earlier step leaves the previous dump untouched.
    QSaveFile file(m_dumpFile);
    // The booking holds whole card numbers: the file is the user's own, also when it
    // replaces one that others could read. Lines end in "\n" on every system.
    if (file.open(QIODevice::WriteOnly) && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        && file.write(bytes) == bytes.size() && file.commit())
        return std::nullopt;
    const QString failure = QStringLiteral("could not write the booking to %1: %2").arg(m_dumpFile, file.errorString());
    note(failure);
    return failure;
}
