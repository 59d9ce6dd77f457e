#pragma once

#include "QtPrinters.h"
#include "TestRun.h"

#include "context/ErrorDefinitions.h"
#include "context/VismoConnectDef.h"
#include "fare/AmountArithmetic.h"
#include "host/ScriptError.h"
#include "host/ScriptUI.h"
#include "records/Settings.h"
#include "records/TSTInfo.h"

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
        prepare(run);
    }

    // ScriptUI, the records and the user's decimal symbol, as start-up leaves them.
    static RunContext& prepare(RunContext& other)
    {
        CreateScriptUI(other);
        other.createRecords();
        other.settings->strSymbol = GetLocaleDecimalSymbol();
        return other;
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
