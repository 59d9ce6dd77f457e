/*
 * Checks how ReadOptionInfo and ReadPWCTInfo interpret remarks already in the booking. The first
 * compares an OP element's date with the first travel date and may switch the option off; the
 * second looks for an RM remark starting with PWCT that fits the chosen segments and keeps its
 * element number and text. Each test fills the record field that the method depends on between
 * starting the run and calling the method.
 */
#include "TSTFlow.h"

#include "pnr/OptionPWCTInfo.h"
#include "records/MCOInfo.h"
#include "records/PNRInfo.h"
#include "records/TSTGeneral.h"

// The OP and PWCT remarks the booking already holds.

TEST_F(TSTFlow, ReadOptionInfoSwitchesTheOptionOffForTheDayAfterOrForNoDay)
{
    struct Case {
        const char* name;
        const char* element;
        const char* firstTravelDate;
        bool switchedOff;
    };
    // With first travel on 16MAR the day after is 17MAR, so the first OP switches the option off
    // and the one for 20MAR does not.
    for (const Case& c : {Case{"an OP for the day after", "element OP 17MAR/CHECK PTA\n", "16MAR", true},
                          Case{"an OP for another day", "element OP 20MAR/CHECK PTA\n", "16MAR", false},
                          Case{"no OP element", "", "16MAR", false},
                          Case{"no first travel date", "element OP 17MAR/CHECK PTA\n", "", true}}) {
        SCOPED_TRACE(c.name);
        RunContext& run = startWith(
            parseScenario(QByteArray("office STOXX2100\nname SMITH/JOHN MR\nair SK 403 Y 16MAR ARN CPH\n") + c.element,
                          QStringLiteral("test.scn")));
        run.tstGeneral->strFirstTravelDate = QString::fromLatin1(c.firstTravelDate);
        ReadOptionInfo(run);
        EXPECT_EQ(run.ptaProposals.blnOPSwitchedOff, c.switchedOff);
        // An empty travel date gives no day to compare with, yet it must not leave a pending
        // script error behind.
        EXPECT_EQ(run.scriptUI->ErrorNumber(), 0);
        TearDown();
    }
}

TEST_F(TSTFlow, ReadPWCTInfoTakesTheRemarkOfTheChosenSegmentsOrOfNone)
{
    struct Case {
        const char* name;
        const char* remarks;
        const char* chosenSegments;
        const char* number;
        const char* action;
    };
    // Elements are numbered through the whole booking: name 1, flights 2 and 3, AP 4, so the first
    // remark is 5 and a second one 6. The action is the text after PWCT without the blanks in
    // front, as the row with two blanks shows.
    for (const Case& c :
         {Case{"another segment's is not taken", "element RM PWCT SK AT ARN SEG=3\n", "2", "", ""},
          Case{"one without segments is", "element RM PWCT SK AT ARN\n", "2", "5", "SK AT ARN"},
          Case{"the chosen segments' one", "element RM CALL PAX\nelement RM PWCT  LH AT CPH SEG=2-3\n", "2-3", "6",
               "LH AT CPH"},
          Case{"any when no segments were chosen", "element RM PWCT SK AT ARN SEG=3\n", "", "5", "SK AT ARN"},
          Case{"a remark that only mentions PWCT later", "element RM SEE PWCT\n", "", "", ""}}) {
        SCOPED_TRACE(c.name);
        RunContext& run =
            startWith(parseScenario(QByteArray("office STOXX2100\nname SMITH/JOHN MR\nair SK 403 Y 16MAR ARN CPH\n"
                                               "air SK 404 Y 23MAR CPH ARN\nelement AP STO 08-123456\n")
                                        + c.remarks,
                                    QStringLiteral("test.scn")));
        // An empty value stands for no choice of segments, and then a remark tied to segment 3 is
        // accepted too.
        run.mcoInfo->strSegAsso = QString::fromLatin1(c.chosenSegments);
        ReadPWCTInfo(run);
        EXPECT_EQ(run.pnrInfo->strRMPWCTNumber, QString::fromLatin1(c.number));
        EXPECT_EQ(run.pnrInfo->strRMPWCTAction, QString::fromLatin1(c.action));
        TearDown();
    }
}
