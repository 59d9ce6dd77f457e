/*
 * Runs UpdateExistingElements against a scripted host and compares the change entries it sends
 * with those expected for the booking. A test fills the run's records with fillDemo and then
 * overrides single fields, so the overrides have to come after that call. The changes go out in a
 * fixed order: TK, the PWCT remark, FV for the TSTs, then FM, then FP. An entry is the element
 * number, a slash and the new text, and a value that already fits sends nothing. The last tests
 * refuse an entry or drop the connection, which ends the run there.
 */
#include "BrokenLink.h"
#include "UpdateRun.h"

#include "records/PNRInfo.h"
#include "records/Settings.h"
#include "records/TSTCollection.h"
#include "records/TSTInfo.h"
#include "update/ElementChanges.h"

namespace {

// Two names, two segments, an MCO segment, then FV, FM and FP elements twice each, so
// that TSTs can share or split them.
const char* const kSharedElements = R"(office STOXX2100
locator SHR001
responsible STOXX2100
name SMITH/JOHN MR
name SMITH/ANNA MRS
air SK 403 Y 16MAR ARN CPH HK2
air SK 404 Y 23MAR CPH ARN HK2
mco SK ARN 16MAR FM=4 FP=CASH
element AP STO 08-123456
element TK TL20MAR/STOXX2100/Q
fa 1 117-1234567890
element FV DY
element FV DY
element FM 7
element FM 7
element FP CASH
element FP CHECK
)";

// The elements of kSharedElements are numbered in one series: names 1-2, flights 3-4, MCO segment
// 5, AP 6, TK 7, FA 8, FV 9-10, FM 11-12 and FP 13-14. The numbers in the cases below depend on
// this, so a line inserted in the scenario shifts them.
class ElementChanges : public UpdateRun {
protected:
    // TSTs whose FV, FM and FP elements carry these numbers, the values those elements
    // hold in kSharedElements.
    void tstsWithElements(const QList<int>& fvNumbers, const QList<int>& fmNumbers, const QList<int>& fpNumbers)
    {
        // The three lists run in parallel, one position for each TST, and fvNumbers sets the
        // count. The other two must be at least as long, or the indexing runs out of range.
        for (qsizetype i = 0; i < fvNumbers.size(); ++i) {
            TSTInfo tst;
            // TST numbers start at 1 and are also the collection key, so the TST at index 0 is
            // later fetched as item 1.
            tst.strTSTNum = QString::number(i + 1);
            tst.strFare = QStringLiteral("SEK1000");
            tst.strFVElementNumber = QString::number(fvNumbers[i]);
            tst.strFVElementValue = QStringLiteral("DY");
            tst.strFMElementNumber = QString::number(fmNumbers[i]);
            tst.strFMElementValue = QStringLiteral("7");
            tst.strFPElementNumber = QString::number(fpNumbers[i]);
            tst.strFPElementValue = fpNumbers[i] == 13 ? QStringLiteral("CASH") : QStringLiteral("CHECK");
            run->tstCollection().add(tst, tst.strTSTNum);
        }
    }
};

TEST_F(ElementChanges, TheDemoBookingGetsItsTicketingPWCTAndPaymentChangedAndKeepsWhatAlreadyFits)
{
    fillDemo();
    run->pnrInfo->strRMPWCTAction = QStringLiteral("SK AT ARN A/P BEFORE DEPARTURE");

    UpdateExistingElements(*run, QStringLiteral("CPHSK0001"));

    // The entries carry only the new text. T1 on the FP and S3-4 on the remark, seen in the
    // display below, are not sent: the host keeps them through the change.
    EXPECT_EQ(sentTexts(),
              (QStringList{QStringLiteral("7/OK/CPHSK0001"), QStringLiteral("12/PWCT SK AT ARN A/P BEFORE DEPARTURE"),
                           QStringLiteral("9/O/PT/CASH")}))
        << "FV SK and FM 4 already match the MCO";
    const QString display = booking();
    EXPECT_TRUE(display.contains(QStringLiteral("\n  7 TK OK/CPHSK0001\n"))) << display.toStdString();
    EXPECT_TRUE(display.contains(QStringLiteral("\n  9 FP O/PT/CASH/T1\n"))) << display.toStdString();
    EXPECT_TRUE(display.contains(QStringLiteral("\n 12 RM PWCT SK AT ARN A/P BEFORE DEPARTURE/S3-4")))
        << display.toStdString();
    EXPECT_TRUE(status.busy) << "the wait cursor is up";
}

struct TicketingCase {
    const char* action;
    bool noUpdate;
    const char* office;
    const char* ticketingText;
    const char* expected; // nullptr: no TK entry
};

class TicketingChange : public UpdateRun, public ::testing::WithParamInterface<TicketingCase> {};

TEST_P(TicketingChange, IsSentOnlyWhenNotOKAndAllowedWithTheOfficeAndQueueMarkBehind)
{
    fillDemo();
    const TicketingCase& c = GetParam();
    run->pnrInfo->strTicketingAction = QString::fromLatin1(c.action);
    run->pnrInfo->strTicketingText = QString::fromLatin1(c.ticketingText);
    // An empty PWCT number and an FP that already has its final value silence those steps, so a TK
    // entry is the only one that can appear.
    run->pnrInfo->strRMPWCTNumber.clear();
    run->tstCollection().item(QStringLiteral("1")).strFPElementValue = QStringLiteral("O/PT/CASH");
    run->settings->blnTKNoUpdate = c.noUpdate;

    UpdateExistingElements(*run, QString::fromLatin1(c.office));

    EXPECT_EQ(sentTexts(), c.expected ? QStringList{QString::fromLatin1(c.expected)} : QStringList());
}

// The office behind OK comes from the argument, not from the old text: TL20MAR/STOXX2100/Q without
// an office gives 7/OK/Q. Only the Q at the end is carried over. The last two cases send nothing,
// one because the action is OK already, the other because blnTKNoUpdate is set.
INSTANTIATE_TEST_SUITE_P(Cases, TicketingChange,
                         ::testing::Values(TicketingCase{"TL", false, "CPHSK0001", "TL20MAR/STOXX2100",
                                                         "7/OK/CPHSK0001"},
                                           TicketingCase{"TL", false, "", "TL20MAR/STOXX2100", "7/OK"},
                                           TicketingCase{"TL", false, "", "TL20MAR/STOXX2100/Q", "7/OK/Q"},
                                           TicketingCase{"TL", false, "STOSK0001", "TL20MAR/Q", "7/OK/STOSK0001/Q"},
                                           TicketingCase{"XL", false, "", "XL20MAR", "7/OK"},
                                           TicketingCase{"OK", false, "STOSK0001", "OK/STOXX2100", nullptr},
                                           TicketingCase{"TL", true, "STOSK0001", "TL20MAR/STOXX2100", nullptr}));

struct SharingCase {
    QList<int> fv, fm, fp;
    QStringList expected;
};

class SharedElements : public ElementChanges, public ::testing::WithParamInterface<SharingCase> {};

TEST_P(SharedElements, AreChangedOnceWhenTheTSTBeforeNamedTheSameElement)
{
    loadText(kSharedElements);
    fillDemo();
    // The demo's own TSTs are removed, and the OK action and the empty PWCT number stop the first
    // two steps, so what is sent comes from the three lists alone.
    run->tstCollection() = TSTCollection();
    run->pnrInfo->strTicketingAction = QStringLiteral("OK");
    run->pnrInfo->strRMPWCTNumber.clear();
    tstsWithElements(GetParam().fv, GetParam().fm, GetParam().fp);

    UpdateExistingElements(*run, QString());

    EXPECT_EQ(sentTexts(), GetParam().expected);
}

// A TST is compared only with the one just before it. FV numbers 9, 9, 10 give one entry for 9 and
// one for 10, while 9, 10, 9 send 9/SK again for the third TST, because its predecessor named 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, SharedElements,
    ::testing::Values(
        SharingCase{
            {9, 9, 10}, {11, 11, 12}, {13, 13, 14}, {"9/SK", "10/SK", "11/4", "12/4", "13/O/PT/CASH", "14/O/PT/CHECK"}},
        SharingCase{{9, 10, 9},
                    {11, 12, 11},
                    {13, 14, 13},
                    {"9/SK", "10/SK", "9/SK", "11/4", "12/4", "11/4", "13/O/PT/CASH", "14/O/PT/CHECK", "13/O/PT/CASH"}},
        SharingCase{{9}, {11}, {13}, {"9/SK", "11/4", "13/O/PT/CASH"}}));

// The FV values are SK, empty and DY, so only the third TST sends 9/SK. The FM values are 4, 7 and
// empty, so only the second sends 12/4. FP 14 already starts with O/PT/ and is skipped, but it
// stands between two TSTs naming 13, so 13 is sent twice. blnLH adds AGT: CASH becomes
// O/PT/CASHAGT.
TEST_F(ElementChanges, ValuesThatMatchAreEmptyOrAlreadyPaidThroughAPTAAreLeftAloneAndLHPaysAsAgent)
{
    loadText(kSharedElements);
    fillDemo();
    run->tstCollection() = TSTCollection();
    run->pnrInfo->strTicketingAction = QStringLiteral("OK");
    run->pnrInfo->strRMPWCTNumber.clear();
    run->pnrInfo->blnLH = true;
    tstsWithElements({9, 10, 9}, {11, 12, 11}, {13, 14, 13});
    TSTCollection& tsts = run->tstCollection();
    tsts.item(QStringLiteral("1")).strFVElementValue = QStringLiteral("SK");
    tsts.item(QStringLiteral("2")).strFVElementValue.clear();
    tsts.item(QStringLiteral("1")).strFMElementValue = QStringLiteral("4");
    tsts.item(QStringLiteral("3")).strFMElementValue.clear();
    tsts.item(QStringLiteral("2")).strFPElementValue = QStringLiteral("O/PT/CHECK");

    UpdateExistingElements(*run, QString());

    EXPECT_EQ(sentTexts(), (QStringList{QStringLiteral("9/SK"), QStringLiteral("12/4"),
                                        QStringLiteral("13/O/PT/CASHAGT"), QStringLiteral("13/O/PT/CASHAGT")}));
}

// entriesSent includes the refused entry, so it equals the step's place in the order of changes: 1
// for TK, 5 for FP.
struct RejectedChange {
    const char* pattern;
    ErrorDef error;
    int entriesSent;
};

class RejectedChanges : public ElementChanges, public ::testing::WithParamInterface<RejectedChange> {};

TEST_P(RejectedChanges, StopAtTheRefusedEntryWithTheStepsWarningAndKeepTheChangesBefore)
{
    const std::string scenario =
        std::string(kSharedElements) + "\nreject once " + GetParam().pattern + " => CHECK FORMAT\n";
    loadText(scenario.c_str());
    fillDemo();
    run->tstCollection() = TSTCollection();
    run->pnrInfo->strRMPWCTNumber = QStringLiteral("6");
    tstsWithElements({9}, {11}, {13});

    expectScriptError([&] { UpdateExistingElements(*run, QString()); }, GetParam().error.rejected());

    ASSERT_EQ(sentTexts().size(), GetParam().entriesSent) << sentTexts().join(QLatin1Char(' ')).toStdString();
    // When the TK entry itself is refused, there is no earlier change to look for.
    if (GetParam().entriesSent > 1) {
        EXPECT_TRUE(booking().contains(QStringLiteral("\n  7 TK OK\n"))) << "the TK change stays";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RejectedChanges,
                         ::testing::Values(RejectedChange{"7/*", Err::UpdateTK, 1},
                                           RejectedChange{"6/*", Err::UpdatePWCT, 2},
                                           RejectedChange{"9/*", Err::UpdateFV, 3},
                                           RejectedChange{"11/*", Err::UpdateFM, 4},
                                           RejectedChange{"13/*", Err::UpdateFP, 5}));

// One name and one flight put TK at 3 and the remark at 4. With drop-after 1 the TK entry is
// answered and the connection is lost on the second entry, which still counts as sent. The error
// has to arrive as a broken link, not as the PWCT step's warning.
TEST_F(ElementChanges, ADroppedConnectionPassesTheChangesUntouchedAndNothingMoreIsSent)
{
    loadText("office STOXX2100\nlocator DRP001\nresponsible STOXX2100\nname SMITH/JOHN MR\n"
             "air SK 403 Y 16MAR ARN CPH HK1\nelement TK TL20MAR/STOXX2100\nelement RM PWCT SK AT ARN\n"
             "drop-after 1\n");
    fillDemo();
    run->pnrInfo->strTKElementNumber = QStringLiteral("3");
    run->pnrInfo->strRMPWCTNumber = QStringLiteral("4");

    expectBrokenLink([&] { UpdateExistingElements(*run, QString()); }, *run->scriptUI);

    EXPECT_EQ(sentTexts(), (QStringList{QStringLiteral("3/OK"), QStringLiteral("4/PWCT SK AT ARN")}));
}

} // namespace
