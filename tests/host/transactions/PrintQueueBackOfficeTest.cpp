/*
 * Checks how the print, end-of-transaction and queue transactions turn parameters into an entry
 * and read the answer back. Most tests build an entry with BuildEntry, send it through a
 * HostFixture session and pass the answer to ParseResponse, which reports the outcome as flags.
 * What the central system really did is checked separately through its transmissions() and its
 * active booking. Steps within a test share one session, so their order matters.
 */
#include "HostFixture.h"
#include "ParamReads.h"
#include "QtPrinters.h"

#include "host/ScriptUtil.h"
#include "host/transactions/TransBT.h"
#include "host/transactions/TransPrint.h"
#include "host/transactions/TransQE.h"
#include "link/TransactionKeys.h"

#include <gtest/gtest.h>

namespace {

// Fills the parameters of a queue entry; an empty string stands for a value that was not given.
// Retain and retrieve are both off, so the entries differ only by number, category and office.
ParamList queue(const char* number, const char* category, const char* office)
{
    ParamList list;
    list.Add(TransactionKeys::strKeyQueNumber, QString::fromLatin1(number));
    list.Add(TransactionKeys::strKeyQueCategory, QString::fromLatin1(category));
    list.Add(TransactionKeys::strKeyQueOfficeID, QString::fromLatin1(office));
    list.Add(TransactionKeys::blnKeyRetain, false);
    list.Add(TransactionKeys::blnKeyRetrieve, false);
    return list;
}

} // namespace

TEST(TransPrint, AnAcceptedPrintIsTheResultAndARejectionIsNot)
{
    ParamList input;
    input.Add(TransactionKeys::strKeyText, QStringLiteral("RT"));
    EXPECT_EQ(TransPrint().BuildEntry(input), QStringLiteral("PRT/RT"));
    HostFixture host = HostFixture::shipped("demo");
    EXPECT_TRUE(flag(TransPrint().ParseResponse(host.session->SendEntry(TransPrint().BuildEntry(input))),
                     TransactionKeys::blnKeyResult));
    // The whole list is compared, so a second or different transmission would fail here as well.
    EXPECT_EQ(host.central.transmissions(), QStringList{QStringLiteral("PRINT RT")});

    // The same entry on a scenario without a booking: only the answer differs, so the flag must
    // come from the answer and not from the entry.
    HostFixture none = HostFixture::shipped("no-booking");
    EXPECT_FALSE(flag(TransPrint().ParseResponse(none.session->SendEntry(TransPrint().BuildEntry(input))),
                      TransactionKeys::blnKeyResult));
}

TEST(TransBT, TransmitsWithTheAssociationsAndEndsTheTransaction)
{
    ParamList retained;
    retained.Add(TransactionKeys::strKeyRetain, true);
    retained.Add(TransactionKeys::strKeyPasAsso, QStringLiteral("1-2"));
    retained.Add(TransactionKeys::strKeySegAsso, QStringLiteral("3-4"));
    // Retain turns BT into BTR, and each association gets its own letter: 1-2 becomes /P1-2 and
    // 3-4 becomes /S3-4.
    EXPECT_EQ(TransBT().BuildEntry(retained), QStringLiteral("BTR/P1-2/S3-4"));

    HostFixture host = HostFixture::shipped("demo");
    // Changes the booking first, so that the transmission has something to store that the later RT
    // can show.
    host.session->SendEntry(QStringLiteral("9/O/PT/CASH"));
    host.session->SendEntry(TransBT().BuildEntry(retained));
    EXPECT_EQ(host.central.transmissions(), QStringList{QStringLiteral("BT ABC123/P1-2/S3-4")});
    // The change was stored: re-reading the booking keeps it, and the booking stays active.
    EXPECT_TRUE(host.session->SendEntryOK(QStringLiteral("IR")));
    EXPECT_TRUE(host.session->SendEntry(QStringLiteral("RT")).contains(QLatin1String("FP O/PT/CASH")));

    ParamList plain;
    plain.Add(TransactionKeys::strKeyRetain, false);
    EXPECT_EQ(TransBT().BuildEntry(plain), QStringLiteral("BT"));
    // Without retain the same session loses its active booking, which is the difference between BT
    // and BTR.
    host.session->SendEntry(TransBT().BuildEntry(plain));
    EXPECT_FALSE(host.central.activePnr().has_value());
}

TEST(TransBT, ReadsACarriedOutTransmissionAsResultAndAnyOtherAnswerAsRefused)
{
    HostFixture host = HostFixture::shipped("demo");
    // Taken from a session rather than written by hand, so the case below holds a full booking
    // display as the central system gives it.
    const QString bookingDisplay = host.session->SendEntry(QStringLiteral("RT"));
    // A BT SENT line counts only with a locator as its last word: without ABC123, or with more
    // words after it, it is refused. A booking display also counts as carried out, while the empty
    // answer does not.
    const struct {
        QString answer;
        bool carriedOut;
    } cases[] = {
        {QStringLiteral("BT SENT - END OF TRANSACTION ABC123"), true},
        {bookingDisplay, true},
        {QStringLiteral("BT SENT - END OF TRANSACTION"), false},
        {QStringLiteral("BT SENT - END OF TRANSACTION ABC123 AND MORE"), false},
        {QStringLiteral("CHECK SEGMENT ASSOCIATION"), false},
        {QStringLiteral("INVALID FORMAT"), false},
        {QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(flag(TransBT().ParseResponse(c.answer), TransactionKeys::blnKeyResult), c.carriedOut)
            << c.answer.toStdString();
}

TEST(TransQE, SplitsNothingItselfAndBuildsNoEntryWithoutOfficeOrQueue)
{
    // Number 80 and category 2 are joined as 80C2. In the next case 80D1 goes in as one number
    // with no category, and it comes out unchanged with no C added.
    EXPECT_EQ(TransQE().BuildEntry(queue("80", "2", "STOSK0001")), QStringLiteral("QE/STOSK0001/80C2"));
    EXPECT_EQ(TransQE().BuildEntry(queue("80D1", "", "STOSK0001")), QStringLiteral("QE/STOSK0001/80D1"));
    // An empty entry is how a missing office or queue number is reported, so a caller has to check
    // for it before sending.
    EXPECT_EQ(TransQE().BuildEntry(queue("80", "", "")), QString());
    EXPECT_EQ(TransQE().BuildEntry(queue("", "", "STOSK0001")), QString());
}

TEST(TransQE, ReadsPlacedOnQueueAlreadyOnQueueAndRejection)
{
    HostFixture host = HostFixture::shipped("demo");
    const QString entry = TransQE().BuildEntry(queue("80", "2", "STOSK0001"));
    const ParamList placed = TransQE().ParseResponse(host.session->SendEntry(entry));
    EXPECT_TRUE(flag(placed, TransactionKeys::blnKeyQuePNR));
    EXPECT_FALSE(flag(placed, TransactionKeys::blnKeyQueOn));
    // Sends the identical entry again on the same session; the answer now says the booking is
    // already there, which sets the other flag.
    const ParamList again = TransQE().ParseResponse(host.session->SendEntry(entry));
    EXPECT_FALSE(flag(again, TransactionKeys::blnKeyQuePNR));
    EXPECT_TRUE(flag(again, TransactionKeys::blnKeyQueOn));
    const ParamList refused =
        TransQE().ParseResponse(host.session->SendEntry(TransQE().BuildEntry(queue("80D1", "", "STOSK0001"))));
    EXPECT_FALSE(flag(refused, TransactionKeys::blnKeyQuePNR));
    EXPECT_FALSE(flag(refused, TransactionKeys::blnKeyQueOn));
    // Three entries were sent but one placing is recorded: neither the repeated nor the refused
    // entry adds a transmission.
    EXPECT_EQ(host.central.transmissions(), QStringList{QStringLiteral("QE ABC123 STOSK0001 80C2")});
}
