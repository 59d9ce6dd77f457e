/*
 * Wraps another link and writes each request and its outcome to the run log, passing answers and
 * failures on unchanged.
 */
#include "runlog/LoggingLink.h"

#include "link/RunLogFormat.h"
#include "runlog/RunLog.h"

#include <QElapsedTimer>
#include <QJsonDocument>

using namespace RunLogFormat;

// The number ties an answer or failure line to its request. Only HostLinkError gets a failure
// line; another exception leaves the request without one.
template <typename Answer, typename Ask>
Answer LoggingLink::logged(const QString& request, Ask&& ask, const std::function<QString(const Answer&)>& answerText)
{
    const int number = ++m_requests;
    // The request is filled in last, so a percent sign and digit inside it are not taken for a
    // placeholder.
    m_log.write(kRequest + QStringLiteral("%1, %2").arg(number).arg(request));
    QElapsedTimer clock;
    clock.start();
    try {
        Answer answer = std::forward<Ask>(ask)();
        m_log.write(kAnswer + QStringLiteral("%1 after %2 ms").arg(number).arg(clock.elapsed()) + answerText(answer));
        return answer;
    } catch (const HostLinkError& failure) {
        m_log.write(kRequest + QString::number(number) + kBroke
                    + QStringLiteral("%1 ms: %2").arg(clock.elapsed()).arg(QString::fromUtf8(failure.what())));
        throw;
    }
}

HostReply LoggingLink::send(SendMode mode, const QString& entry)
{
    return logged<HostReply>(
        modeName(mode) + QStringLiteral(": ") + escaped(entry), [&] { return m_link->send(mode, entry); },
        [](const HostReply& reply) {
            // Both texts go in with one arg call, so placeholders inside the host's display stay
            // as they are.
            return QStringLiteral(", %1:\n%2")
                .arg(reply.carriedOut ? kCarriedOut : kNotCarriedOut, escaped(reply.display));
        });
}

std::optional<QJsonObject> LoggingLink::activePnr()
{
    // The booking is logged as compact JSON, or as null when there is none.
    return logged<std::optional<QJsonObject>>(
        kBookingRead, [&] { return m_link->activePnr(); },
        [](const std::optional<QJsonObject>& pnr) {
            return QStringLiteral(":\n")
                   + (pnr ? QString::fromUtf8(QJsonDocument(*pnr).toJson(QJsonDocument::Compact))
                          : QStringLiteral("null"));
        });
}
