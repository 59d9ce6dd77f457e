#include "runlog/LoggingLink.h"

#include "runlog/RunLog.h"

#include <QElapsedTimer>

namespace {

QString modeName(SendMode mode)
{
    switch (mode) {
    case SendMode::Entry:
        return QStringLiteral("entry");
    case SendMode::EntryEx:
        return QStringLiteral("long entry");
    case SendMode::Display:
        return QStringLiteral("display entry");
    case SendMode::EntryOK:
        return QStringLiteral("checked entry");
    }
    return QString();
}

} // namespace

HostReply LoggingLink::send(SendMode mode, const QString& entry)
{
    m_log.write(QStringLiteral("sent %1: %2").arg(modeName(mode), entry));
    QElapsedTimer clock;
    clock.start();
    try {
        HostReply reply = m_link->send(mode, entry);
        const QString outcome = mode == SendMode::EntryOK
                                    ? (reply.carriedOut ? QStringLiteral(", carried out")
                                                        : QStringLiteral(", not carried out"))
                                    : QString();
        m_log.write(QStringLiteral("answer after %1 ms%2:\n%3")
                        .arg(clock.elapsed())
                        .arg(outcome, reply.display));
        return reply;
    } catch (const HostLinkError& failure) {
        m_log.write(QStringLiteral("no answer after %1 ms: %2")
                        .arg(clock.elapsed())
                        .arg(QString::fromUtf8(failure.what())));
        throw;
    }
}

std::optional<QJsonObject> LoggingLink::activePnr()
{
    // The element readers read the terminal's copy many times a run; only what goes
    // wrong is worth a line.
    try {
        std::optional<QJsonObject> pnr = m_link->activePnr();
        if (!pnr)
            m_log.write(QStringLiteral("the terminal has no active booking"));
        return pnr;
    } catch (const HostLinkError& failure) {
        m_log.write(QStringLiteral("could not read the active booking: %1")
                        .arg(QString::fromUtf8(failure.what())));
        throw;
    }
}
