/*
 * Checks the TTU entry that is built from each stored TST record and sent in the order of the
 * records. The fixture fills the records with demo data, a test changes single fields and calls
 * UpdateTSTs, and the text sent is compared with the expected one, in places also with the display
 * the central system gives afterwards. The failure cases check that a refusal stops the sending
 * and that a broken link passes through. The TST panel display is tested the same way at the end.
 */
#include "BrokenLink.h"
#include "UpdateRun.h"

#include <QFile>

#include "records/TSTCollection.h"
#include "records/TSTGeneral.h"
#include "records/TSTInfo.h"
#include "tst/ShowTSTPanel.h"
#include "tst/UpdateTSTs.h"

namespace {

class TSTUpdate : public UpdateRun {
protected:
    void SetUp() override
    {
        UpdateRun::SetUp();
        fillDemo();
    }
    // Returns a reference into the collection, so a change made through it reaches the very record
    // that UpdateTSTs sends.
    TSTInfo& first() { return run->tstCollection().item(QStringLiteral("1")); }
};

TEST_F(TSTUpdate, TheDemoTSTIsMarkedForThePTAWithTheFirstTravelDateAsNotValidAfter)
{
    UpdateTSTs(*run);

    ASSERT_EQ(sentTexts(), QStringList{QStringLiteral("TTU/T1/PTA/FIF/FASEK5000/EQ/TXSEK200YQ,SEK100SE/NVA16MAR")});
    EXPECT_EQ(sentMode(0), SendMode::Entry);
    EXPECT_EQ(first().strFareIndicator, QStringLiteral("F")) << "the record keeps the indicator it was sent with";
    // Asks the central system for the TST afterwards, which shows that the entry took effect and
    // was not merely sent.
    const QString display = central->answer(QStringLiteral("TQT/T1")).display;
    EXPECT_TRUE(display.contains(QStringLiteral("\nPTA     FIF/FASEK5000/EQ/TXSEK200YQ,SEK100SE/NVA16MAR")))
        << display.toStdString();
    // The total still equals the fare plus its taxes: 5000 + 200 + 100 = 5300.
    EXPECT_TRUE(display.contains(QStringLiteral("\nTOTAL   SEK5300\n"))) << display.toStdString();
    EXPECT_TRUE(status.busy) << "the wait cursor is up";
}

// One row holds the field values to set and the exact entry they must give; name becomes part of
// the test's name, so it has to be unique and made of letters, digits or underscores.
struct EntryCase {
    const char* name;
    const char* taxList;
    const char* fareIndicator;
    const char* xf;
    const char* notValidAfter;
    const char* firstTravelDate;
    const char* expected;
};

class TSTUpdateEntry : public TSTUpdate, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(TSTUpdateEntry, JoinsItsPiecesInOrder)
{
    // These fields overwrite the demo data from SetUp. The fare is not among them, which is why
    // every expected entry contains FASEK5000.
    const EntryCase& c = GetParam();
    first().strTaxList = QString::fromLatin1(c.taxList);
    first().strFareIndicator = QString::fromLatin1(c.fareIndicator);
    first().strXFTax = QString::fromLatin1(c.xf);
    run->tstGeneral->strNotValidAfterDate = QString::fromLatin1(c.notValidAfter);
    run->tstGeneral->strFirstTravelDate = QString::fromLatin1(c.firstTravelDate);

    UpdateTSTs(*run);

    EXPECT_EQ(sentTexts(), QStringList{QString::fromLatin1(c.expected)});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TSTUpdateEntry,
    ::testing::Values(
        EntryCase{"NoTaxes", "", "", "", "", "16MAR", "TTU/T1/PTA/FIF/FASEK5000/EQ/TX"},
        EntryCase{"BlankTaxes", " SEK120YQ ; SEK55SE ;", "", "", "", "16MAR",
                  "TTU/T1/PTA/FIF/FASEK5000/EQ/TXSEK120YQ,SEK55SE"},
        EntryCase{"TaxesUpToTheFirstEmpty", "SEK120YQ;;SEK55SE;", "", "", "", "16MAR",
                  "TTU/T1/PTA/FIF/FASEK5000/EQ/TXSEK120YQ"},
        EntryCase{"OwnIndicator", "SEK120YQ;", "I", "", "", "16MAR", "TTU/T1/PTA/FII/FASEK5000/EQ/TXSEK120YQ"},
        EntryCase{"XFBeforeValidity", "SEK120YQ;SEK7.5XF;", "", "ATL4.5ORD3", "16MAR", "16MAR",
                  "TTU/T1/PTA/FIF/FASEK5000/EQ/TXSEK120YQ,SEK7.5XF/C+PD XF ATL4.5ORD3/NVA16MAR"},
        EntryCase{"ValidUntilTheFirstTravelDate", "SEK120YQ;", "", "", "20APR", "16MAR",
                  "TTU/T1/PTA/FIF/FASEK5000/EQ/TXSEK120YQ/NVA16MAR"},
        EntryCase{"NoDateToSet", "SEK120YQ;", "", "", "16MAR", "", "TTU/T1/PTA/FIF/FASEK5000/EQ/TXSEK120YQ"}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST_F(TSTUpdate, AnEntryOver75CharactersGoesThroughTheLongSend)
{
    // Without this, a validity piece would follow the taxes and upset the length worked out below.
    run->tstGeneral->strNotValidAfterDate.clear();
    // "TTU/T1/PTA/FIF/FASEK5000/EQ/TX" is 30 characters; one tax makes up the rest.
    for (const int length : {75, 76}) {
        sent->clear();
        // The fixed part has 30 characters, SEK 3 and YQ 2, together 35; a length of 75 therefore
        // takes 40 digits. The closing semicolon does not count, since it is not sent.
        first().strTaxList = QStringLiteral("SEK") + QString(length - 35, QLatin1Char('1')) + QStringLiteral("YQ;");
        UpdateTSTs(*run);
        ASSERT_EQ(sent->size(), 1);
        EXPECT_EQ(sent->first().text.size(), length);
        // Tests both sides of the limit: 75 characters still go out as a plain entry, 76 are the
        // first to need the long one.
        EXPECT_EQ(sentMode(0), length > 75 ? SendMode::EntryEx : SendMode::Entry) << length;
    }
}

TEST_F(TSTUpdate, ARecordWithoutNumberIsSkipped)
{
    TSTInfo unnumbered;
    unnumbered.strFare = QStringLiteral("SEK1");
    // The key is only for lookup. The record is skipped because its own number is empty, although
    // it has a key and a fare.
    run->tstCollection().add(unnumbered, QStringLiteral("none"));

    UpdateTSTs(*run);

    EXPECT_EQ(sent->size(), 1);
}

TEST_F(TSTUpdate, ARefusalOfTheSecondTSTKeepsTheFirstUpdatedAndSendsNoThird)
{
    loadShippedWith("several-tsts", "reject once TTU/T2* => TST LOCKED BY ANOTHER OFFICE");
    // Filled again after the load, because the loop below copies record 1 from the run that is
    // current now.
    fillDemo();
    for (const char* number : {"2", "3"}) {
        // A copy, not a reference, so giving it a new number leaves record 1 as it is.
        TSTInfo tst = run->tstCollection().item(QStringLiteral("1"));
        tst.strTSTNum = QString::fromLatin1(number);
        run->tstCollection().add(tst, tst.strTSTNum);
    }

    expectScriptError([&] { UpdateTSTs(*run); }, Err::UpdateTST.rejected());

    ASSERT_EQ(sent->size(), 2);
    EXPECT_TRUE(sentTexts().last().startsWith(QStringLiteral("TTU/T2/")));
    EXPECT_TRUE(central->answer(QStringLiteral("TQT/T1")).display.contains(QStringLiteral("\nPTA ")));
    EXPECT_FALSE(central->answer(QStringLiteral("TQT/T2")).display.contains(QStringLiteral("\nPTA ")));
}

TEST_F(TSTUpdate, ADroppedConnectionPassesTheUpdateUntouched)
{
    loadText("office STOXX2100\nlocator DRP002\nresponsible STOXX2100\nname SMITH/JOHN MR\n"
             "air SK 403 Y 16MAR ARN CPH HK1\ntst 1\n  pax 1\n  fare SEK5000\n  total SEK5000\ndrop-after 0\n");
    // Gives UpdateTSTs a record to send; with an empty collection it would have no entry to send
    // and would never meet the broken link.
    fillDemo();

    expectBrokenLink([&] { UpdateTSTs(*run); }, *run->scriptUI);
}

TEST_F(TSTUpdate, TheTSTPanelIsShownAndABrokenLinkPassesItUntouched)
{
    ShowTSTPanel(*run);
    EXPECT_EQ(sentTexts(), QStringList{QStringLiteral("TQTP")});

    loadText("office STOXX2100\ndrop-after 0\n");
    expectBrokenLink([&] { ShowTSTPanel(*run); }, *run->scriptUI);
}

} // namespace
