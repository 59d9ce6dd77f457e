#include "host/HostLink.h"
#include "host/LinkProtocol.h"

#include <gtest/gtest.h>

// However the bytes of a line arrive, in pieces or at once, a line over the limit is a
// broken peer; one at the limit is a message.
TEST(LinkProtocol, ALineOverTheLimitIsRefusedHoweverItArrives)
{
    const auto messageOfLength = [](qsizetype length) {
        const QByteArray frame = LinkProtocol::encode({{QStringLiteral("op"), QStringLiteral("entry")},
                                                       {QStringLiteral("text"), QString()}});
        const qsizetype padding = length - (frame.size() - 1);
        return LinkProtocol::encode({{QStringLiteral("op"), QStringLiteral("entry")},
                                     {QStringLiteral("text"), QString(padding, QLatin1Char('x'))}});
    };
    const QByteArray atLimit = messageOfLength(LinkProtocol::kMaxLineBytes);
    const QByteArray overLimit = messageOfLength(LinkProtocol::kMaxLineBytes + 1);
    ASSERT_EQ(atLimit.size(), LinkProtocol::kMaxLineBytes + 1);

    LinkProtocol::FrameReader whole;
    whole.append(atLimit);
    EXPECT_TRUE(whole.next().has_value());

    LinkProtocol::FrameReader atOnce;
    atOnce.append(overLimit);
    EXPECT_THROW(atOnce.next(), HostLinkError);

    LinkProtocol::FrameReader inPieces;
    inPieces.append(overLimit.chopped(1));
    EXPECT_THROW(inPieces.next(), HostLinkError);
}
