/*
 * Runs Main from start to end in two situations where it cannot reach the dialog: no terminal
 * session to connect to, and another run already holding the session. Both tests watch the run
 * through its signals, its end state and the scripted prompt. The signal watchers are set up
 * before Main is called, because the run is already over when Main returns.
 */
#include "TestRun.h"
#include "TestSession.h"

#include "flow/MainModule.h"
#include "host/ScriptUtil.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

class MainStart : public ::testing::Test {
protected:
    // The session is built here on the temporary folder's path and taken down in TearDown, while
    // that folder still exists.
    void SetUp() override { session.emplace(QStringLiteral("main-start-test"), m_runtime.path()); }
    void TearDown() override { session.reset(); }

    QTemporaryDir m_runtime;
    std::optional<TestSession> session;
};

} // namespace

TEST_F(MainStart, WithoutATerminalSessionTheOnlyMessageIsTheConnectionFailure)
{
    TestRun harness;
    RunContext& run = harness.make();
    // Collects the names in the order of release, which is part of the check: the windows go
    // first, then the records, then HostSession, and ScriptUI last.
    QStringList released;
    QObject::connect(&run, &RunContext::released, [&](const QString& name) { released.append(name); });
    QSignalSpy finished(&run, &RunContext::finished);

    Main(run);

    ASSERT_EQ(harness.prompt.shown().size(), 1);
    const PromptRequest& box = harness.prompt.shown().first();
    EXPECT_EQ(box.title, QStringLiteral("  PTA Script "));
    EXPECT_EQ(box.text, QStringLiteral("Failed to connect to Vismo session.\r\rVerify that there is a "
                                       "Vismo session started."));
    EXPECT_EQ(box.style, MessageStyle::Critical);
    EXPECT_EQ(finished.count(), 1);
    // Both hold at once: the run went through its ordinary ending, and the ending still counts as
    // a failure.
    EXPECT_TRUE(run.endedInOrder());
    EXPECT_TRUE(run.endedInFailure()) << "the program's exit status says it failed";
    EXPECT_EQ(released, (QStringList{QStringLiteral("frmWorking"), QStringLiteral("frmPTA"), QStringLiteral("Settings"),
                                     QStringLiteral("PNRInfo"), QStringLiteral("MCOInfo"), QStringLiteral("TSMInfo"),
                                     QStringLiteral("TSTGeneral"), QStringLiteral("TSTTotals"),
                                     QStringLiteral("HostSession"), QStringLiteral("ScriptUI")}));
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()
                || std::none_of(QApplication::topLevelWidgets().cbegin(), QApplication::topLevelWidgets().cend(),
                                [](const QWidget* w) { return w->isVisible(); }));
}

TEST_F(MainStart, WhileAnotherRunHoldsTheSessionNothingIsShownAndTheProgramEnds)
{
    TestRun holder;
    RunContext& holding = holder.make();
    // False lets this first run go on. It stays alive during Main below and so keeps the session
    // taken.
    ASSERT_FALSE(holding.scriptUtil().StartUpCheck());

    TestRun harness;
    RunContext& run = harness.make();
    bool attached = false;
    // The flag is needed beside the exception, since Main could turn a HostLinkError into an
    // ordinary ending.
    harness.attach = [&]() -> std::unique_ptr<HostLink> {
        attached = true;
        throw HostLinkError("not expected");
    };
    QSignalSpy finished(&run, &RunContext::finished);

    Main(run);

    EXPECT_TRUE(harness.prompt.shown().isEmpty());
    EXPECT_FALSE(attached);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(run.endedInOrder());
    EXPECT_FALSE(run.frmWorking) << "no window is shown";
}
