/*
 * Fills a run with the demo booking's records, lets EnterPNRElements build the new elements and
 * send them, and compares the host entries and the booking display with the expected text. The
 * Create functions are also called directly, for the text of a single element, and joinedEntries
 * for the way elements are packed into host entries. Elements keep a fixed order, end with a
 * semicolon when sent, and share an entry while it stays under 240 characters. The expected
 * strings rest on the values set in SetUp, so a change there moves many of them.
 */
#include "UpdateRun.h"

#include "link/EntryLimits.h"
#include "records/MCOInfo.h"
#include "records/PNRInfo.h"
#include "records/Settings.h"
#include "records/TSTCollection.h"
#include "records/TSTGeneral.h"
#include "records/TSTInfo.h"
#include "update/EnterPNRElements.h"
#include "update/JoinedEntries.h"
#include "update/NewElements.h"

namespace {

// These three carry the closing semicolon, so they can be strung together just as the elements
// stand in a host entry.
const QString kFO = QStringLiteral("FO117-1234567890/STO/80246878/P1-2/S3-4;");
const QString kPTATotal = QStringLiteral("RMPTA TTL SEK10000/TAX SEK400YQ, SEK200SE + SEK150XP/P1-2/S3-4;");
// The figures are one passenger's share of the PTA total for two: tax (400 + 200) / 2 = 300, fee
// 150 / 2 = 75, and fare 10000 / 2 + 300 + 75 = 5375.
const QString kBackOffice = QStringLiteral("RM*FARE:5375,TAX:300,PTA:75/P1-2/S3-4;");

class NewElements : public UpdateRun {
protected:
    void SetUp() override
    {
        UpdateRun::SetUp();
        fillDemo();
        // Holds the total without the fee. The " + SEK150XP" in kPTATotal is added when the remark
        // is built.
        run->pnrInfo->strRMPTATotal = QStringLiteral("SEK10000/TAX SEK400YQ, SEK200SE");
    }

    // The booking has no FP, FV or FM element yet.
    void withoutPaymentElements()
    {
        PNRInfo& pnr = *run->pnrInfo;
        // A flag that is off gives the whole MCO that element. With the flag on, the TSTs are
        // looked at one by one, and those with a fare get the element if their own value is empty.
        // Flags and values are cleared together so that both agree.
        pnr.blnFPExists = pnr.blnFVExists = pnr.blnFMExists = false;
        TSTInfo& tst = run->tstCollection().item(QStringLiteral("1"));
        tst.strFPElementValue.clear();
        tst.strFVElementValue.clear();
        tst.strFMElementValue.clear();
    }

    // The one host entry the elements went in.
    QString onlyEntry()
    {
        // An ASSERT cannot stand in a function that returns a value, so the check is an EXPECT and
        // the empty list is handled on the next line.
        EXPECT_EQ(sent->size(), 1) << sentTexts().join(QLatin1Char('\n')).toStdString();
        return sent->isEmpty() ? QString() : sent->first().text;
    }
};

TEST_F(NewElements, TheDemoBookingGetsTheFODocumentThePTATotalAndTheBackOfficeRemarkInOneEntry)
{
    EnterPNRElements(*run, false, QStringLiteral("CPHSK0001"));

    ASSERT_EQ(sentTexts(), QStringList{kFO + kPTATotal + kBackOffice});
    EXPECT_EQ(sentMode(0), SendMode::EntryEx);
    // The host shows the elements without the semicolon and with a blank after the element's code:
    // FO117 becomes "FO 117" and RM*FARE "RM *FARE".
    const QString display = booking();
    EXPECT_TRUE(display.contains(QStringLiteral(" 13 FO 117-1234567890/STO/80246878/P1-2/S3-4\n")))
        << display.toStdString();
    EXPECT_TRUE(display.contains(QStringLiteral(" 15 RM *FARE:5375,TAX:300,PTA:75/P1-2/S3-4")))
        << display.toStdString();
}

TEST_F(NewElements, ABookingWithoutPaymentElementsGetsOneFPFVAndFMForTheWholeMCO)
{
    withoutPaymentElements();

    EnterPNRElements(*run, false, QString());

    EXPECT_EQ(onlyEntry(),
              kFO + QStringLiteral("FPO/PT/CASH/P1-2/S3-4;FVSK/P1-2/S3-4;FM4/P1-2/S3-4;") + kPTATotal + kBackOffice);
}

TEST_F(NewElements, AnInfantGetsItsOwnFOAndPaymentElementsNamingTheAdultsItTravelsWith)
{
    withoutPaymentElements();
    MCOInfo& mco = *run->mcoInfo;
    mco.blnInf = true;
    mco.strINFPasAsso = QStringLiteral("1");

    EnterPNRElements(*run, false, QString());

    // Joined first, because this many elements need not fit into one host entry, and where the
    // split falls is of no interest here.
    const QString entries = sentTexts().join(QString());
    // The cut falls before the semicolon ahead of RMPTA, so the expected text ends without one.
    // For each kind of element the adults' PAX form comes first, with P1-2, then the INF form with
    // P1 from strINFPasAsso.
    EXPECT_EQ(entries.left(entries.indexOf(QLatin1String(";RMPTA"))),
              QStringLiteral("FOPAX 117-1234567890/STO/80246878/P1-2/S3-4;FOINF 117-1234567890/STO/80246878/P1/S3-4;"
                             "FPPAX O/PT/CASH/P1-2/S3-4;FPINF O/PT/CASH/P1/S3-4;FVPAX SK/P1-2/S3-4;FVINF SK/P1/S3-4;"
                             "FMPAX 4/P1-2/S3-4;FMINF 4/P1/S3-4"));
}

// TST 2, the infant's, has a fare and an FM but no FP, so FP is the one element it gets for
// itself. TST 3 has no fare and is passed over, although it lacks all three. FV is switched off
// for the booking and therefore comes for adults and infant alike.
TEST_F(NewElements, ABookingWithPaymentElementsGetsThemOnlyForTheTSTsWithAFareThatLackOne)
{
    MCOInfo& mco = *run->mcoInfo;
    mco.blnInf = true;
    mco.strINFPasAsso = QStringLiteral("1");
    run->pnrInfo->blnFVExists = false; // the whole MCO gets its FV
    TSTInfo infant;
    infant.strTSTNum = QStringLiteral("2");
    infant.blnInf = true;
    infant.strFare = QStringLiteral("SEK500");
    infant.intNoNames = 1;
    infant.strFMElementValue = QStringLiteral("4");
    TSTInfo noFare;
    noFare.strTSTNum = QStringLiteral("3");
    noFare.strPasAsso = QStringLiteral("2");
    run->tstCollection().add(infant, infant.strTSTNum);
    run->tstCollection().add(noFare, noFare.strTSTNum);

    // Called directly, the function returns the element without its semicolon, and for an adult it
    // uses the association passed in, here 2.
    const QString entry = CreateFPElement(*run, kAdultType, QStringLiteral("2"));
    EXPECT_EQ(entry, QStringLiteral("FPPAX O/PT/CASH/P2/S3-4"));
    EXPECT_EQ(CreateFMElement(*run, kInfantType, QStringLiteral("2")), QStringLiteral("FMINF 4/P1/S3-4"))
        << "an infant's element names the infant's adults, whatever association was passed";

    EnterPNRElements(*run, false, QString());

    const QString sentEntry = sentTexts().join(QString());
    EXPECT_TRUE(
        sentEntry.contains(QStringLiteral(";FPINF O/PT/CASH/P1/S3-4;FVPAX SK/P1-2/S3-4;FVINF SK/P1/S3-4;RMPTA")))
        << sentEntry.toStdString();
    EXPECT_FALSE(sentEntry.contains(QStringLiteral("FM"))) << "every TST with a fare has its FM";
    EXPECT_FALSE(sentEntry.contains(QStringLiteral("/P2/"))) << "the TST without a fare gets nothing";
}

struct PaymentText {
    const char* fp1;
    const char* fp2;
    const char* expected;
};

// NewElements already brings in gtest's Test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class NewPaymentText : public NewElements, public ::testing::WithParamInterface<PaymentText> {};

// An empty type gives plain FP, without PAX or INF.
TEST_P(NewPaymentText, IsTheSecondFormOfPaymentThenTheFirstThenTheMCOs)
{
    run->pnrInfo->strFP1 = QString::fromLatin1(GetParam().fp1);
    run->pnrInfo->strFP2 = QString::fromLatin1(GetParam().fp2);
    run->mcoInfo->strFormOfPayment = QStringLiteral("CASH/5000+CHECK/2000");

    EXPECT_EQ(CreateFPElement(*run, QString(), QStringLiteral("1-2")), QString::fromLatin1(GetParam().expected));
}

// The rows empty one source after the other: CHECK from strFP2 wins, then CASH from strFP1, and
// with both empty the MCO's text is taken whole, amounts included.
INSTANTIATE_TEST_SUITE_P(Cases, NewPaymentText,
                         ::testing::Values(PaymentText{"CASH", "CHECK", "FPO/PT/CHECK/P1-2/S3-4"},
                                           PaymentText{"CASH", "", "FPO/PT/CASH/P1-2/S3-4"},
                                           PaymentText{"", "", "FPO/PT/CASH/5000+CHECK/2000/P1-2/S3-4"}));

TEST_F(NewElements, TheRemarksTheFollowUpAndTheLHAcknowledgementComeInTheirOrder)
{
    PNRInfo& pnr = *run->pnrInfo;
    pnr.strRMPWCTAction = QStringLiteral("SK AT ARN A/P BEFORE DEPARTURE");
    pnr.strRMBORInfo = QStringLiteral("REF 4711");
    pnr.blnLH = true;
    withoutPaymentElements();
    run->settings->blnAddOP = true;
    run->settings->blnAddRMTotalinBOR = true;

    EnterPNRElements(*run, true, QStringLiteral("FRALH0101"));

    // The first entry is 182 characters long, and the PTA total's 64 would make 246, so that
    // remark opens the second entry. blnAddRMTotalinBOR turns its RMPTA into RM*PTA. The
    // back-office remark stays last, behind the acknowledgement.
    ASSERT_EQ(sentTexts(),
              (QStringList{kFO
                               + QStringLiteral("FPO/PT/CASHAGT/P1-2/S3-4;FVSK/P1-2/S3-4;FM4/P1-2/S3-4;"
                                                "RMPWCT SK AT ARN A/P BEFORE DEPARTURE/P1-2/S3-4;RM*REF 4711/P1-2/S3-4;"
                                                "OP17MAR/CHECK PTA;"),
                           QStringLiteral("RM*PTA TTL SEK10000/TAX SEK400YQ, SEK200SE + SEK150XP/P1-2/S3-4;"
                                          "RMPLS ACK PTA FROM STOXX2100 TO FRALH0101/P1-2/S3-4;")
                               + kBackOffice}));
    EXPECT_TRUE(booking().contains(QStringLiteral("OP 17MAR/CHECK PTA")));
}

TEST_F(NewElements, WithoutAFeeThePTATotalCarriesNoFeeAndWithoutTaxesTheBackOfficeRemarkNoTax)
{
    run->mcoInfo->dblMCOFee = 0;
    // A fare without taxes totals its fare alone.
    TSTInfo& tst = run->tstCollection().item(QStringLiteral("1"));
    tst.strTaxList.clear();
    // The total has to follow the cleared taxes before totalFromTSTs runs, as that works from the
    // TSTs.
    tst.strTotalFare = tst.strFare;
    run->mcoInfo->strTaxList.clear();
    totalFromTSTs();

    EnterPNRElements(*run, false, QString());

    // The PTA total still names taxes because its text was set in SetUp and is not rebuilt from
    // the tax lists. The back-office remark is worked out from the amounts, so TAX and PTA drop
    // out and the fare is 10000 / 2 = 5000.
    EXPECT_EQ(onlyEntry(), kFO + QStringLiteral("RMPTA TTL SEK10000/TAX SEK400YQ, SEK200SE/P1-2/S3-4;")
                               + QStringLiteral("RM*FARE:5000/P1-2/S3-4;"));
}

// The first list holds element lengths without the semicolon, the second holds entry lengths with
// it.
struct JoinCase {
    QList<int> lengths;
    QList<int> joined; // lengths of the host entries
};

class Joining : public ::testing::TestWithParam<JoinCase> {};

TEST_P(Joining, KeepsEveryHostEntryUnder240CharactersEachElementEndingWithASeparator)
{
    QStringList elements;
    // Each element has a letter of its own, so a swapped or lost one shows in the comparison at
    // the end.
    for (int length : GetParam().lengths)
        elements.append(QString(length, QLatin1Char('A' + elements.size())));

    const QStringList entries = joinedEntries(elements);

    QList<int> lengths;
    for (const QString& entry : entries) {
        lengths.append(static_cast<int>(entry.size()));
        EXPECT_TRUE(entry.endsWith(QLatin1Char(';')));
    }
    EXPECT_EQ(lengths, GetParam().joined);
    QString everyElement;
    for (const QString& element : elements)
        everyElement += element + QLatin1Char(';');
    EXPECT_EQ(entries.join(QString()), everyElement);
}

// With a semicolon each, 118 and 119 make 119 + 120 = 239 and share an entry, while 118 and 120
// make 240 and do not. An element of 300 is over the limit by itself: it goes out whole and alone,
// and its neighbours are not joined across it. No elements give no entries.
INSTANTIATE_TEST_SUITE_P(Cases, Joining,
                         ::testing::Values(JoinCase{{100, 100, 50}, {202, 51}}, JoinCase{{118, 119}, {239}},
                                           JoinCase{{118, 120}, {119, 121}}, JoinCase{{119, 119}, {120, 120}},
                                           JoinCase{{238}, {239}}, JoinCase{{10, 300, 10}, {11, 301, 11}},
                                           JoinCase{{}, {}}));

TEST_F(NewElements, ARemarkOf125CharactersIsCutAndOneOf124IsNot)
{
    const QString words = QStringLiteral("SK AT ARN A/P BEFORE DEPARTURE ");
    QString text = QStringLiteral("PWCT ") + words.repeated(4);
    text = text.left(124);
    ASSERT_EQ(text.size(), 124);
    EXPECT_EQ(CreateRMElement(*run, text), QStringLiteral("RM") + text + QStringLiteral("/P1-2/S3-4"));

    // Replaces the last character with two, which makes 125 without a blank at the end, so the cut
    // has to fall at a blank further forward.
    text = text.left(123) + QStringLiteral("XY");
    ASSERT_EQ(text.size(), 125);
    const QStringList pieces = CreateRMElement(*run, text).split(QLatin1Char(';'));
    ASSERT_EQ(pieces.size(), 2);
    const QString associations = QStringLiteral("/P1-2/S3-4");
    for (const QString& piece : pieces) {
        EXPECT_TRUE(piece.startsWith(QStringLiteral("RM")) && piece.endsWith(associations)) << piece.toStdString();
        // The limit of 124 applies to the remark's text alone, so the two letters of RM and the
        // associations are taken off. Each piece repeats both.
        EXPECT_LE(piece.size() - 2 - associations.size(), 124);
    }
    // The blank at the cut is in neither piece. Putting one back between them restores the text;
    // the first piece keeps its RM, the second loses it.
    EXPECT_EQ(pieces[0].chopped(associations.size()) + QLatin1Char(' ') + pieces[1].mid(2).chopped(associations.size()),
              QStringLiteral("RM") + text)
        << "cut at a blank";
}

// Its pieces go out together, so that a refused entry leaves no part of the remark: alone
// when they are too long to share an entry, within the host's own limit.
TEST_F(NewElements, ALongRemarkIsSentInPiecesThatGoOutTogetherInOneHostEntry)
{
    // 20 times 17 characters less the trailing blank is 339, too much for two pieces of at most
    // 124.
    run->pnrInfo->strRMBORInfo = QStringLiteral("BACK OFFICE NOTE ").repeated(20).trimmed();

    EnterPNRElements(*run, false, QString());

    const QStringList entries = sentTexts();
    ASSERT_EQ(entries.size(), 3) << entries.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(entries.at(0), kFO);
    EXPECT_EQ(entries.at(1).count(QStringLiteral("RM*")), 3) << entries.at(1).toStdString();
    // The three pieces carry 337 characters of text plus 13 each for RM* and the associations, 376
    // before semicolons. That is past the 240 at which elements are otherwise parted, so the FO
    // goes ahead by itself and the total follows in a third entry.
    EXPECT_GE(entries.at(1).size(), 240);
    EXPECT_LE(entries.at(1).size(), EntryLimits::kEntry);
    EXPECT_EQ(entries.at(2), kPTATotal + kBackOffice);
    for (const InProcessLink::SentEntry& entry : *sent)
        EXPECT_TRUE(entry.display.startsWith(QLatin1String("RP/"))) << entry.display.toStdString();
    QStringList texts;
    // Collects the remark's pieces from the booking, leaving out the fare remark, which is also an
    // RM *. Prefix and associations are taken off so that the pieces can be joined to the original
    // text.
    for (const QString& line : booking().split(QLatin1Char('\n')))
        if (line.contains(QStringLiteral(" RM *")) && !line.contains(QStringLiteral("*FARE:")))
            texts.append(line.section(QStringLiteral(" RM *"), 1).chopped(QStringLiteral("/P1-2/S3-4").size()));
    EXPECT_EQ(texts.size(), 3);
    EXPECT_EQ(texts.join(QLatin1Char(' ')), run->pnrInfo->strRMBORInfo);
}

TEST_F(NewElements, ARefusedHostEntryIsTheWarningAndNothingIsSentAfterIt)
{
    loadText("office STOXX2100\nlocator ABC123\nresponsible STOXX2100\nname SMITH/JOHN MR\nname SMITH/ANNA MRS\n"
             "air SK 403 Y 16MAR ARN CPH HK2\nair SK 404 Y 23MAR CPH ARN HK2\n"
             "reject once *RMPLS* => CHECK FORMAT\n");
    fillDemo();
    run->pnrInfo->strRMPTATotal = QStringLiteral("SEK10000");
    // Without a blank to cut at, the 200 characters are still divided in two. Both pieces come to
    // 228 with prefixes, associations and semicolons, so the FO's 40 do not fit beside them and
    // the remark has an entry to itself.
    run->pnrInfo->strRMBORInfo = QStringLiteral("X").repeated(200);
    run->pnrInfo->blnLH = true;

    expectScriptError([&] { EnterPNRElements(*run, false, QStringLiteral("FRALH0101")); },
                      Err::EnterElements.rejected());

    // The FO element, the back-office remark's two pieces, then the entry refused.
    ASSERT_EQ(sent->size(), 3) << sentTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(sentTexts().last().contains(QStringLiteral("RMPLS ACK"))) << sentTexts().last().toStdString();
    EXPECT_TRUE(booking().contains(QStringLiteral("FO 117-1234567890"))) << "the entries before stay";
    EXPECT_TRUE(booking().contains(QStringLiteral("RM *XXX")));
    // The fare remark was due after the acknowledgement. The refusal keeps it out of the booking,
    // while the two entries already accepted are not taken back.
    EXPECT_FALSE(booking().contains(QStringLiteral("*FARE:")));
}

TEST_F(NewElements, AFollowUpWithoutATravelDateFailsWithTheDateStepsOwnError)
{
    run->settings->blnAddOP = true;
    run->tstGeneral->strFirstTravelDate.clear();

    expectScriptError([&] { EnterPNRElements(*run, false, QString()); }, Err::AddDay);
    // The date is worked out before the first entry is sent, so the failure leaves the booking
    // without even the FO element.
    EXPECT_TRUE(sent->isEmpty());
}

} // namespace
