/*
 * Checks which error text reaches the agent when code fails inside nested traps. An error raised
 * with raiseScriptError() stays pending in the run's ScriptUI while the exception travels
 * outwards; directTrap and checkingTrap turn other failures into their own error, swallowingTrap
 * drops them, and atQtBoundary shows the message and ends the run. Ending the run also travels
 * through the traps but is not a failure. The harness records the prompts, so the tests can count
 * messages and compare their texts.
 */
#include "TestRun.h"

#include "host/ScriptError.h"
#include "run/TopLevel.h"
#include "run/Traps.h"
#include "run/VismoConnectDef.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Each definition has its own text, so the text shown tells which level it came from. Style 16 is
// shown as critical and 48 as a warning.
const ErrorDef kOuter{60, QStringLiteral("Error when updating the PNR!"), 16};
const ErrorDef kMiddle{70, QStringLiteral("Error when creating a RM element!"), 16};
const ErrorDef kInner{72, QStringLiteral("Error when deviding an RM string!"), 16};
const ErrorDef kCheck{66, QStringLiteral("Error when entering the PNR elements!"), 48};

class Traps : public ::testing::Test {
protected:
    // Declared first: the run below is made from it.
    TestRun harness;
    RunContext& run = harness.make();
    // The traps take the run's ScriptUI by reference, so it has to exist before a test body
    // starts.
    void SetUp() override { CreateScriptUI(run); }

    // A top level over a checking procedure over a direct procedure over `deepest`.
    void runNested(const std::function<void()>& deepest)
    {
        // From outside in: the boundary with Err::PerformingUpdates, checkingTrap with kOuter,
        // directTrap with kMiddle. The exception leaves `deepest` in the opposite order, so
        // kMiddle has the first chance to supply a text.
        atQtBoundary(run, Err::PerformingUpdates, [&] {
            checkingTrap(*run.scriptUI, kOuter, [&] {
                directTrap(*run.scriptUI, kMiddle, [&] { deepest(); });
            });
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
    // The raised error is already pending when the traps see the exception, so neither kMiddle nor
    // kOuter replaces it, and the boundary shows it one single time.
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
    // A std::runtime_error leaves nothing pending, so directTrap raises kMiddle. When checkingTrap
    // is reached an error is pending, and kOuter is not used.
    runNested([] { throw std::runtime_error("broken"); });

    EXPECT_EQ(shownTexts(), QStringList{kMiddle.text});
    EXPECT_EQ(harness.prompt.shown().first().style, MessageStyle::Critical);
}

TEST_F(Traps, ACheckingTrapRaisesItsOwnErrorOnlyWhenNothingIsPending)
{
    // There is no boundary around the trap here, so the exception reaches the test and the error
    // can be inspected while it is still pending.
    EXPECT_THROW(checkingTrap(*run.scriptUI, kOuter, [] { throw std::runtime_error("broken"); }),
                 std::exception);
    EXPECT_EQ(run.scriptUI->ErrorNumber(), kOuter.number());
    EXPECT_EQ(run.scriptUI->ErrorText(), kOuter.text);
}

TEST_F(Traps, ADirectTrapRaisesItsOwnErrorAtOnceAndTheFirstRaisedStaysPending)
{
    EXPECT_THROW(directTrap(*run.scriptUI, kMiddle, [] { throw std::runtime_error("broken"); }),
                 std::exception);
    EXPECT_EQ(run.scriptUI->ErrorNumber(), kMiddle.number());

    // kMiddle is still pending from the first trap. The second one throws as well, but kInner does
    // not take its place.
    EXPECT_THROW(directTrap(*run.scriptUI, kInner, [] { throw std::runtime_error("again"); }),
                 std::exception);
    EXPECT_EQ(run.scriptUI->ErrorText(), kMiddle.text);
}

TEST_F(Traps, ReRaiseWithArgumentsReplacesThePendingError)
{
    EXPECT_THROW(raiseScriptError(*run.scriptUI, kInner), std::exception);
    // Unlike a second trap, ReRaise with a number and a text overwrites what is pending: kInner
    // gives way to Err::RMStar.
    EXPECT_THROW(run.scriptUI->ReRaise(Err::RMStar.number(), QStringLiteral("pta"), Err::RMStar.text),
                 std::exception);
    EXPECT_EQ(run.scriptUI->ErrorNumber(), Err::RMStar.number());
    EXPECT_EQ(run.scriptUI->ErrorText(), Err::RMStar.text);
}

TEST_F(Traps, ARunTimeFailureAtTheTopLevelShowsTheTopLevelsOwnText)
{
    // No trap stands between the failure and the boundary, so the boundary's own text is the one
    // to show.
    atQtBoundary(run, Err::InitiatingScript, [] { throw std::runtime_error("broken"); });
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Error initiating script!")});
    EXPECT_EQ(harness.prompt.shown().first().style, MessageStyle::Critical);
    EXPECT_TRUE(run.endedInOrder());
}

TEST_F(Traps, EndingTheRunPassesThroughEveryTrapWithoutAMessage)
{
    // The same nesting turns a std::runtime_error into kMiddle's message, so this shows that the
    // traps tell the end of the run from a failure.
    runNested([&] { run.EndScript(); });
    EXPECT_TRUE(harness.prompt.shown().isEmpty());
    EXPECT_TRUE(run.isEnded());
}

TEST_F(Traps, AHandlerSetOffByTheRunsOwnCodeFailsTheTopLevelThatIsRunning)
{
    QCheckBox box;
    QObject::connect(&box, &QCheckBox::toggled, [&] {
        atQtBoundary(run, Err::DisplayForm, [] { throw std::runtime_error("broken"); });
    });
    bool carriedOn = false;
    atQtBoundary(run, Err::InitiatingScript, [&] {
        // setChecked() calls the handler directly, inside the outer body. The inner boundary shows
        // nothing itself and lets the failure go on to the outer one, which is why
        // Err::InitiatingScript and not Err::DisplayForm is shown and carriedOn stays false.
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
        // The timer fires once modal.exec() runs, so the handler is called by Qt's event loop and
        // an exception leaving it would have to pass through Qt. The inner boundary therefore
        // shows Err::DisplayForm and returns normally.
        QTimer::singleShot(0, &modal, [&] {
            atQtBoundary(run, Err::DisplayForm, [] { throw std::runtime_error("broken"); });
            // Reached only when the boundary above returns; otherwise exec() would not be told to
            // stop.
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
    // directTrap makes kInner pending before swallowingTrap catches the failure, so the trap has
    // to clear that error too. If it stayed, the kCheck raised below could not appear with its own
    // text, since the first error raised remains pending.
    swallowingTrap(ui, [&] {
        directTrap(ui, kInner, [] { throw std::runtime_error("the booking read failed"); });
        after = true;
    });
    EXPECT_FALSE(after) << "the body's work stops at the failure";
    EXPECT_EQ(ui.ErrorNumber(), 0);

    EXPECT_THROW(checkingTrap(ui, kOuter, [&] { raiseScriptError(ui, kCheck); }), ScriptError);
    EXPECT_EQ(ui.ErrorText(), kCheck.text) << "the later failure keeps its own text";

    // RunEnded is not swallowed. Otherwise the code after the trap would carry on in a run that
    // has already ended.
    EXPECT_THROW(swallowingTrap(ui, [&] { run.endProgramNow(); }), RunEnded);
}
