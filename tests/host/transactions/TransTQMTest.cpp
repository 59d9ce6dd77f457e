/*
 * Checks the TQM entry and the reading of its three kinds of answer: one TSM, a list of several,
 * and a rejection. The helpers input and display carry a test from a TSM number to the parsed
 * result, passing the same parameters to BuildEntry and ParseResponse. Most answers come from a
 * simulated session; the last test feeds hand-written lists straight to the parser to control
 * their blank lines.
 */
#include "HostFixture.h"
#include "ParamReads.h"
#include "QtPrinters.h"

#include "host/ScriptUtil.h"
#include "host/transactions/TransTQM.h"
#include "link/TransactionKeys.h"

#include <gtest/gtest.h>

namespace {

// Zero stands for no number: the key is then left out altogether instead of being added as 0, and
// the entry asks for the list.
ParamList input(qint16 number)
{
    ParamList list;
    list.Add(TransactionKeys::blnKeyRedisplayPNR, true);
    if (number != 0)
        list.Add(TransactionKeys::strNoTSM, number);
    return list;
}

// Sends the entry for the number and parses its answer. ParseResponse gets the parameters the
// entry was built from, so both must be made from the same list.
ParamList display(HostFixture& host, qint16 number)
{
    const TransTQM tqm;
    const ParamList in = input(number);
    return tqm.ParseResponse(host.session->SendEntryEx(tqm.BuildEntry(in)), in);
}

} // namespace

TEST(TransTQM, AsksForTheListOrForOneTsmByItsNumber)
{
    EXPECT_EQ(TransTQM().BuildEntry(input(0)), QStringLiteral("TQM"));
    EXPECT_EQ(TransTQM().BuildEntry(input(2)), QStringLiteral("TQM/M2"));
}

TEST(TransTQM, TheOnlyTsmIsShownWithItsFee)
{
    HostFixture host = HostFixture::shipped("demo");
    // No number is asked for, yet the answer is the TSM itself and not a list, because the booking
    // has just one.
    const ParamList result = display(host, 0);
    EXPECT_TRUE(flag(result, TransactionKeys::blnKeyDisplayOK));
    EXPECT_TRUE(flag(result, TransactionKeys::blnKeyTSMFound));
    EXPECT_TRUE(flag(result, TransactionKeys::blnMCOFeeFound));
    EXPECT_EQ(text(result, TransactionKeys::dblMCOFee), QStringLiteral("150"));
}

TEST(TransTQM, SeveralTsmsAreListedInTheirColumnsFromEntryZero)
{
    HostFixture host = HostFixture::shipped("several-tsms");
    const ParamList list = display(host, 0);
    EXPECT_TRUE(flag(list, TransactionKeys::blnKeyDisplayOK));
    // A list is a valid display but not a found TSM, so a caller has to test both flags before
    // reading a fee.
    EXPECT_FALSE(flag(list, TransactionKeys::blnKeyTSMFound));
    EXPECT_FALSE(flag(list, TransactionKeys::blnMCOFeeFound));
    EXPECT_EQ(text(list, TransactionKeys::intNoTSM), QStringLiteral("2"));
    // The arrays run in parallel from index 0: entry 0 of each belongs to TSM 1 and entry 1 to TSM
    // 2. The stored fare lists of TransTQT differ, as they start at entry 1.
    EXPECT_EQ(array(list, TransactionKeys::intTSMListMArray), (QStringList{"1", "2"}));
    EXPECT_EQ(array(list, TransactionKeys::intTSMListPArray), (QStringList{"1", "2"}));
    EXPECT_EQ(array(list, TransactionKeys::strTSMListRArray), (QStringList{"PT", "PT"}));
    EXPECT_EQ(array(list, TransactionKeys::strTSMListLArray), (QStringList{"5", "6"}));
    EXPECT_EQ(array(list, TransactionKeys::strTSMListNameArray), (QStringList{"SMITH/JOHN MR", "SMITH/ANNA MRS"}));
    EXPECT_EQ(array(list, TransactionKeys::strTSMListCurrencyArray), (QStringList{"SEK", "SEK"}));
    EXPECT_EQ(array(list, TransactionKeys::strTSMListFOPArray), (QStringList{"CASH", "CHECK"}));
    EXPECT_EQ(array(list, TransactionKeys::dblTSMListAmountArray), (QStringList{"5300.00", "5300.00"}));

    // Picks one TSM by number on the same session; the answer is now a single TSM, and its fee can
    // be read.
    const ParamList second = display(host, 2);
    EXPECT_TRUE(flag(second, TransactionKeys::blnKeyTSMFound));
    EXPECT_EQ(text(second, TransactionKeys::dblMCOFee), QStringLiteral("150"));
}

TEST(TransTQM, ATsmWithoutFeeSaysSoInItsErrorResponse)
{
    // The scenario's TSM has an amount but no fee, so the TSM is found while the fee is not. The
    // error response is therefore filled even though the display itself is fine.
    HostFixture host = HostFixture::written("office STOXX2100\nlocator ABC123\nname SMITH/JOHN MR\n"
                                            "mco SK ARN 16MAR\ntsm 1\n  pax 1\n  amount SEK100\n");
    const ParamList result = display(host, 1);
    EXPECT_TRUE(flag(result, TransactionKeys::blnKeyDisplayOK));
    EXPECT_TRUE(flag(result, TransactionKeys::blnKeyTSMFound));
    EXPECT_FALSE(flag(result, TransactionKeys::blnMCOFeeFound));
    EXPECT_EQ(text(result, TransactionKeys::strKeyErrorResponse), QStringLiteral("FEE NONE"));
}

TEST(TransTQM, ARejectionIsNoDisplayAndCarriesTheHostsText)
{
    HostFixture host = HostFixture::shipped("demo");
    // Two ways to be refused: 0 asks for the list of a booking that has no TSM, and 9 asks the
    // demo booking for a number it does not have.
    for (qint16 number : {qint16(0), qint16(9)}) {
        HostFixture none = HostFixture::written("office STOXX2100\nname SMITH/JOHN MR\n");
        const ParamList result = number == 0 ? display(none, 0) : display(host, number);
        EXPECT_FALSE(flag(result, TransactionKeys::blnKeyDisplayOK));
        EXPECT_FALSE(flag(result, TransactionKeys::blnKeyTSMFound));
        EXPECT_FALSE(flag(result, TransactionKeys::blnMCOFeeFound));
        // The count is set to 0 on a rejection, so it can be read without checking the flags
        // first.
        EXPECT_EQ(text(result, TransactionKeys::intNoTSM), QStringLiteral("0"));
        EXPECT_EQ(text(result, TransactionKeys::strKeyErrorResponse),
                  number == 0 ? QStringLiteral("NO TSM RECORD EXISTS") : QStringLiteral("CHECK TSM NUMBER"));
    }
}

// Only rows with something in them are TSMs: a blank or blank-looking line is none.
TEST(TransTQM, CountsTheListsRowsAndNotItsBlankLines)
{
    // The rows below are padded to stand under these headings, so a change to the spacing of one
    // string has to be made in the others too.
    const QString header = QStringLiteral("TSM  P   R   CUR       AMOUNT SEGMENTS  FOP                   NAME\n");
    const QString first =
        QStringLiteral("1    1   PT  SEK      5300.00 5         CASH                  SMITH/JOHN MR\n");
    const QString second =
        QStringLiteral("2    2   PT  SEK      5300.00 6         CHECK                 SMITH/ANNA MRS\n");
    // The same rows with an empty line between them, a line of spaces, a trailing line break, and
    // an empty line straight after the heading. The expected count is the number of names: two
    // rows with a blank line between them still count 2, not 3.
    const struct {
        QString display;
        QStringList names;
    } cases[] = {
        {header + first + second, {"SMITH/JOHN MR", "SMITH/ANNA MRS"}},
        {header + first + QStringLiteral("\n") + second, {"SMITH/JOHN MR", "SMITH/ANNA MRS"}},
        {header + first + QStringLiteral("      \n") + second + QStringLiteral("\n"),
         {"SMITH/JOHN MR", "SMITH/ANNA MRS"}},
        {header + QStringLiteral("\n") + first, {"SMITH/JOHN MR"}},
    };
    for (const auto& c : cases) {
        const ParamList result = TransTQM().ParseResponse(c.display, input(0));
        EXPECT_TRUE(flag(result, TransactionKeys::blnKeyDisplayOK));
        EXPECT_EQ(text(result, TransactionKeys::intNoTSM), QString::number(c.names.size())) << c.display.toStdString();
        // Checked besides the count, since a blank line taken as a row would shift or pad the
        // names.
        EXPECT_EQ(array(result, TransactionKeys::strTSMListNameArray), c.names) << c.display.toStdString();
    }
}
