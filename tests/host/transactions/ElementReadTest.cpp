#include "HostFixture.h"
#include "ParamReads.h"
#include "QtPrinters.h"

#include "host/ScriptUtil.h"
#include "host/transactions/TransElementRead.h"
#include "link/TransactionKeys.h"

#include <gtest/gtest.h>

namespace {

ParamList indexed(qint16 index, const char* kind = nullptr)
{
    ParamList list;
    list.Add(TransactionKeys::intKeyIndex, index);
    if (kind)
        list.Add(TransactionKeys::strKeyPNRElement, QString::fromLatin1(kind));
    return list;
}

ParamList findAll(const char* code)
{
    ParamList list;
    list.Add(TransactionKeys::strKeyPNRElement, QStringLiteral("ALL"));
    list.Add(TransactionKeys::strKeyFindItems, QStringList{QString(), QString::fromLatin1(code)});
    return list;
}

} // namespace

TEST(TransElementRead, CountsAndReadsTheDemoBookingWithoutAnEntry)
{
    HostFixture host = HostFixture::shipped("demo");
    const TransElementRead reader(*host.session);
    EXPECT_EQ(reader.RecordLocator(), QStringLiteral("ABC123"));
    EXPECT_EQ(reader.NameCount(), 2);
    EXPECT_EQ(reader.SegmentCount(), 2);
    EXPECT_EQ(reader.MCOElementCount(), 1);
    EXPECT_EQ(reader.TKCount(), 1);
    EXPECT_EQ(reader.FPCount(), 1);
    EXPECT_EQ(reader.RemarkCount(), 1);
    EXPECT_EQ(reader.OPCount(), 0);
    EXPECT_EQ(reader.FSCount(), 0);
    EXPECT_EQ(reader.OSICount(), 0);

    ParamList segment = indexed(1);
    reader.ReadSegment(segment);
    EXPECT_EQ(text(segment, TransactionKeys::strKeySegment), QStringLiteral("SK 404 Y 23MAR CPHARN HK2"));
    EXPECT_EQ(text(segment, TransactionKeys::strKeyDepCity), QStringLiteral("CPH"));
    EXPECT_EQ(text(segment, TransactionKeys::strKeyArrCity), QStringLiteral("ARN"));

    ParamList name = indexed(1);
    reader.ReadName(name);
    EXPECT_EQ(text(name, TransactionKeys::strKeyElement), QStringLiteral("SMITH/ANNA MRS"));
    EXPECT_EQ(text(name, TransactionKeys::strKeyElementNr), QStringLiteral("2"));

    ParamList ticketing = indexed(0);
    reader.ReadTK(ticketing);
    EXPECT_EQ(text(ticketing, TransactionKeys::strKeyElementNr), QStringLiteral("7"));
    EXPECT_EQ(text(ticketing, TransactionKeys::strKeyAction), QStringLiteral("TL"));
    EXPECT_EQ(text(ticketing, TransactionKeys::strKeyElement), QStringLiteral("TL20MAR/STOXX2100"));

    ParamList remark = indexed(0);
    reader.ReadRemark(remark);
    EXPECT_EQ(text(remark, TransactionKeys::strKeyText), QStringLiteral("PWCT SK AT ARN"));
    EXPECT_EQ(text(remark, TransactionKeys::strKeySegAsso), QStringLiteral("3-4"));
    EXPECT_EQ(text(remark, TransactionKeys::strKeyElementNr), QStringLiteral("12"));

    ParamList office;
    reader.ReadOffice(office);
    EXPECT_EQ(text(office, TransactionKeys::strKeyOfficeID), QStringLiteral("STOXX2100"));

    ParamList mco = indexed(0, "MCO");
    const ParamList returned = reader.Execute(mco);
    for (const ParamList* list : {static_cast<const ParamList*>(&mco), &returned}) {
        EXPECT_EQ(text(*list, TransactionKeys::strKeyElementNr), QStringLiteral("5"));
        EXPECT_EQ(text(*list, TransactionKeys::strKeyElement), QStringLiteral("MCO SK HK1 ARN 16MAR PTA"));
        EXPECT_EQ(text(*list, TransactionKeys::strKeyMCOFATicketNbr), QStringLiteral("117-1234567890"));
        EXPECT_EQ(text(*list, TransactionKeys::strKeyAirline), QStringLiteral("SK"));
        EXPECT_EQ(text(*list, TransactionKeys::strKeyMCOFMElement), QStringLiteral("4"));
        EXPECT_EQ(text(*list, TransactionKeys::strKeyMCOFPElement), QStringLiteral("CASH"));
    }
    EXPECT_TRUE(host.link->sent().isEmpty());
}

TEST(TransElementRead, FindsElementsByCodeWithAnUpperBoundOfZeroWhenNoneIsThere)
{
    HostFixture host = HostFixture::shipped("demo");
    const TransElementRead reader(*host.session);
    ParamList ap = findAll("AP");
    EXPECT_EQ(ScriptUtil::ItemToArray(reader.Execute(ap).Item(TransactionKeys::strKeyResultItems)),
              (QStringList{QString(), QStringLiteral("AP STO 08-123456")}));
    ParamList fo = findAll("FO");
    EXPECT_EQ(ScriptUtil::ItemToArray(reader.Execute(fo).Item(TransactionKeys::strKeyResultItems)).size() - 1, 0);
}

TEST(TransElementRead, ReadsFareAndOtherServiceElementsAndAnMcoWaitingForItsDocument)
{
    HostFixture infant = HostFixture::shipped("infant");
    const TransElementRead reader(*infant.session);
    EXPECT_EQ(reader.FSCount(), 2);
    ParamList fare = indexed(1, "FS");
    reader.Execute(fare);
    EXPECT_EQ(text(fare, TransactionKeys::strKeyNetFare), QStringLiteral("450"));
    EXPECT_EQ(text(fare, TransactionKeys::strKeySellFare), QStringLiteral("500"));
    EXPECT_EQ(text(fare, TransactionKeys::strKeyElement), QStringLiteral("INF NET450 SELL500"));
    EXPECT_EQ(text(fare, TransactionKeys::strKeyTourCode), QString());
    EXPECT_EQ(text(fare, TransactionKeys::strKeyPasAsso), QStringLiteral("1"));
    EXPECT_EQ(text(fare, TransactionKeys::strKeySegAsso), QStringLiteral("2"));
    ParamList first = indexed(0, "FS");
    EXPECT_EQ(text(reader.Execute(first), TransactionKeys::strKeyTourCode), QStringLiteral("PTA16"));

    infant.session->SendEntryEx(QStringLiteral("OS SK PTA"));
    ASSERT_EQ(reader.OSICount(), 1);
    ParamList osi = indexed(0, "OSI");
    reader.Execute(osi);
    EXPECT_EQ(text(osi, TransactionKeys::strKeyElement), QStringLiteral("PTA"));
    EXPECT_EQ(text(osi, TransactionKeys::strKeyAirline), QStringLiteral("SK"));

    HostFixture waiting = HostFixture::shipped("waiting-for-fa");
    ParamList mco = indexed(0, "MCO");
    TransElementRead(*waiting.session).Execute(mco);
    EXPECT_EQ(text(mco, TransactionKeys::strKeyMCOFATicketNbr), QString());
    EXPECT_EQ(text(mco, TransactionKeys::strKeyElement), QStringLiteral("MCO SK HK1 ARN 16MAR PTA"));
}

TEST(TransElementRead, FailsWithoutAnActiveBookingOrPastTheLastElement)
{
    HostFixture none = HostFixture::shipped("no-booking");
    EXPECT_ANY_THROW(TransElementRead(*none.session).NameCount());
    EXPECT_ANY_THROW(TransElementRead(*none.session).RecordLocator());

    HostFixture demo = HostFixture::shipped("demo");
    const TransElementRead reader(*demo.session);
    ParamList past = indexed(2);
    EXPECT_ANY_THROW(reader.ReadName(past));
    ParamList negative = indexed(-1);
    EXPECT_ANY_THROW(reader.ReadSegment(negative));
    ParamList unknown;
    unknown.Add(TransactionKeys::strKeyPNRElement, QStringLiteral("XX"));
    EXPECT_ANY_THROW(reader.Execute(unknown));
}

TEST(TransElementRead, ABookingNeverEndedHasAnEmptyRecordLocator)
{
    HostFixture host = HostFixture::shipped("not-ended");
    EXPECT_EQ(TransElementRead(*host.session).RecordLocator(), QString());
}
