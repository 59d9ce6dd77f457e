/*
 * Checks how BuildPTATotalRemark joins the fare, the equivalent fare and the tax list of the MCO
 * into one remark, and that the same text lands in both the PNR record and the proposals.
 */
#include "FareRun.h"

#include "fare/PTATotalRemark.h"
#include "host/ScriptUI.h"
#include "records/MCOInfo.h"
#include "records/PNRInfo.h"

class PTATotalRemark : public FareRun {};

TEST_P(PTATotalRemark, JoinsFareEquivalentFareAndTaxes)
{
    // An empty part drops out together with its label, and the semicolons of the tax list become a
    // comma and a blank. An empty fare still leaves the slash in front of what follows, so SEK1500
    // alone as equivalent gives /EQUIV SEK1500.
    const struct {
        const char* fare;
        const char* equivalent;
        const char* taxList;
        const char* remark;
    } cases[] = {
        {"NOK1200", "SEK1500", "SEK100YQ;SEK50SE", "NOK1200/EQUIV SEK1500/TAX SEK100YQ, SEK50SE"},
        {"SEK5000", "", "", "SEK5000"},
        {"SEK5000", "", "SEK100YQ;SEK50SE", "SEK5000/TAX SEK100YQ, SEK50SE"},
        {"", "SEK1500", "", "/EQUIV SEK1500"},
        {"NOK1200.50", "SEK1500.75", "SEK100.5YQ", "NOK1200.50/EQUIV SEK1500.75/TAX SEK100.5YQ"},
    };
    for (const auto& c : cases) {
        run.mcoInfo->strFare = QString::fromUtf8(c.fare);
        run.mcoInfo->strEquivalentFare = QString::fromUtf8(c.equivalent);
        run.mcoInfo->strTaxList = QString::fromUtf8(c.taxList);
        BuildPTATotalRemark(run);
        EXPECT_EQ(run.pnrInfo->strRMPTATotal, QString::fromUtf8(c.remark));
        EXPECT_EQ(run.ptaProposals.strPTATotal, QString::fromUtf8(c.remark));
    }
}

TEST_P(PTATotalRemark, IsProposedUntrimmed)
{
    // The blanks around the fare stay in the remark, also when composePTATotalRemark is called
    // directly.
    run.mcoInfo->strFare = QStringLiteral(" SEK5000 ");
    run.mcoInfo->strTaxList = QStringLiteral("SEK100YQ");
    BuildPTATotalRemark(run);
    EXPECT_EQ(run.ptaProposals.strPTATotal, QStringLiteral(" SEK5000 /TAX SEK100YQ"));
    EXPECT_EQ(composePTATotalRemark(*run.mcoInfo), QStringLiteral(" SEK5000 /TAX SEK100YQ"));
}

INSTANTIATE_TEST_SUITE_P(Locales, PTATotalRemark, PTA_FARE_LOCALES);
