#pragma once

#include "QtPrinters.h"
#include "RecordedUpdateStatus.h"
#include "TestRun.h"

#include "InProcessLink.h"
#include "central/Scenario.h"
#include "central/SimulatedCentralSystem.h"
#include "context/ErrorDefinitions.h"
#include "context/VismoConnectDef.h"
#include "fare/AmountArithmetic.h"
#include "fare/NumberForms.h"
#include "host/ScriptError.h"
#include "host/ScriptUI.h"
#include "records/MCOInfo.h"
#include "records/PNRInfo.h"
#include "records/PTAChoices.h"
#include "records/PTAProposals.h"
#include "records/Settings.h"
#include "records/TSTCollection.h"
#include "records/TSTGeneral.h"
#include "records/TSTInfo.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A run on the in-process central system, with its records and the session attached,
// filled by the test as start-up fills them; every entry sent is kept, and what the
// updates show goes to `status`. The demo booking unless the test loads another.
class UpdateRun : public ::testing::Test {
protected:
    void SetUp() override { load(QStringLiteral(PTA_SOURCE_DIR "/scenarios/demo.scn")); }

    void TearDown() override
    {
        harness.run.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void load(const QString& scenarioPath) { start(loadScenario(scenarioPath)); }
    void loadText(const char* text) { start(parseScenario(QByteArray(text), QStringLiteral("test.scn"))); }
    // A shipped scenario with lines of the test's own after it (a rejection, a drop).
    void loadShippedWith(const char* name, const char* lines)
    {
        QFile file(QStringLiteral(PTA_SOURCE_DIR "/scenarios/") + QString::fromLatin1(name) + QStringLiteral(".scn"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray text = file.readAll() + "\n" + lines + "\n";
        loadText(text.constData());
    }

    // The records of the demo booking as start-up leaves them: one TST for two adults,
    // the MCO document 117-1234567890 paid CASH, commission 4, a PWCT remark in element 12.
    void fillDemo()
    {
        Settings& settings = *run->settings;
        settings.strIATANumber = QStringLiteral("80246878");
        settings.strCityCode = QStringLiteral("STO");
        settings.strOPText = QStringLiteral("CHECK PTA");
        settings.strCountryCode = QStringLiteral("SE");
        settings.strSymbol = QStringLiteral(".");
        PNRInfo& pnr = *run->pnrInfo;
        pnr.strResponsibleOffice = QStringLiteral("STOXX2100");
        pnr.strTicketingAction = QStringLiteral("TL");
        pnr.strTicketingText = QStringLiteral("TL20MAR/STOXX2100");
        pnr.strTKElementNumber = QStringLiteral("7");
        pnr.strRMPWCTNumber = QStringLiteral("12");
        pnr.strRMPWCTAction = QStringLiteral("SK AT ARN");
        pnr.blnFPExists = true;
        pnr.blnFVExists = true;
        pnr.blnFMExists = true;
        MCOInfo& mco = *run->mcoInfo;
        mco.strMCONumber = QStringLiteral("117-1234567890");
        mco.strAirlineCode = QStringLiteral("SK");
        mco.strCommission = QStringLiteral("4");
        mco.strFormOfPayment = QStringLiteral("CASH");
        mco.strPasAsso = QStringLiteral("1-2");
        mco.strSegAsso = QStringLiteral("3-4");
        mco.strCurrency = QStringLiteral("SEK");
        mco.strTaxList = QStringLiteral("SEK400YQ;SEK200SE");
        mco.dblMCOFee = 150;
        TSTGeneral& general = *run->tstGeneral;
        general.strFirstTravelDate = QStringLiteral("16MAR");
        general.strNotValidAfterDate = QStringLiteral("16MAR");
        general.strOriginAirport = QStringLiteral("ARN");
        general.strFirstFlightNo = QStringLiteral("SK403");
        TSTInfo tst;
        tst.strTSTNum = QStringLiteral("1");
        tst.intNoNames = 2;
        tst.strPasAsso = QStringLiteral("1,2");
        tst.strFare = QStringLiteral("SEK5000");
        tst.strTaxList = QStringLiteral("SEK200YQ;SEK100SE;");
        tst.strTotalFare = QStringLiteral("SEK5300");
        tst.strFPElementNumber = QStringLiteral("9");
        tst.strFPElementValue = QStringLiteral("CASH");
        tst.strFMElementNumber = QStringLiteral("10");
        tst.strFMElementValue = QStringLiteral("4");
        tst.strFVElementNumber = QStringLiteral("11");
        tst.strFVElementValue = QStringLiteral("SK");
        run->tstCollection().add(tst, tst.strTSTNum);
        run->arrSelectedTSTs = {tst.strTSTNum};
        totalFromTSTs();
    }

    // MCOInfo.strTotalFare as the stored-fares step sums it from the chosen TSTs' own
    // totals: each TST's for all its passengers, the first taken as it is, the later
    // ones added in whole units.
    void totalFromTSTs()
    {
        MCOInfo& mco = *run->mcoInfo;
        mco.strTotalFare.clear();
        for (const QString& number : run->arrSelectedTSTs) {
            const TSTInfo& tst = run->tstCollection().item(number);
            QString total = tst.strTotalFare;
            if (tst.intNoNames > 1)
                MultiplyAmount(*run, total, tst);
            if (mco.strTotalFare.isEmpty()) {
                mco.strTotalFare = total;
                continue;
            }
            const auto whole = [](const QString& amount) {
                return NumberForms::wholeUnits(NumberForms::leadingNumberValue(QStringView(amount).mid(3)));
            };
            mco.strTotalFare =
                mco.strCurrency
                + NumberForms::plainNumberText(qint64{NumberForms::wholeSum(whole(mco.strTotalFare), whole(total))});
        }
    }

    // Start-up's proposals for the records, with the agent's office and queue, and the
    // agent's choices as the agent confirms them unchanged.
    void propose(const QString& office = QStringLiteral("CPHSK0001"), const QString& queue = QStringLiteral("80"))
    {
        PTAProposals& proposals = run->ptaProposals;
        const MCOInfo& mco = *run->mcoInfo;
        proposals.strAirlinePrefix = mco.strMCONumber.left(3);
        proposals.strMCONumber = mco.strMCONumber.mid(4);
        proposals.strCarrier = mco.strAirlineCode;
        proposals.strFormOfPayment = mco.strFormOfPayment;
        run->strFormOfPaymentShown = mco.strFormOfPayment;
        proposals.strCommission = mco.strCommission;
        proposals.settings = *run->settings;
        proposals.strPWCT = run->pnrInfo->strRMPWCTAction.isEmpty() ? QStringLiteral("SK AT ARN A/P BEFORE DEPARTURE")
                                                                    : run->pnrInfo->strRMPWCTAction;
        proposals.strOfficeID = office;
        proposals.strQueueCat = queue;
        proposals.strPTATotal = QStringLiteral("SEK10000/TAX SEK400YQ, SEK200SE");

        choices = PTAChoices{};
        choices.strAirlinePrefix = proposals.strAirlinePrefix;
        choices.strMCONumber = proposals.strMCONumber;
        choices.strCarrier = proposals.strCarrier;
        choices.strFormOfPayment = proposals.strFormOfPayment;
        choices.strCommission = proposals.strCommission;
        choices.settings = *run->settings;
        choices.strPWCT = proposals.strPWCT;
        choices.strOfficeID = proposals.strOfficeID;
        choices.strQueueCat = proposals.strQueueCat;
        choices.strPTATotal = proposals.strPTATotal;
    }

    // The texts of the entries sent since the test began.
    QStringList sentTexts() const { return InProcessLink::texts(*sent); }
    SendMode sentMode(qsizetype index) const { return sent->at(index).mode; }

    // The booking display of the working copy, asked of the central system directly so
    // that the test adds no entry to the run's.
    QString booking() { return central->answer(QStringLiteral("RT")).display; }

    // The step fails with a script error, and the one pending is `expected`.
    void expectScriptError(const std::function<void()>& step, const ErrorDef& expected)
    {
        EXPECT_THROW(step(), ScriptError);
        EXPECT_EQ(run->scriptUI->ErrorNumber(), expected.number());
        EXPECT_EQ(run->scriptUI->ErrorText(), expected.text);
    }

    TestRun harness;
    RunContext* run = nullptr;
    PTAChoices choices;
    RecordedUpdateStatus status;
    std::unique_ptr<SimulatedCentralSystem> central;
    std::shared_ptr<InProcessLink::SentLog> sent = std::make_shared<InProcessLink::SentLog>();

private:
    void start(Scenario scenario)
    {
        harness.run.reset();
        sent->clear();
        central = std::make_unique<SimulatedCentralSystem>(std::move(scenario));
        harness.attach = [this] { return std::make_unique<InProcessLink>(*central, sent); };
        run = &harness.make();
        CreateScriptUI(*run);
        run->createRecords();
        ConnectSession(*run);
        run->showUpdatesIn(&status);
        status = RecordedUpdateStatus{};
    }
};
