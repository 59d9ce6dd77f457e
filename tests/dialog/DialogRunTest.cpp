#include "FileBytes.h"
#include "QtPrinters.h"
#include "TestRun.h"

#include "InProcessLink.h"
#include "central/Scenario.h"
#include "central/SimulatedCentralSystem.h"
#include "dialog/FrmPTA.h"
#include "run/MainModule.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// pta started on the demo booking with the sample INI file beside it.
class DialogRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        qputenv("VISMO_SESSION", "dialog-run-test");
        iniPath = programDirectory.filePath(QStringLiteral("Mirtal.ini"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PTA_SOURCE_DIR "/config/Mirtal.ini"), iniPath));
        harness.attach = [this] { return std::make_unique<InProcessLink>(central, sent); };
    }
    void TearDown() override
    {
        harness.run.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qunsetenv("VISMO_SESSION");
        qunsetenv("XDG_RUNTIME_DIR");
    }

    QTemporaryDir runtime;
    QTemporaryDir programDirectory;
    QString iniPath;
    TestRun harness;
    SimulatedCentralSystem central{loadScenario(QStringLiteral(PTA_SOURCE_DIR "/scenarios/demo.scn"))};
    std::shared_ptr<InProcessLink::SentLog> sent = std::make_shared<InProcessLink::SentLog>();
};

} // namespace

TEST_F(DialogRun, ThePTADialogOpensWithTheOfficesSettingsAndEscEndsTheRunLeavingTheFile)
{
    RunContext& run = harness.make(programDirectory.path());
    const QByteArray iniBefore = readBytes(iniPath);

    Main(run);

    ASSERT_FALSE(run.isEnded()) << (harness.prompt.shown().isEmpty()
                                        ? std::string()
                                        : harness.prompt.shown().first().text.toStdString());
    EXPECT_TRUE(harness.prompt.shown().isEmpty());
    ASSERT_TRUE(run.frmPTA);
    FrmPTA& form = *run.frmPTA;
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(run.frmWorking) << "the working window is gone once the dialog is up";
    EXPECT_EQ(form.windowTitle(), QStringLiteral("  PTA Script - Prepaid Ticket Advice"));
    ASSERT_FALSE(sent->isEmpty());
    EXPECT_EQ(sent->first().text, QStringLiteral("PV"));
    EXPECT_EQ(run.strTerminalOfficeID, QStringLiteral("STOXX2100"));
    EXPECT_EQ(form.txtIATANumber->text(), QStringLiteral("80246878"));
    EXPECT_EQ(form.txtCityCode->text(), QStringLiteral("STO"));
    EXPECT_EQ(form.txtMCOFee->text(), QStringLiteral("150"));
    EXPECT_NE(form.cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(form.focusWidget(), form.txtPWCT) << "nothing proposed yet for the remark";

    QTest::keyClick(form.focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(run.isEnded());
    EXPECT_TRUE(run.endedInOrder());
    EXPECT_EQ(readBytes(iniPath), iniBefore);
}

TEST_F(DialogRun, WithoutTheIniFileTheRunEndsWithItsWarningAndAsksTheHostNothing)
{
    QFile::remove(iniPath);
    RunContext& run = harness.make(programDirectory.path());

    Main(run);

    ASSERT_EQ(harness.prompt.shown().size(), 1);
    EXPECT_EQ(harness.prompt.shown().first().text,
              QStringLiteral("The ini file does not exist! \rContact Help Desk."));
    EXPECT_EQ(harness.prompt.shown().first().style, MessageStyle::Warning);
    EXPECT_TRUE(run.isEnded());
    EXPECT_TRUE(sent->isEmpty());
    EXPECT_FALSE(run.frmPTA);
}

TEST_F(DialogRun, ATerminalThatDropsTheConnectionMidRunEndsItWithOneClearMessage)
{
    QFile demo(QStringLiteral(PTA_SOURCE_DIR "/scenarios/demo.scn"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    SimulatedCentralSystem dropping{parseScenario(demo.readAll() + "\ndrop-after 0\n", QStringLiteral("dropping.scn"))};
    harness.attach = [&] { return std::make_unique<InProcessLink>(dropping); };
    RunContext& run = harness.make(programDirectory.path());
    const QByteArray iniBefore = readBytes(iniPath);

    Main(run);

    ASSERT_EQ(harness.prompt.shown().size(), 1);
    EXPECT_EQ(harness.prompt.shown().first().text, QStringLiteral("Error when sending the PV transaction."));
    EXPECT_EQ(harness.prompt.shown().first().style, MessageStyle::Critical);
    EXPECT_TRUE(run.endedInOrder());
    EXPECT_EQ(readBytes(iniPath), iniBefore);
}
