#pragma once

#include "QtPrinters.h"
#include "TestRun.h"
#include "TestSession.h"

#include "InProcessLink.h"
#include "central/Scenario.h"
#include "central/SimulatedCentralSystem.h"
#include "flow/MainModule.h"
#include "host/IniAccess.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <optional>

// pta started, with the sample INI file beside it, on a booking of the in-process
// central system; prompts answered by script, modal dialogs by the test.
class BookingRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        runtime.emplace();
        programDirectory.emplace();
        testRun = std::make_unique<TestRun>();
        sent = std::make_shared<InProcessLink::SentLog>();
        central.reset();
        wrapLink = nullptr;
        session.emplace(QStringLiteral("booking-run-test"), runtime->path());
        iniPath = programDirectory->filePath(QStringLiteral("Mirtal.ini"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PTA_SOURCE_DIR "/config/Mirtal.ini"), iniPath));
        QFile::setPermissions(iniPath, QFile::ReadOwner | QFile::WriteOwner);
    }

    void TearDown() override
    {
        qDeleteAll(m_watchers);
        m_watchers.clear();
        testRun.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        session.reset();
    }

    // A fresh run for the next case of a table.
    void again()
    {
        TearDown();
        SetUp();
    }

    ScriptedPrompt& prompt() { return testRun->prompt; }

    // One value of the INI file, written before the run starts.
    void setIni(const QString& section, const QString& key, const QString& value)
    {
        IniAccess().WriteValue(iniPath, section, key, value);
    }

    // Loads the booking; the agent may still change it at the terminal before the run.
    SimulatedCentralSystem& load(const QByteArray& scenario)
    {
        central.emplace(parseScenario(scenario, QStringLiteral("test.scn")));
        return *central;
    }

    RunContext& start(const QByteArray& scenario)
    {
        load(scenario);
        return start();
    }

    RunContext& start()
    {
        RunContext& run = prepare();
        Main(run);
        return run;
    }

    // The run on the loaded booking, not yet started.
    RunContext& prepare()
    {
        testRun->attach = [this]() -> std::unique_ptr<HostLink> {
            auto link = std::make_unique<InProcessLink>(*central, sent);
            return wrapLink ? wrapLink(std::move(link)) : std::move(link);
        };
        return testRun->make(programDirectory->path());
    }

    QStringList entries() const { return InProcessLink::texts(*sent); }

    QStringList messages() const
    {
        QStringList texts;
        for (const PromptRequest& request : testRun->prompt.shown())
            texts.append(request.text);
        return texts;
    }

    // Runs the action once a modal dialog of that kind is open, as the agent would.
    template <typename Dialog>
    void whenModal(std::function<void(Dialog&)> action)
    {
        auto* watcher = new QTimer;
        m_watchers.append(watcher);
        QObject::connect(watcher, &QTimer::timeout, [watcher, action] {
            if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
                watcher->stop();
                action(*dialog);
            }
        });
        watcher->start(5);
    }

    std::optional<QTemporaryDir> runtime;
    std::optional<TestSession> session;
    std::optional<QTemporaryDir> programDirectory;
    QString iniPath;
    std::unique_ptr<TestRun> testRun;
    std::optional<SimulatedCentralSystem> central;
    std::shared_ptr<InProcessLink::SentLog> sent;
    // Puts a link of the test's own around the terminal's, when set.
    std::function<std::unique_ptr<HostLink>(std::unique_ptr<HostLink>)> wrapLink;

private:
    QList<QTimer*> m_watchers;
};

// A booking that reaches the PTA dialog: one passenger, one flight, one complete MCO
// segment with its TSM and fee, one stored fare.
inline QByteArray oneMCOBooking()
{
    return "office STOXX2100\n"
           "locator ABC123\n"
           "responsible STOXX2100\n"
           "name SMITH/JOHN MR\n"
           "air SK 403 Y 16MAR ARN CPH HK1\n"
           "mco SK ARN 16MAR FM=4 FP=CASH\n"
           "element AP STO 08-123456\n"
           "element TK TL20MAR/STOXX2100\n"
           "fa 1 117-1234567890\n"
           "element FP CASH TST=1\n"
           "tst 1\n"
           "  pax 1\n"
           "  seg 2\n"
           "  fare SEK5000\n"
           "  total SEK5000\n"
           "tsm 1\n"
           "  pax 1\n"
           "  r PT\n"
           "  seg 3\n"
           "  fop CASH\n"
           "  amount SEK5000.00\n"
           "  fee 150\n";
}

inline QByteArray without(QByteArray scenario, const QByteArray& line)
{
    return scenario.replace(line + '\n', QByteArray());
}
