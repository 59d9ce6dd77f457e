#include "BrokenLink.h"
#include "TestRun.h"

#include "context/ModalDialog.h"
#include "context/TopLevel.h"
#include "context/Traps.h"
#include "context/VismoConnectDef.h"
#include "host/HostSession.h"
#include "host/ScriptError.h"

#include <QCheckBox>
#include <QCursor>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define PTA_LEAK_CHECKED 1
#endif
#endif

namespace {

// Three procedures nested as the back-office remark's are, and a check raised in the
// warning style.
const ErrorDef& kOuter = Err::UpdatePNR;
const ErrorDef& kMiddle = Err::CreateRM;
const ErrorDef& kInner = Err::SplitRM;
const ErrorDef kCheck{Err::EnterElements.index, Err::EnterElements.text, MessageStyle::Warning};

class Traps : public ::testing::Test {
protected:
    // Declared first: the run below is made from it.
    TestRun harness;
    RunContext& run = harness.make();
    void SetUp() override { CreateScriptUI(run); }

    // A top level over a checking procedure over a direct procedure over `deepest`.
    void runNested(const std::function<void()>& deepest)
    {
        atQtBoundary(run, Err::PerformingUpdates, [&] {
            checkingTrap(*run.scriptUI, kOuter, [&] { directTrap(*run.scriptUI, kMiddle, [&] { deepest(); }); });
        });
    }

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const PromptRequest& request : harness.prompt.shown())
            texts.append(request.text);
        return texts;
    }
};

} // namespace

TEST_F(Traps, AnExplicitRaiseDeepDownIsShownOnceWithItsOwnText)
{
    runNested([&] { raiseScriptError(*run.scriptUI, kCheck.rejected()); });

    ASSERT_EQ(harness.prompt.shown().size(), 1);
    EXPECT_EQ(shownTexts().first(), kCheck.rejected().text);
    EXPECT_EQ(harness.prompt.shown().first().title, QStringLiteral("  PTA Script "));
    EXPECT_EQ(harness.prompt.shown().first().style, MessageStyle::Warning);
    EXPECT_TRUE(run.isEnded());
    EXPECT_TRUE(run.endedInOrder());
}

TEST_F(Traps, ARunTimeFailureBecomesTheInnermostTrapsOwnError)
{
    runNested([] { throw std::runtime_error("broken"); });

    EXPECT_EQ(shownTexts(), QStringList{kMiddle.text});
    EXPECT_EQ(harness.prompt.shown().first().style, MessageStyle::Critical);
}

TEST_F(Traps, ACheckingTrapRaisesItsOwnErrorOnlyWhenNothingIsPending)
{
    EXPECT_THROW(checkingTrap(*run.scriptUI, kOuter, [] { throw std::runtime_error("broken"); }), std::exception);
    EXPECT_EQ(run.scriptUI->ErrorNumber(), kOuter.number());
    EXPECT_EQ(run.scriptUI->ErrorText(), kOuter.text);
}

TEST_F(Traps, ADirectTrapRaisesItsOwnErrorAtOnceAndTheFirstRaisedStaysPending)
{
    EXPECT_THROW(directTrap(*run.scriptUI, kMiddle, [] { throw std::runtime_error("broken"); }), std::exception);
    EXPECT_EQ(run.scriptUI->ErrorNumber(), kMiddle.number());

    EXPECT_THROW(directTrap(*run.scriptUI, kInner, [] { throw std::runtime_error("again"); }), std::exception);
    EXPECT_EQ(run.scriptUI->ErrorText(), kMiddle.text);
}

TEST_F(Traps, ReRaiseWithArgumentsReplacesThePendingError)
{
    EXPECT_THROW(raiseScriptError(*run.scriptUI, kInner), std::exception);
    EXPECT_THROW(run.scriptUI->ReRaise(Err::RMStar.number(), QStringLiteral("pta"), Err::RMStar.text), std::exception);
    EXPECT_EQ(run.scriptUI->ErrorNumber(), Err::RMStar.number());
    EXPECT_EQ(run.scriptUI->ErrorText(), Err::RMStar.text);
}

TEST_F(Traps, ARunTimeFailureAtTheTopLevelShowsTheTopLevelsOwnText)
{
    atQtBoundary(run, Err::InitiatingScript, [] { throw std::runtime_error("broken"); });
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Error initiating script!")});
    EXPECT_EQ(harness.prompt.shown().first().style, MessageStyle::Critical);
    EXPECT_TRUE(run.endedInOrder());
}

TEST_F(Traps, AFailureThatCannotBeShownStillEndsTheRun)
{
    harness.prompt.whileShown = [] { throw std::runtime_error("no screen to show the box on"); };
    atQtBoundary(run, Err::InitiatingScript, [] { throw std::runtime_error("broken"); });
    EXPECT_TRUE(run.isEnded());
    EXPECT_FALSE(run.endedInOrder());
    EXPECT_TRUE(run.endedInFailure());
}

TEST_F(Traps, EndingTheRunPassesThroughEveryTrapWithoutAMessage)
{
    runNested([&] { run.EndScript(); });
    EXPECT_TRUE(harness.prompt.shown().isEmpty());
    EXPECT_TRUE(run.isEnded());
}

TEST_F(Traps, AHandlerSetOffByTheRunsOwnCodeFailsTheTopLevelThatIsRunning)
{
    QCheckBox box;
    QObject::connect(&box, &QCheckBox::toggled,
                     [&] { atQtBoundary(run, Err::DisplayForm, [] { throw std::runtime_error("broken"); }); });
    bool carriedOn = false;
    atQtBoundary(run, Err::InitiatingScript, [&] {
#ifdef PTA_LEAK_CHECKED
        // The failure unwinds Qt's setChecked, whose frames release nothing on the way:
        // the box's guard block stays behind. That is the price of this road; no click
        // of the agent's takes it (the dialog calls its buttons' handlers itself).
        const __lsan::ScopedDisabler guardLeftByQt;
#endif
        box.setChecked(true);
        carriedOn = true;
    });

    EXPECT_FALSE(carriedOn) << "nothing after the failing handler runs";
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Error initiating script!")});
    EXPECT_TRUE(run.endedInOrder());
}

TEST_F(Traps, AHandlerCalledFromAnEventLoopInsideTheTopLevelEndsItselfAtItsBoundary)
{
    bool loopReturned = false;
    atQtBoundary(run, Err::InitiatingScript, [&] {
        QEventLoop modal;
        QTimer::singleShot(0, &modal, [&] {
            atQtBoundary(run, Err::DisplayForm, [] { throw std::runtime_error("broken"); });
            modal.quit();
        });
        modal.exec();
        loopReturned = true;
    });

    EXPECT_TRUE(loopReturned) << "no exception crossed the event loop";
    EXPECT_EQ(shownTexts(), QStringList{Err::DisplayForm.text});
    EXPECT_TRUE(run.isEnded());
}

TEST_F(Traps, ASwallowedFailureLeavesNoErrorForTheNextOneAndLetsTheEndOfTheRunPass)
{
    ScriptUI& ui = *run.scriptUI;
    bool after = false;
    swallowingTrap(ui, [&] {
        directTrap(ui, kInner, [] { throw std::runtime_error("the booking read failed"); });
        after = true;
    });
    EXPECT_FALSE(after) << "the body's work stops at the failure";
    EXPECT_EQ(ui.ErrorNumber(), 0);

    EXPECT_THROW(checkingTrap(ui, kOuter, [&] { raiseScriptError(ui, kCheck); }), ScriptError);
    EXPECT_EQ(ui.ErrorText(), kCheck.text) << "the later failure keeps its own text";

    EXPECT_THROW(swallowingTrap(ui, [&] { run.endProgramNow(); }), RunEnded);
}

namespace {

// A link that takes its time, turning the event loop while it waits as the real one does.
struct SlowLink final : HostLink {
    std::function<void()> whileWaiting;
    HostReply send(SendMode, const QString&) override
    {
        using namespace std::chrono_literals;
        QEventLoop wait;
        QTimer::singleShot(HostSession::kHourglassDelay + 50ms, &wait, [this] { whileWaiting(); });
        QTimer::singleShot(HostSession::kHourglassDelay + 150ms, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
        return {QStringLiteral("ANSWER"), true};
    }
    std::optional<QJsonObject> activePnr() override { return std::nullopt; }
};

// A link that answers at once, and notes the pointer meanwhile.
struct QuickLink final : HostLink {
    std::optional<Qt::CursorShape> pointer;
    HostReply send(SendMode, const QString&) override
    {
        QCoreApplication::processEvents();
        if (const QCursor* cursor = QGuiApplication::overrideCursor())
            pointer = cursor->shape();
        return {QStringLiteral("ANSWER"), true};
    }
    std::optional<QJsonObject> activePnr() override { return std::nullopt; }
};

} // namespace

// While an entry is out, what Qt calls into the run is not served: the run never runs
// twice at once. The hourglass shows meanwhile, and afterwards the run serves again.
TEST_F(Traps, NothingOfTheRunStartsWhileAnEntryIsOutAtTheHost)
{
    auto link = std::make_unique<SlowLink>();
    bool served = false;
    std::optional<Qt::CursorShape> pointer;
    link->whileWaiting = [&] {
        atQtBoundary(run, Err::DisplayForm, [&] { served = true; });
        if (const QCursor* cursor = QGuiApplication::overrideCursor())
            pointer = cursor->shape();
    };
    run.hostSession = std::make_unique<HostSession>(std::move(link));
    EXPECT_EQ(run.hostSession->SendEntry(QStringLiteral("RT")), QStringLiteral("ANSWER"));
    EXPECT_FALSE(served);
    EXPECT_EQ(pointer, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    atQtBoundary(run, Err::DisplayForm, [&] { served = true; });
    EXPECT_TRUE(served);
}

// An answer that comes at once leaves the pointer as it is, however many come.
TEST_F(Traps, AQuickAnswerLeavesThePointerAlone)
{
    auto link = std::make_unique<QuickLink>();
    QuickLink& quick = *link;
    run.hostSession = std::make_unique<HostSession>(std::move(link));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(run.hostSession->SendEntry(QStringLiteral("RT")), QStringLiteral("ANSWER"));
    EXPECT_EQ(quick.pointer, std::nullopt);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The close box is no user input Qt holds back: while an entry is out (the wait's check),
// a modal dialog refuses to close; afterwards it closes as it should.
TEST_F(Traps, AModalDialogsCloseBoxWaitsWhileAnEntryIsOut)
{
    QDialog dialog;
    dialog.resize(200, 100);
    auto link = std::make_unique<SlowLink>();
    bool stillOpen = false;
    link->whileWaiting = [&] {
        dialog.close();
        stillOpen = dialog.isVisible();
    };
    run.hostSession = std::make_unique<HostSession>(std::move(link));
    bool openAfterTheAnswer = false;
    QTimer::singleShot(0, &dialog, [&] {
        run.hostSession->SendEntry(QStringLiteral("IR"));
        openAfterTheAnswer = dialog.isVisible();
        dialog.close();
    });
    EXPECT_EQ(execModal(run, dialog), QDialog::Rejected);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(openAfterTheAnswer);
    EXPECT_FALSE(dialog.isVisible());
}

// Every modal dialog of the run is placed on the screen, also one larger than it.
TEST_F(Traps, AModalDialogLargerThanTheScreenStartsOnIt)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog dialog;
    dialog.setFixedSize(available.size() + QSize(300, 300));
    QPoint shownAt(-1, -1);
    QTimer::singleShot(0, &dialog, [&] {
        shownAt = dialog.frameGeometry().topLeft();
        dialog.accept();
    });
    EXPECT_EQ(execModal(run, dialog), QDialog::Accepted);
    EXPECT_TRUE(available.contains(shownAt)) << shownAt.x() << "," << shownAt.y();
}

// A broken link is no failure of the step it broke in: no trap swallows it or gives it
// its own text, and the top level shows the link's message once, even over an error
// that was pending before, and ends the run in order.
TEST(BrokenLink, PassesEveryTrapAndIsShownOnceWithTheLinksOwnMessage)
{
    using Trap = std::function<void(ScriptUI&, const std::function<void()>&)>;
    const std::pair<const char*, Trap> traps[] = {
        {"checking", [](ScriptUI& ui, const std::function<void()>& body) { checkingTrap(ui, kInner, body); }},
        {"direct", [](ScriptUI& ui, const std::function<void()>& body) { directTrap(ui, kInner, body); }},
        {"re-raising",
         [](ScriptUI& ui, const std::function<void()>& body) {
             reRaisingTrap(ui, kInner, QStringLiteral("pta"), body);
         }},
        {"swallowing", [](ScriptUI& ui, const std::function<void()>& body) { swallowingTrap(ui, body); }},
    };
    for (const bool errorPending : {false, true}) {
        for (const auto& [name, trap] : traps) {
            SCOPED_TRACE(std::string(name) + (errorPending ? ", an error pending" : ""));
            TestRun harness;
            RunContext& run = harness.make();
            CreateScriptUI(run);
            if (errorPending) {
                EXPECT_THROW(raiseScriptError(*run.scriptUI, kCheck), ScriptError);
            }
            bool after = false;
            const auto& passTrap = trap; // clang 14 cannot capture a structured binding
            atQtBoundary(run, Err::InitiatingScript, [&] {
                checkingTrap(*run.scriptUI, kOuter, [&] {
                    passTrap(*run.scriptUI,
                             [] { throw HostLinkBroken("the connection to the terminal session was lost"); });
                    after = true;
                });
            });

            EXPECT_FALSE(after);
            ASSERT_EQ(harness.prompt.shown().size(), 1);
            const PromptRequest& shown = harness.prompt.shown().first();
            EXPECT_EQ(shown.text, kConnectionLost);
            EXPECT_EQ(shown.title, QStringLiteral("  PTA Script "));
            EXPECT_EQ(shown.style, MessageStyle::Critical);
            expectEndedByBrokenLink(run);
        }
    }
}
