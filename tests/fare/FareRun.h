#pragma once

#include "QtPrinters.h"
#include "TestRun.h"

#include "fare/AmountArithmetic.h"
#include "host/ScriptError.h"
#include "run/ErrorDefinitions.h"
#include "run/VismoConnectDef.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <functional>

// A run with its records, under the user's locale named by the test's parameter. Every
// fare table runs under each of these locales and must give the same texts.
class FareRun : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
        CreateScriptUI(run);
        run.settings = std::make_unique<Settings>();
        run.pnrInfo = std::make_unique<PNRInfo>();
        run.mcoInfo = std::make_unique<MCOInfo>();
        run.tstGeneral = std::make_unique<TSTGeneral>();
        run.tstTotals = std::make_unique<TSTTotals>();
        run.tsmInfo = std::make_unique<TSMInfo>();
        run.settings->strSymbol = GetLocaleDecimalSymbol();
    }
    void TearDown() override { QLocale::setDefault(m_saved); }

    // The step fails with a script error, and the one pending is `expected`.
    void expectScriptError(const std::function<void()>& step, const ErrorDef& expected)
    {
        EXPECT_THROW(step(), ScriptError);
        EXPECT_EQ(run.scriptUI->ErrorNumber(), expected.number());
        EXPECT_EQ(run.scriptUI->ErrorText(), expected.text);
    }

    static TSTInfo passengers(qint16 count)
    {
        TSTInfo tst;
        tst.intNoNames = count;
        return tst;
    }

    TestRun harness;
    RunContext& run = harness.make();

private:
    QLocale m_saved;
};

// "." and "," as decimal symbol; de_DE also groups thousands with "."; ar_EG writes
// its own digits and decimal symbol.
#define PTA_FARE_LOCALES ::testing::Values("en_US", "sv_SE", "de_DE", "ar_EG")
