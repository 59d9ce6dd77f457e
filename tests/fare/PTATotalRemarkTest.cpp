#include "FareRun.h"

#include "dialog/FrmPTA.h"
#include "fare/PTATotalRemark.h"
#include "host/ScriptUI.h"
#include "records/MCOInfo.h"
#include "records/PNRInfo.h"

#include <QCoreApplication>
#include <QPlainTextEdit>

class PTATotalRemark : public FareRun {
protected:
    void SetUp() override
    {
        FareRun::SetUp();
        run.frmPTA.reset(new FrmPTA(run));
    }
    void TearDown() override
    {
        harness.run.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FareRun::TearDown();
    }
};

TEST_P(PTATotalRemark, JoinsFareEquivalentFareAndTaxes)
{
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
        EXPECT_EQ(run.frmPTA->txtPTA->toPlainText(), QString::fromUtf8(c.remark));
    }
}

TEST_P(PTATotalRemark, TheBoxShowsTheRemarkUntrimmedAndTheComposingNeedsNoDialog)
{
    run.mcoInfo->strFare = QStringLiteral(" SEK5000 ");
    run.mcoInfo->strTaxList = QStringLiteral("SEK100YQ");
    BuildPTATotalRemark(run);
    EXPECT_EQ(run.frmPTA->txtPTA->toPlainText(), QStringLiteral(" SEK5000 /TAX SEK100YQ"));
    EXPECT_EQ(composePTATotalRemark(*run.mcoInfo), QStringLiteral(" SEK5000 /TAX SEK100YQ"));
}

TEST_P(PTATotalRemark, WithoutTheDialogLoadedTheRemarkIsErrorTwentyThree)
{
    run.frmPTA.reset();
    run.mcoInfo->strFare = QStringLiteral("SEK5000");
    expectScriptError([&] { BuildPTATotalRemark(run); }, Err::PTATotalRemark);
    EXPECT_EQ(run.scriptUI->ErrorText(), QStringLiteral("Error when calculating the PTA Total Remarks!"));
}

INSTANTIATE_TEST_SUITE_P(Locales, PTATotalRemark, PTA_FARE_LOCALES);
