/*
 * Passes requests on to the wrapped link and writes each to the run log, with its answer or its
 * failure under the same running number. The shared steps are in logged; send and activePnr hand
 * it the request's text, the call itself and a function that words the answer. The last booking
 * read is kept, so that an unchanged booking is logged as a reference.
 */
#include "runlog/LoggingLink.h"

#include "link/RunLogFormat.h"
#include "runlog/RunLog.h"

#include <QElapsedTimer>
#include <QJsonDocument>

#include <utility>

using namespace RunLogFormat;

template <typename Answer, typename Ask>
Answer LoggingLink::logged(const QString& request, Ask&& ask,
                           const std::function<QString(int number, const Answer& answer)>& answerText)
{
    const int number = ++m_requests;
    // Written before the call, so a request that never comes back still shows in the log. The
    // clock starts afterwards and leaves this write out of the measured time.
    m_log.write(kRequest + QStringLiteral("%1, %2").arg(number).arg(request));
    QElapsedTimer clock;
    clock.start();
    try {
        Answer answer = std::forward<Ask>(ask)();
        m_log.write(kAnswer + QStringLiteral("%1 after %2 ms").arg(number).arg(clock.elapsed())
                    + answerText(number, answer));
        return answer;
    } catch (const HostLinkError& failure) {
        m_log.write(kRequest + QString::number(number) + kBroke
                    + QStringLiteral("%1 ms: %2").arg(clock.elapsed()).arg(QString::fromUtf8(failure.what())));
        // The caller gets the same failure as without the log; exceptions of other types pass
        // through with no line written.
        throw;
    }
}

HostReply LoggingLink::send(SendMode mode, const QString& entry)
{
    return logged<HostReply>(
        modeName(mode) + QStringLiteral(": ") + escaped(entry), [&] { return m_link->send(mode, entry); },
        [](int, const HostReply& reply) {
            return QStringLiteral(", %1:\n%2")
                .arg(reply.carriedOut ? kCarriedOut : kNotCarriedOut, escaped(reply.display));
        });
}

std::optional<QJsonObject> LoggingLink::activePnr()
{
    // A read that breaks leaves no booking for the next one to refer to.
    const std::optional<BookingRead> before = std::exchange(m_lastBookingRead, std::nullopt);
    return logged<std::optional<QJsonObject>>(
        kBookingRead, [&] { return m_link->activePnr(); },
        [&](int number, const std::optional<QJsonObject>& pnr) {
            // With no active booking nothing is remembered, so the next booking read is logged in
            // full.
            if (!pnr)
                return QStringLiteral(":\nnull");
            // Each booking read replaces the one before: if reads 3, 5 and 8 give the same
            // booking, 5 refers to 3 and 8 refers to 5.
            m_lastBookingRead = BookingRead{number, QJsonDocument(*pnr).toJson(QJsonDocument::Compact)};
            if (before && before->booking == m_lastBookingRead->booking)
                return kSameBooking + QString::number(before->number);
            return QStringLiteral(":\n") + QString::fromUtf8(m_lastBookingRead->booking);
        });
}
