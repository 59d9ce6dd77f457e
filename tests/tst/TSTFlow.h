/*
 * Fixture that runs TST code against a simulated central system in the same process. A start
 * function builds the scenario, the link and the run, then copies facts of the booking into the
 * run's records; after that the test calls the step under test and checks records, sent entries
 * and prompts. A start function has to come first, since the run pointer is null until then. An
 * answer to the selection dialog is registered before the step, because the step waits inside the
 * modal dialog.
 */
#pragma once

#include "QtPrinters.h"
#include "TestRun.h"

#include "InProcessLink.h"
#include "central/Scenario.h"
#include "central/SimulatedCentralSystem.h"
#include "context/ErrorDefinitions.h"
#include "context/RunEnded.h"
#include "context/TopLevel.h"
#include "context/VismoConnectDef.h"
#include "fare/AmountArithmetic.h"
#include "host/ScriptError.h"
#include "host/ScriptUtil.h"
#include "host/transactions/TransElementRead.h"
#include "link/TransactionKeys.h"
#include "records/MCOInfo.h"
#include "records/PNRInfo.h"
#include "records/Settings.h"
#include "tst/FrmSelectTST.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

// A run attached to the in-process central system of a scenario, with its records as
// start-up leaves them before the TSTs are read: the booking's FP elements counted, the
// first segment's cities and the MCO segment's airline, commission and form of payment.
class TSTFlow : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The run goes first, so that deletions queued while it is torn down are carried out by
        // the flush that follows. The run pointer is not cleared: after this call it is usable
        // again only once a new start has set it. Tests with several rounds call this between
        // them.
        harness.run.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    RunContext& start(const char* shippedName)
    {
        return startWith(loadScenario(QStringLiteral(PTA_SOURCE_DIR "/scenarios/") + QString::fromLatin1(shippedName)
                                      + QStringLiteral(".scn")));
    }

    RunContext& startWritten(const char* text)
    {
        return startWith(parseScenario(QByteArray(text), QStringLiteral("test.scn")));
    }

    RunContext& startWith(Scenario scenario)
    {
        central.emplace(std::move(scenario));
        // The function reads central when it is called, so central has to be filled before
        // anything attaches. The sent log is shared and survives a new start, which is why tests
        // with several rounds clear it themselves.
        harness.attach = [this] { return std::make_unique<InProcessLink>(*central, sent); };
        RunContext& made = harness.make();
        CreateScriptUI(made);
        made.createRecords();
        ConnectSession(made);
        made.settings->strSymbol = GetLocaleDecimalSymbol();
        // Needs the connected session to read through and the created records to write into, so it
        // comes last.
        readBookingAsStartUpDoes(made);
        run = &made;
        return made;
    }

    // Chooses rows in the selection dialog once it is open, then lets `then` act on it
    // (press OK, Cancel ...). Runs again for every time the dialog is open.
    void whenSelecting(std::function<void(FrmSelectTST&)> act)
    {
        m_act = std::move(act);
        QTimer::singleShot(0, [this] { poll(); });
    }

    static void choose(FrmSelectTST& dialog, std::initializer_list<int> rows)
    {
        for (int row : rows)
            dialog.lstTST->item(row)->setSelected(true);
    }

    QStringList entries() const { return InProcessLink::texts(*sent); }

    QStringList promptTexts() const
    {
        QStringList texts;
        for (const PromptRequest& request : harness.prompt.shown())
            texts.append(request.text);
        return texts;
    }

    // The step fails with the script error `expected`, pending and shown by nobody yet.
    void expectScriptError(const std::function<void()>& step, const ErrorDef& expected)
    {
        EXPECT_THROW(step(), ScriptError);
        EXPECT_EQ(run->scriptUI->ErrorNumber(), expected.number());
        EXPECT_EQ(run->scriptUI->ErrorText(), expected.text);
    }

    TestRun harness;
    std::optional<SimulatedCentralSystem> central;
    std::shared_ptr<InProcessLink::SentLog> sent = std::make_shared<InProcessLink::SentLog>();
    RunContext* run = nullptr;
    int selectionsSeen = 0;

private:
    static void readBookingAsStartUpDoes(RunContext& made)
    {
        const TransElementRead reader(*made.hostSession);
        made.pnrInfo->blnFPExists = reader.FPCount() > 0;
        for (qint16 i = 0; i < reader.SegmentCount(); ++i) {
            ParamList segment;
            segment.Add(TransactionKeys::intKeyIndex, i);
            reader.ReadSegment(segment);
            // The first segment whose text lacks OPEN gives the cities. If every segment is open,
            // both fields keep the value they had.
            if (ScriptUtil::ItemToText(segment.Item(TransactionKeys::strKeySegment)).contains(QLatin1String("OPEN")))
                continue;
            made.pnrInfo->strOrigin = ScriptUtil::ItemToText(segment.Item(TransactionKeys::strKeyDepCity));
            made.pnrInfo->strDestination = ScriptUtil::ItemToText(segment.Item(TransactionKeys::strKeyArrCity));
            break;
        }
        // Without an MCO element the MCO fields stay as createRecords left them; otherwise the
        // element at index 0 supplies them.
        if (reader.MCOElementCount() == 0)
            return;
        ParamList mco;
        mco.Add(TransactionKeys::intKeyIndex, qint16{0});
        mco.Add(TransactionKeys::strKeyPNRElement, QStringLiteral("MCO"));
        const ParamList read = reader.Execute(mco);
        const auto item = [&](const QString& key) { return ScriptUtil::ItemToText(read.Item(key)); };
        made.mcoInfo->strMCONumber = item(TransactionKeys::strKeyMCOFATicketNbr);
        made.mcoInfo->strAirlineCode = item(TransactionKeys::strKeyAirline);
        made.mcoInfo->strCommission = item(TransactionKeys::strKeyMCOFMElement);
        made.mcoInfo->strFormOfPayment = item(TransactionKeys::strKeyMCOFPElement);
    }

    // Looks again every 5 ms until a visible selection dialog is the active modal widget, then
    // acts once and stops. The visibility check keeps the action from clicking in a dialog that is
    // not shown yet.
    void poll()
    {
        auto* dialog = qobject_cast<FrmSelectTST*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            QTimer::singleShot(5, [this] { poll(); });
            return;
        }
        ++selectionsSeen;
        m_act(*dialog);
    }

    std::function<void(FrmSelectTST&)> m_act;
};
