/*
 * Checks the stored fare (TST) transactions together: TransTQT asks for a display and tells a
 * single fare from a list, TransTSTRead takes the values out of a single fare's display, and
 * TransTSTUpdate builds the pieces of the entry that changes it. The tests chain them, sending an
 * update, reading its answer with TransTQT and then displaying the fare again to see what was
 * stored. That state lives in the session of each HostFixture, so an update must come before the
 * display that is to show it.
 */
#include "HostFixture.h"
#include "ParamReads.h"
#include "QtPrinters.h"

#include "host/ScriptUtil.h"
#include "host/transactions/TransTQT.h"
#include "host/transactions/TransTSTRead.h"
#include "host/transactions/TransTSTUpdate.h"
#include "link/TransactionKeys.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Displays one fare by its number and returns the raw text, which the tests hand to TransTQT or
// TransTSTRead.
QString displayOf(HostFixture& host, const char* number)
{
    ParamList input;
    input.Add(TransactionKeys::strKeyTSTNum, QString::fromLatin1(number));
    return host.session->SendDisplayEntry(TransTQT().BuildEntry(input));
}

// Parameters of an update of fare 1 in which only the taxes vary. The equivalent fare is present
// but empty, and the PTA mark is on.
ParamList updateFor(const QStringList& taxes)
{
    ParamList input;
    input.Add(TransactionKeys::strKeyTSTNum, QStringLiteral("1"));
    input.Add(TransactionKeys::strKeyFare, QStringLiteral("SEK5000"));
    input.Add(TransactionKeys::strKeyFareIndicator, QStringLiteral("F"));
    input.Add(TransactionKeys::strKeyEquivFare, QString());
    input.Add(TransactionKeys::strKeyTaxArray, taxes);
    input.Add(TransactionKeys::blnKeyPTA, true);
    input.Add(TransactionKeys::strKeyNotValidAfter, QStringLiteral("16MAR"));
    return input;
}

// Joins the three pieces of an update with slashes, as the transaction itself does not build the
// whole entry. A non-empty xf goes between body and validity: ARN4.5 gives /C+PD XF ARN4.5 ahead
// of /NVA16MAR.
QString updateEntry(const ParamList& input, const QString& xf = QString())
{
    const TransTSTUpdate update;
    QString entry = update.EntryHead(input) + QLatin1Char('/') + update.EntryBody(input);
    if (!xf.isEmpty())
        entry += QStringLiteral("/C+PD XF ") + xf;
    return entry + QLatin1Char('/') + update.EntryValidity(input);
}

} // namespace

TEST(TransTQT, ASingleStoredFareIsShownAtOnce)
{
    HostFixture host = HostFixture::shipped("demo");
    const TransTQT tqt;
    EXPECT_EQ(tqt.TQTEntry(), QStringLiteral("TQT"));
    // An empty parameter list asks for no particular fare; with one fare stored, the answer is
    // that fare and not a list.
    const ParamList result = tqt.ParseResponse(host.session->SendDisplayEntry(tqt.BuildEntry(ParamList())));
    EXPECT_TRUE(flag(result, TransactionKeys::blnKeyTST));
    EXPECT_FALSE(flag(result, TransactionKeys::blnKeyTSTList));
    EXPECT_EQ(text(result, TransactionKeys::strKeyTSTNum), QStringLiteral("1"));
    EXPECT_EQ(text(result, TransactionKeys::intKeyNoOfTST), QStringLiteral("1"));
    // The segment array belongs to the list display, so a single fare leaves it empty.
    EXPECT_TRUE(array(result, TransactionKeys::strKeyTSTSegmentItems).isEmpty());
}

TEST(TransTQT, SeveralStoredFaresAreListedFromEntryOne)
{
    HostFixture host = HostFixture::shipped("several-tsts");
    const TransTQT tqt;
    const ParamList result = tqt.ParseResponse(host.session->SendDisplayEntry(tqt.BuildEntry(ParamList())));
    EXPECT_FALSE(flag(result, TransactionKeys::blnKeyTST));
    EXPECT_TRUE(flag(result, TransactionKeys::blnKeyTSTList));
    // The count is 3 while the arrays below hold four entries, because entry 0 is an empty filler.
    // A loop over the fares runs from 1 to the count, and entry 1 is the first fare.
    EXPECT_EQ(text(result, TransactionKeys::intKeyNoOfTST), QStringLiteral("3"));
    EXPECT_EQ(array(result, TransactionKeys::strKeyTSTNumArrayItems), (QStringList{"", "1", "2", "3"}));
    EXPECT_EQ(array(result, TransactionKeys::strKeyPersonNbrArrayItems), (QStringList{"", "1-2", "3", "1-2"}));
    EXPECT_EQ(array(result, TransactionKeys::strKeyFOPArrayItems), (QStringList{"", "CASH", "CHECK", "CASH"}));
    // Fares 1 and 3 share passengers 1-2 but cover different segments, 4-5 and 6, so the
    // passengers alone do not identify a fare.
    EXPECT_EQ(array(result, TransactionKeys::strKeyTSTSegmentItems), (QStringList{"", "4-5", "4-5", "6"}));

    // Asking by number on the same session turns the list into a single fare, with the number
    // taken from the display.
    const ParamList second = tqt.ParseResponse(displayOf(host, "2"));
    EXPECT_TRUE(flag(second, TransactionKeys::blnKeyTST));
    EXPECT_EQ(text(second, TransactionKeys::strKeyTSTNum), QStringLiteral("2"));
}

TEST(TransTQT, NoStoredFareAndEveryOtherDisplaySetNeitherFlag)
{
    HostFixture host = HostFixture::shipped("no-tst");
    const TransTQT tqt;
    const QString response = host.session->SendDisplayEntry(tqt.BuildEntry(ParamList()));
    EXPECT_EQ(response, QStringLiteral("NO TST RECORD EXISTS"));
    // Besides the two rejections and the empty text these are near misses: TST with nothing after
    // it, a longer word that begins with TST, and a proper heading pushed down by two line breaks.
    // The heading has to be at the very start to count.
    for (const QString& display : {response, QStringLiteral("CHECK TST NUMBER"), QString(), QStringLiteral("TST"),
                                   QStringLiteral("TSTX    1"), QStringLiteral("\n\nTST     1")}) {
        const ParamList result = tqt.ParseResponse(display);
        EXPECT_FALSE(flag(result, TransactionKeys::blnKeyTST)) << display.toStdString();
        EXPECT_FALSE(flag(result, TransactionKeys::blnKeyTSTList)) << display.toStdString();
        EXPECT_EQ(text(result, TransactionKeys::intKeyNoOfTST), QStringLiteral("0")) << display.toStdString();
    }
    HostFixture demo = HostFixture::shipped("demo");
    // A number the booking does not have is refused in the same way, although the demo booking
    // does hold a fare.
    EXPECT_FALSE(flag(tqt.ParseResponse(displayOf(demo, "7")), TransactionKeys::blnKeyTST));
    // The panel entry puts a line of its own before the fare heading.
    EXPECT_TRUE(demo.session->SendEntry(tqt.TQTPEntry()).startsWith(QLatin1String("TST PANEL\nTST     1")));
}

TEST(TransTSTRead, ReadsEveryValueOfTheStoredFare)
{
    HostFixture host = HostFixture::shipped("demo");
    const QString display = displayOf(host, "1");
    const TransTSTRead reader;
    // The four readings take the same display text and fill separate lists, so no value checked
    // below can come from another reading.
    ParamList fare, elements, itinerary, names;
    reader.ReadFare(fare, display);
    reader.ReadElements(elements, display);
    reader.ReadItinerary(itinerary, display);
    reader.ReadNames(names, display);

    EXPECT_EQ(text(fare, TransactionKeys::strKeyTSTNum), QStringLiteral("1"));
    EXPECT_EQ(text(fare, TransactionKeys::strKeyFare), QStringLiteral("SEK5000"));
    // Values the fare does not have read as empty text.
    EXPECT_EQ(text(fare, TransactionKeys::strKeyFareIndicator), QString());
    EXPECT_EQ(text(fare, TransactionKeys::strKeyEquivFare), QString());
    EXPECT_EQ(text(fare, TransactionKeys::strKeyXFTax), QString());
    // The total agrees with the parts: fare 5000 plus taxes 200 and 100 makes 5300.
    EXPECT_EQ(text(fare, TransactionKeys::strKeyTotalFare), QStringLiteral("SEK5300"));
    EXPECT_EQ(text(fare, TransactionKeys::strKeyFareCalc), QStringLiteral("ARN SK CPH 2500SK ARN 2500SEK5000END"));
    EXPECT_FALSE(flag(fare, TransactionKeys::blnKeyReissue));
    EXPECT_EQ(text(fare, TransactionKeys::strKeySalesIndicator), QStringLiteral("SOTI"));
    // Unlike the list arrays of TransTQT, the taxes start at entry 0, without an empty filler.
    EXPECT_EQ(array(fare, TransactionKeys::strKeyTaxArrayItems), (QStringList{"SEK200YQ", "SEK100SE"}));

    // For each element both its line number in the booking and its value are read; the number is
    // what an entry such as 9/O/PT/CASH refers to.
    EXPECT_EQ(text(elements, TransactionKeys::intKeyFMElementNumber), QStringLiteral("10"));
    EXPECT_EQ(text(elements, TransactionKeys::strKeyFMElementValue), QStringLiteral("4"));
    EXPECT_EQ(text(elements, TransactionKeys::intKeyFPElementNumber), QStringLiteral("9"));
    EXPECT_EQ(text(elements, TransactionKeys::strKeyFPElementValue), QStringLiteral("CASH"));
    EXPECT_EQ(text(elements, TransactionKeys::intKeyFVElementNumber), QStringLiteral("11"));
    EXPECT_EQ(text(elements, TransactionKeys::strKeyFVElementValue), QStringLiteral("SK"));

    EXPECT_EQ(text(itinerary, TransactionKeys::strKeyFirstTravelDate), QStringLiteral("16MAR"));
    EXPECT_EQ(text(itinerary, TransactionKeys::strKeyFirstFlightNo), QStringLiteral("SK403"));
    EXPECT_EQ(text(itinerary, TransactionKeys::strKeyNotValidAfter), QStringLiteral("16MAR"));
    EXPECT_EQ(text(itinerary, TransactionKeys::strKeyItinerary), QStringLiteral("ARN-CPH-ARN"));
    // One fare basis per flown segment, joined by a space, so two segments with the same basis
    // give it twice.
    EXPECT_EQ(text(itinerary, TransactionKeys::strKeyAllFareBasis), QStringLiteral("YOW YOW"));

    EXPECT_EQ(text(names, TransactionKeys::strKeyTSTNames), QStringLiteral("1.SMITH/JOHN MR 2.SMITH/ANNA MRS"));
}

TEST(TransTSTRead, AnInfantsFareNamesTheInfantAndAReissueIsFlagged)
{
    HostFixture infant = HostFixture::shipped("infant");
    ParamList adult, baby;
    // Both fares carry passenger number 1; the name and its INF mark tell the infant's fare from
    // the adult's.
    TransTSTRead().ReadNames(adult, displayOf(infant, "1"));
    TransTSTRead().ReadNames(baby, displayOf(infant, "2"));
    EXPECT_EQ(text(adult, TransactionKeys::strKeyTSTNames), QStringLiteral("1.SMITH/ANNA MRS"));
    EXPECT_EQ(text(baby, TransactionKeys::strKeyTSTNames), QStringLiteral("1.SMITH/BABY MISS(INF)"));

    HostFixture reissue = HostFixture::shipped("reissue");
    ParamList fare, elements;
    TransTSTRead().ReadFare(fare, displayOf(reissue, "1"));
    TransTSTRead().ReadElements(elements, displayOf(reissue, "1"));
    EXPECT_TRUE(flag(fare, TransactionKeys::blnKeyReissue));
    // A reissue with nothing to pay still has a total, SEK0, and is not read as empty.
    EXPECT_EQ(text(fare, TransactionKeys::strKeyTotalFare), QStringLiteral("SEK0"));
    EXPECT_EQ(text(elements, TransactionKeys::strKeyFPElementValue), QStringLiteral("O/PT/CASH"));
    // An element missing from the display gives an empty number, not 0.
    EXPECT_EQ(text(elements, TransactionKeys::intKeyFMElementNumber), QString());
    EXPECT_TRUE(array(fare, TransactionKeys::strKeyTaxArrayItems) == QStringList{QStringLiteral("SEK200YQ")});
}

TEST(TransTSTUpdate, BuildsThePiecesTheCentralSystemMarksTheFareWith)
{
    const ParamList input = updateFor({QStringLiteral("SEK200YQ"), QStringLiteral("SEK100SE")});
    const TransTSTUpdate update;
    EXPECT_EQ(update.EntryHead(input), QStringLiteral("TTU/T1/PTA"));
    // The empty equivalent fare keeps its EQ field with nothing after it, and the taxes follow TX
    // separated by commas.
    EXPECT_EQ(update.EntryBody(input), QStringLiteral("FIF/FASEK5000/EQ/TXSEK200YQ,SEK100SE"));
    EXPECT_EQ(update.EntryValidity(input), QStringLiteral("NVA16MAR"));

    HostFixture host = HostFixture::shipped("demo");
    // The answer to an accepted update is the fare's own display, which is why TransTQT can judge
    // whether it went through.
    const ParamList answer = TransTQT().ParseResponse(host.session->SendEntryEx(updateEntry(input, "ARN4.5")));
    EXPECT_TRUE(flag(answer, TransactionKeys::blnKeyTST));
    ParamList fare;
    // Displays the fare anew instead of reading the answer, to show that the values were stored.
    TransTSTRead().ReadFare(fare, displayOf(host, "1"));
    EXPECT_TRUE(flag(fare, TransactionKeys::blnKeyReissue)) << "a fare updated for the PTA reads as already changed";
    EXPECT_EQ(text(fare, TransactionKeys::strKeyFareIndicator), QStringLiteral("F"));
    EXPECT_EQ(text(fare, TransactionKeys::strKeyXFTax), QStringLiteral("ARN4.5"));
}

TEST(TransTSTUpdate, AFareWithoutTaxesSendsOneEmptyTaxAndIsAccepted)
{
    // The tax list holds one empty string and is not itself empty; it leaves TX in the entry with
    // no value.
    const ParamList input = updateFor({QString()});
    EXPECT_EQ(TransTSTUpdate().EntryBody(input), QStringLiteral("FIF/FASEK5000/EQ/TX"));
    HostFixture host = HostFixture::shipped("demo");
    EXPECT_TRUE(
        flag(TransTQT().ParseResponse(host.session->SendEntry(updateEntry(input))), TransactionKeys::blnKeyTST));
    ParamList fare;
    TransTSTRead().ReadFare(fare, displayOf(host, "1"));
    // The demo fare had two taxes before, so an empty list here shows that the update removed
    // them.
    EXPECT_TRUE(array(fare, TransactionKeys::strKeyTaxArrayItems).isEmpty());
}

TEST(TransTSTUpdate, ARefusedUpdateSetsNeitherFlag)
{
    HostFixture host = HostFixture::shipped("rejected-tst-update");
    const ParamList input = updateFor({QStringLiteral("SEK200YQ")});
    // The scenario refuses the first update with a text of its own; TransTQT sees no fare in it
    // and sets neither flag.
    const QString refused = host.session->SendEntry(updateEntry(input));
    EXPECT_EQ(refused, QStringLiteral("TST LOCKED BY ANOTHER OFFICE"));
    const ParamList answer = TransTQT().ParseResponse(refused);
    EXPECT_FALSE(flag(answer, TransactionKeys::blnKeyTST));
    EXPECT_FALSE(flag(answer, TransactionKeys::blnKeyTSTList));
    // Rejected once: the same entry goes through the second time.
    EXPECT_TRUE(
        flag(TransTQT().ParseResponse(host.session->SendEntry(updateEntry(input))), TransactionKeys::blnKeyTST));
}

TEST(TransTSTRead, EveryReadingRefusesADisplayThatIsNoTST)
{
    const TransTSTRead reader;
    // The third text is a real list of fares: it starts with TST too, but holds no single fare to
    // read, so it is refused like the rejections.
    for (const char* display : {"TST LOCKED", "CHECK TST NUMBER",
                                "TST  P        FOP                       SEGMENTS\n1    1-2      CASH  3-4", ""}) {
        SCOPED_TRACE(display);
        // One list is shared by the four calls, so the last check proves that none of them added a
        // key before throwing.
        ParamList list;
        const QString text = QString::fromLatin1(display);
        EXPECT_THROW(reader.ReadFare(list, text), std::invalid_argument);
        EXPECT_THROW(reader.ReadElements(list, text), std::invalid_argument);
        EXPECT_THROW(reader.ReadItinerary(list, text), std::invalid_argument);
        EXPECT_THROW(reader.ReadNames(list, text), std::invalid_argument);
        EXPECT_TRUE(list.Keys().isEmpty());
    }
}
