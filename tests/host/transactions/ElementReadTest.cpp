/*
 * Reads elements of prepared bookings through TransElementRead and checks counts, texts and
 * associations. A request is a ParamList with an index or a search code; the reader writes its
 * answers into that same list, and Execute also returns them. The reader works on the session's
 * copy of the booking, so reading sends nothing to the host, while an entry sent through the
 * session shows up in later reads.
 */
#include "HostFixture.h"
#include "ParamReads.h"
#include "QtPrinters.h"

#include "host/ScriptUtil.h"
#include "host/transactions/TransElementRead.h"

#include <gtest/gtest.h>

namespace {

// Builds a request for one element. The kind is left out for direct calls such as ReadName, and
// given for Execute, which needs it to choose what to read.
ParamList indexed(qint16 index, const char* kind = nullptr)
{
    ParamList list;
    list.Add(QStringLiteral("intKeyIndex"), index);
    if (kind)
        list.Add(QStringLiteral("strKeyPNRElement"), QString::fromLatin1(kind));
    return list;
}

ParamList findAll(const char* code)
{
    ParamList list;
    list.Add(QStringLiteral("strKeyPNRElement"), QStringLiteral("ALL"));
    // Slot 0 is a blank filler and the code sits in slot 1, the same layout the result array uses.
    list.Add(QStringLiteral("strKeyFind()"), QStringList{QString(), QString::fromLatin1(code)});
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

    // Indexes count from zero, so 1 asks for the second of the two segments.
    ParamList segment = indexed(1);
    reader.ReadSegment(segment);
    EXPECT_EQ(text(segment, "strKeySegment"), QStringLiteral("SK 404 Y 23MAR CPHARN HK2"));
    EXPECT_EQ(text(segment, "strKeyDepCity"), QStringLiteral("CPH"));
    EXPECT_EQ(text(segment, "strKeyArrCity"), QStringLiteral("ARN"));

    ParamList name = indexed(1);
    reader.ReadName(name);
    EXPECT_EQ(text(name, "strKeyElement"), QStringLiteral("SMITH/ANNA MRS"));
    // The element number is not the index: it is the element's number within the whole booking,
    // counted from one. Index 1 among the names is element 2 here, and index 0 among the ticketing
    // elements below is element 7.
    EXPECT_EQ(text(name, "strKeyElementNr"), QStringLiteral("2"));

    ParamList ticketing = indexed(0);
    reader.ReadTK(ticketing);
    EXPECT_EQ(text(ticketing, "strKeyElementNr"), QStringLiteral("7"));
    EXPECT_EQ(text(ticketing, "strKeyAction"), QStringLiteral("TL"));
    EXPECT_EQ(text(ticketing, "strKeyElement"), QStringLiteral("TL20MAR/STOXX2100"));

    ParamList remark = indexed(0);
    reader.ReadRemark(remark);
    EXPECT_EQ(text(remark, "strKeyText"), QStringLiteral("PWCT SK AT ARN"));
    // The association names segments by their element numbers, 3 and 4, not by their zero-based
    // indexes.
    EXPECT_EQ(text(remark, "strKeySegAsso"), QStringLiteral("3-4"));
    EXPECT_EQ(text(remark, "strKeyElementNr"), QStringLiteral("12"));

    ParamList office;
    reader.ReadOffice(office);
    EXPECT_EQ(text(office, "strKeyOfficeID"), QStringLiteral("STOXX2100"));

    ParamList mco = indexed(0, "MCO");
    const ParamList returned = reader.Execute(mco);
    // Both the list passed in and the one returned must carry the answers, as callers may read
    // either. The cast gives both initializers the same const pointer type, without which the
    // loop's list could not be deduced.
    for (const ParamList* list : {static_cast<const ParamList*>(&mco), &returned}) {
        EXPECT_EQ(text(*list, "strKeyElementNr"), QStringLiteral("5"));
        EXPECT_EQ(text(*list, "strKeyElement"), QStringLiteral("MCO SK HK1 ARN 16MAR PTA"));
        EXPECT_EQ(text(*list, "strKeyMCOFATicketNbr"), QStringLiteral("117-1234567890"));
        EXPECT_EQ(text(*list, "strKeyAirline"), QStringLiteral("SK"));
        EXPECT_EQ(text(*list, "strKeyMCOFMElement"), QStringLiteral("4"));
        EXPECT_EQ(text(*list, "strKeyMCOFPElement"), QStringLiteral("CASH"));
    }
    // None of the reads above may have caused an entry on the link.
    EXPECT_TRUE(host.link->sent().isEmpty());
}

TEST(TransElementRead, FindsElementsByCodeWithAnUpperBoundOfZeroWhenNoneIsThere)
{
    HostFixture host = HostFixture::shipped("demo");
    const TransElementRead reader(*host.session);
    ParamList ap = findAll("AP");
    // The found element follows a blank slot 0, so one hit gives an array of two.
    EXPECT_EQ(ScriptUtil::ItemToArray(reader.Execute(ap).Item(QStringLiteral("strKeyResult()"))),
              (QStringList{QString(), QStringLiteral("AP STO 08-123456")}));
    ParamList fo = findAll("FO");
    // The size less one is the upper bound of the array. With no hit the blank slot 0 must still
    // be there, giving 0; a completely empty list would give -1.
    EXPECT_EQ(ScriptUtil::ItemToArray(reader.Execute(fo).Item(QStringLiteral("strKeyResult()"))).size() - 1, 0);
}

TEST(TransElementRead, ReadsFareAndOtherServiceElementsAndAnMcoWaitingForItsDocument)
{
    HostFixture infant = HostFixture::shipped("infant");
    const TransElementRead reader(*infant.session);
    EXPECT_EQ(reader.FSCount(), 2);
    ParamList fare = indexed(1, "FS");
    reader.Execute(fare);
    EXPECT_EQ(text(fare, "strKeyNetFare"), QStringLiteral("450"));
    EXPECT_EQ(text(fare, "strKeySellFare"), QStringLiteral("500"));
    EXPECT_EQ(text(fare, "strKeyElement"), QStringLiteral("INF NET450 SELL500"));
    // A fare without a tour code reads as empty text instead of failing; the fare at index 0 below
    // does have one.
    EXPECT_EQ(text(fare, "strKeyTourCode"), QString());
    EXPECT_EQ(text(fare, "strKeyPasAsso"), QStringLiteral("1"));
    EXPECT_EQ(text(fare, "strKeySegAsso"), QStringLiteral("2"));
    ParamList first = indexed(0, "FS");
    EXPECT_EQ(text(reader.Execute(first), "strKeyTourCode"), QStringLiteral("PTA16"));

    // The entry adds an element to the session's booking, and the reader built before it must see
    // the change. The airline is then split from the text: SK and PTA come back under separate
    // keys.
    infant.session->SendEntryEx(QStringLiteral("OS SK PTA"));
    ASSERT_EQ(reader.OSICount(), 1);
    ParamList osi = indexed(0, "OSI");
    reader.Execute(osi);
    EXPECT_EQ(text(osi, "strKeyElement"), QStringLiteral("PTA"));
    EXPECT_EQ(text(osi, "strKeyAirline"), QStringLiteral("SK"));

    HostFixture waiting = HostFixture::shipped("waiting-for-fa");
    ParamList mco = indexed(0, "MCO");
    TransElementRead(*waiting.session).Execute(mco);
    // With no ticket document yet the number is empty, but the rest of the MCO must still be
    // readable.
    EXPECT_EQ(text(mco, "strKeyMCOFATicketNbr"), QString());
    EXPECT_EQ(text(mco, "strKeyElement"), QStringLiteral("MCO SK HK1 ARN 16MAR PTA"));
}

TEST(TransElementRead, FailsWithoutAnActiveBookingOrPastTheLastElement)
{
    HostFixture none = HostFixture::shipped("no-booking");
    // Without a booking even a count throws, so it cannot be mistaken for a count of zero.
    EXPECT_ANY_THROW(TransElementRead(*none.session).NameCount());
    EXPECT_ANY_THROW(TransElementRead(*none.session).RecordLocator());

    HostFixture demo = HostFixture::shipped("demo");
    const TransElementRead reader(*demo.session);
    // The demo booking has two names, so 0 and 1 are the valid indexes and 2 is the first one past
    // the end.
    ParamList past = indexed(2);
    EXPECT_ANY_THROW(reader.ReadName(past));
    ParamList negative = indexed(-1);
    EXPECT_ANY_THROW(reader.ReadSegment(negative));
    ParamList unknown;
    unknown.Add(QStringLiteral("strKeyPNRElement"), QStringLiteral("XX"));
    EXPECT_ANY_THROW(reader.Execute(unknown));
}

TEST(TransElementRead, ABookingNeverEndedHasAnEmptyRecordLocator)
{
    // Here a booking is active but has no locator yet, which reads as empty text, unlike the
    // missing booking that throws.
    HostFixture host = HostFixture::shipped("not-ended");
    EXPECT_EQ(TransElementRead(*host.session).RecordLocator(), QString());
}
