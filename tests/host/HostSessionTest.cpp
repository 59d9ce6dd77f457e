#include "host/HostSession.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A link that answers until it is told to break, and counts what reaches it.
class BreakableLink final : public HostLink {
public:
    BreakableLink(bool& broken, int& calls, bool& hasBooking)
        : m_broken(broken), m_calls(calls), m_hasBooking(hasBooking)
    {
    }
    HostReply send(SendMode, const QString& entry) override
    {
        ++m_calls;
        if (m_broken)
            throw HostLinkError("the terminal session did not answer in time");
        return {entry + QStringLiteral(" DONE"), true};
    }
    std::optional<QJsonObject> activePnr() override
    {
        ++m_calls;
        if (m_broken)
            throw HostLinkError("the terminal session did not answer in time");
        if (!m_hasBooking)
            return std::nullopt;
        return QJsonObject{{QStringLiteral("recordLocator"), QStringLiteral("ABC123")}};
    }

private:
    bool& m_broken;
    int& m_calls;
    bool& m_hasBooking;
};

} // namespace

// Once its link failed, the session stays broken: every call, an entry or a read of the
// booking, fails as a broken link with the link's reason, and none reaches the link.
TEST(HostSession, ALinkThatFailedOnceBreaksTheSessionForEveryLaterCall)
{
    bool broken = false;
    int calls = 0;
    bool hasBooking = true;
    HostSession session(std::make_unique<BreakableLink>(broken, calls, hasBooking));
    EXPECT_EQ(session.SendEntry(QStringLiteral("RT")), QStringLiteral("RT DONE"));

    broken = true;
    try {
        session.SendEntryOK(QStringLiteral("IR"));
        ADD_FAILURE() << "a failed link was not a broken one";
    } catch (const HostLinkBroken& failure) {
        EXPECT_STREQ(failure.what(), "the terminal session did not answer in time");
        EXPECT_EQ(failure.message(),
                  QStringLiteral("The terminal session did not answer in time.\r\rThe program will terminate."));
    }
    EXPECT_EQ(calls, 2);

    broken = false; // whatever the link would say now, it is not asked
    EXPECT_THROW(session.SendEntry(QStringLiteral("RT")), HostLinkBroken);
    EXPECT_THROW(session.SendEntryEx(QStringLiteral("RT")), HostLinkBroken);
    EXPECT_THROW(session.SendDisplayEntry(QStringLiteral("TQT")), HostLinkBroken);
    EXPECT_THROW(session.ActivePNR(), HostLinkBroken);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(session.isWaiting());
}

// No active booking is the terminal's answer, not a broken link: it stays a failure a
// trap may turn into its own error, and the session goes on.
TEST(HostSession, NoActiveBookingIsAnAnswerNotABrokenLink)
{
    bool broken = false;
    int calls = 0;
    bool hasBooking = false;
    HostSession session(std::make_unique<BreakableLink>(broken, calls, hasBooking));
    try {
        session.RetrieveActivePNR();
        ADD_FAILURE() << "no booking read as one";
    } catch (const HostLinkBroken&) {
        ADD_FAILURE() << "no booking read as a broken link";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "the terminal has no active booking");
    }
    hasBooking = true;
    EXPECT_EQ(session.ActivePNR().value(QStringLiteral("recordLocator")).toString(), QStringLiteral("ABC123"));
}
