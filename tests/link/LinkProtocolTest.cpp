#include "link/LinkProtocol.h"
#include "link/HostLink.h"

#include <gtest/gtest.h>

// However the bytes of a line arrive, in pieces or at once, a line over the limit is a
// broken peer; one at the limit is a message.
TEST(LinkProtocol, ALineOverTheLimitIsRefusedHoweverItArrives)
{
    const auto messageOfLength = [](qsizetype length) {
        const QByteArray frame = LinkProtocol::encode(
            {{QStringLiteral("op"), QStringLiteral("entry")}, {QStringLiteral("text"), QString()}});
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
    EXPECT_THROW(
        {
            inPieces.append(overLimit.first(overLimit.size() / 2));
            inPieces.append(overLimit.sliced(overLimit.size() / 2).chopped(1));
            inPieces.next();
        },
        HostLinkError);
}

// Bytes that arrive while nobody takes messages out (an answer is held back) are held
// to the same limit: the line being received may not grow past it.
TEST(LinkProtocol, TheLimitHoldsForWhatIsBufferedBeforeAnyoneReads)
{
    const QByteArray message = LinkProtocol::encode({{QStringLiteral("op"), QStringLiteral("pnr")}});
    LinkProtocol::FrameReader reader;
    reader.append(message + message + QByteArray(10, 'x'));
    reader.append(QByteArray(LinkProtocol::kMaxLineBytes - 10, 'x'));
    EXPECT_THROW(reader.append("x"), HostLinkError);

    // Whole lines before the growing one count for nothing.
    LinkProtocol::FrameReader many;
    for (int i = 0; i < 20000; ++i)
        many.append(message);
    many.append(QByteArray(LinkProtocol::kMaxLineBytes, 'x'));
    int messages = 0;
    while (many.next())
        ++messages;
    EXPECT_EQ(messages, 20000);
    EXPECT_TRUE(many.holdsBytes());
}

TEST(LinkProtocol, SaysWhetherBytesWaitThatNoMessageHandedOut)
{
    const QByteArray message = LinkProtocol::encode({{QStringLiteral("op"), QStringLiteral("pnr")}});
    LinkProtocol::FrameReader reader;
    EXPECT_FALSE(reader.holdsBytes());
    reader.append(message + "{\"op\"");
    ASSERT_TRUE(reader.next().has_value());
    EXPECT_TRUE(reader.holdsBytes());
    reader.append(":\"pnr\"}\n");
    ASSERT_TRUE(reader.next().has_value());
    EXPECT_FALSE(reader.next().has_value());
    EXPECT_FALSE(reader.holdsBytes());
}
