/*
 * Runs ReadNameInfo and ReadFareInfo over small scenario bookings and checks what they leave in
 * the run's records. ReadNameInfo matches a TST's names text against the booking's name lines and
 * writes passenger numbers both to the TST and to run.mcoInfo. ReadFareInfo uses such numbers,
 * together with the segment association, to pick a fare element and put its amounts into
 * run.tstTotals. The fare test sets the associations by hand, so it does not depend on the name
 * matching.
 */
#include "TSTFlow.h"

#include "pnr/NameFareInfo.h"
#include "records/MCOInfo.h"
#include "records/TSTGeneral.h"
#include "records/TSTInfo.h"
#include "records/TSTTotals.h"

// Which name elements and which fare element belong to a TST, read from the booking.

namespace {

// An adult row expects its numbers in tstPasAsso and pasAsso and nothing in infPasAsso; an infant
// row expects the reverse. The number is the position of the name line, and an infant goes by the
// line of the adult it is written behind, so BERG/LILL on the second line gives "2".
struct NameCase {
    const char* name;
    const char* names;    // the booking's name lines
    const char* tstNames; // the TST's names text
    bool infant;
    qint16 count;
    const char* tstPasAsso;
    const char* pasAsso;    // MCOInfo.strPasAsso
    const char* infPasAsso; // MCOInfo.strINFPasAsso
};

// The air line follows the names directly, so the names text has to end with a line break.
QByteArray bookingWithNames(const char* names)
{
    return QByteArray("office STOXX2100\n") + names + "air SK 403 Y 16MAR ARN CPH\n";
}

} // namespace

TEST_F(TSTFlow, ReadNameInfoCountsTheNamesTheTSTListsAsWholeNames)
{
    // SMITH/J MR is the beginning of SMITH/J MRS, so a plain text search would find both
    // passengers in "1.SMITH/J MRS"; the first row expects one name, number 2. In the last row
    // "BABY MISS" is not an infant's full name as booked, and then both infants count: 2 names,
    // "1,2".
    const QList<NameCase> cases{
        {"Mrs Smith alone is not also Mr Smith", "name SMITH/J MR\nname SMITH/J MRS\n", "1.SMITH/J MRS", false, 1, "2",
         "2", ""},
        {"both Smiths", "name SMITH/J MR\nname SMITH/J MRS\n", "1.SMITH/J MR 2.SMITH/J MRS", false, 2, "1,2", "1,2",
         ""},
        {"the infant behind the adult is dropped", "name SMITH/JOHN MR(INFSMITH/BABY MISS)\n", "1.SMITH/JOHN MR", false,
         1, "1", "1", ""},
        {"the infant TST of that booking", "name SMITH/JOHN MR(INFSMITH/BABY MISS)\n", "1.SMITH/BABY MISS(INF)", true,
         1, "", "", "1"},
        {"the second mother's infant only",
         "name SMITH/ANNA MRS(INFSMITH/BABY MISS)\nname BERG/EVA MRS(INFBERG/LILL MSTR)\n", "1.BERG/LILL MSTR(INF)",
         true, 1, "", "", "2"},
        {"an infant TST covering both infants",
         "name SMITH/ANNA MRS(INFSMITH/BABY MISS)\nname BERG/EVA MRS(INFBERG/LILL MSTR)\n",
         "1.SMITH/BABY MISS(INF) 2.BERG/LILL MSTR(INF)", true, 2, "", "", "1,2"},
        {"infants written otherwise all count",
         "name SMITH/ANNA MRS(INFSMITH/BABY MISS)\nname BERG/EVA MRS(INFBERG/LILL MSTR)\n", "1.BABY MISS(INF)", true, 2,
         "", "", "1,2"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunContext& run = startWith(parseScenario(bookingWithNames(c.names), QStringLiteral("test.scn")));
        TSTInfo tst;
        tst.strNames = QString::fromLatin1(c.tstNames);
        tst.blnInf = c.infant;
        ReadNameInfo(run, tst);
        EXPECT_EQ(tst.intNoNames, c.count);
        EXPECT_EQ(tst.strPasAsso, QString::fromLatin1(c.tstPasAsso));
        EXPECT_EQ(run.mcoInfo->strPasAsso, QString::fromLatin1(c.pasAsso));
        EXPECT_EQ(run.mcoInfo->strINFPasAsso, QString::fromLatin1(c.infPasAsso));
        // Closes this row's run before the next row starts one. GoogleTest calls TearDown() again
        // after the test body, so it has to bear being called more than once.
        TearDown();
    }
}

TEST_F(TSTFlow, TwoAdultTSTsBuildTheRunsAssociationOneAfterTheOther)
{
    RunContext& run = startWith(
        parseScenario(bookingWithNames("name SMITH/JOHN MR\nname SMITH/ANNA MRS\n"), QStringLiteral("test.scn")));
    // Both TSTs are read in the same run, because the point is what adds up: mcoInfo goes from "1"
    // to "1,2", while the second TST holds just its own "2".
    TSTInfo first, second;
    first.strNames = QStringLiteral("1.SMITH/JOHN MR");
    second.strNames = QStringLiteral("1.SMITH/ANNA MRS");
    ReadNameInfo(run, first);
    EXPECT_EQ(run.mcoInfo->strPasAsso, QStringLiteral("1"));
    ReadNameInfo(run, second);
    EXPECT_EQ(run.mcoInfo->strPasAsso, QStringLiteral("1,2"));
    EXPECT_EQ(second.strPasAsso, QStringLiteral("2"));
}

TEST_F(TSTFlow, ReadFareInfoKeepsTheFareElementThatBelongsToTheTST)
{
    struct Case {
        const char* name;
        const char* elements;
        bool infant;
        const char* net;
        const char* sell;
        const char* tour;
    };
    // The TST is for passenger 1 on segment 3. In the first row PAX=2 rules out the first element,
    // and the one without associations applies, so NET1800 becomes "SEK1800" with the run's
    // currency in front.
    const QList<Case> cases{
        {"another passenger's, then one without associations",
         "element FS NET900 SELL1000 TCOTHER PAX=2\nelement FS NET1800 SELL2000 TCMINE\n", false, "SEK1800", "SEK2000",
         "MINE"},
        {"an infant's is never an adult's", "element FS INF NET450 SELL500\n", false, "", "", ""},
        {"the infant's for the infant TST", "element FS NET900 SELL1000\nelement FS INF NET450 SELL500 PAX=1\n", true,
         "SEK450", "SEK500", ""},
        {"one on the TST's segments", "element FS NET900 SELL1000 SEG=4\nelement FS NET800 SELL850 SEG=3\n", false,
         "SEK800", "SEK850", ""},
        {"a net fare without selling fare keeps the selling fare", "element FS NET700 PAX=1\n", false, "SEK700",
         "SEK99", "KEPT"},
        {"no fare element touches nothing", "", false, "SEK1", "SEK99", "KEPT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray scenario = QByteArray("office STOXX2100\nname SMITH/ANNA MRS(INFSMITH/BABY MISS)\n"
                                               "name BERG/OLA MR\nair SK 403 Y 16MAR ARN CPH\n"
                                               "air SK 404 Y 23MAR CPH ARN\n")
                                    + c.elements;
        RunContext& run = startWith(parseScenario(scenario, QStringLiteral("test.scn")));
        run.mcoInfo->strCurrency = QStringLiteral("SEK");
        run.mcoInfo->strINFPasAsso = QStringLiteral("1");
        run.tstGeneral->strSegAsso = QStringLiteral("3");
        // These starting values tell an untouched field from a cleared one. Without a fare element
        // they stay as they are; with just an infant's element an adult TST ends with the three
        // fields empty; NET700 alone replaces the net fare and leaves "SEK99" and "KEPT".
        run.tstTotals->strNetFare = QStringLiteral("SEK1");
        run.tstTotals->strSellingFare = QStringLiteral("SEK99");
        run.tstTotals->strTourCode = QStringLiteral("KEPT");
        TSTInfo tst;
        tst.blnInf = c.infant;
        // The adult and the infant association are both 1 here, so blnInf and the INF mark on the
        // element have to tell the two apart.
        tst.strPasAsso = QStringLiteral("1");
        ReadFareInfo(run, tst);
        EXPECT_EQ(run.tstTotals->strNetFare, QString::fromLatin1(c.net));
        EXPECT_EQ(run.tstTotals->strSellingFare, QString::fromLatin1(c.sell));
        EXPECT_EQ(run.tstTotals->strTourCode, QString::fromLatin1(c.tour));
        TearDown();
    }
}
