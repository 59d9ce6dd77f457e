/*
 * Checks that TransPV takes the office out of the display answering PV, and gives an empty office
 * for a display it does not recognise.
 */
#include "HostFixture.h"

#include "host/ScriptUtil.h"
#include "host/transactions/TransPV.h"
#include "link/TransactionKeys.h"

#include <gtest/gtest.h>

TEST(TransPV, ReadsTheTerminalsOfficeFromTheOfficeDisplay)
{
    HostFixture host = HostFixture::shipped("demo");
    const ParamList result = TransPV().ParseResponse(host.session->SendEntryEx(QStringLiteral("PV")));
    EXPECT_EQ(ScriptUtil::ItemToText(result.Item(TransactionKeys::strKeyOfficeID)), QStringLiteral("STOXX2100"));
}

TEST(TransPV, AnyOtherDisplayGivesAnEmptyOffice)
{
    // Covers a rejection, an empty answer, a bare heading without a value and a display that
    // starts with blank lines.
    for (const char* display : {"INVALID FORMAT", "", "OFFICE", "\n\nAGENT   AA"}) {
        const ParamList result = TransPV().ParseResponse(QString::fromLatin1(display));
        EXPECT_EQ(ScriptUtil::ItemToText(result.Item(TransactionKeys::strKeyOfficeID)), QString()) << display;
    }
}
