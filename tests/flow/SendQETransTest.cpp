/*
 * Places a booking on a queue through SendQETransaction and looks at the result from three sides:
 * the entry text sent, the question shown when the placement is not confirmed, and whether the run
 * goes on. OK lets the run continue, Cancel throws RunEnded, and a dropped connection asks
 * nothing. Scenario, sent entries and prompts come from the UpdateRun fixture.
 */
#include "BrokenLink.h"
#include "UpdateRun.h"

#include "context/RunEnded.h"
#include "flow/SendQETrans.h"

#include <QFile>

namespace {

const QString kNotQueuedQuestion =
    QStringLiteral("PNR was not Queued correctly ! \r\nPress 'OK' to continue or 'Cancel' to terminate.");

class QueuePlacement : public UpdateRun {};

struct QueueCase {
    const char* queue;
    const char* entry; // nullptr: nothing sent
    bool queued;
};

class QueueText : public QueuePlacement, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(QueueText, IsSplitIntoNumberAndCategoryAtTheFirstC)
{
    SendQETransaction(*run, QStringLiteral("CPHSK0001"), QString::fromLatin1(GetParam().queue));

    EXPECT_EQ(sentTexts(), GetParam().entry ? QStringList{QString::fromLatin1(GetParam().entry)} : QStringList());
    // Stops here on a wrong count, because the checks below take the first question and the list
    // could be empty.
    ASSERT_EQ(harness.prompt.shown().size(), GetParam().queued ? 0 : 1);
    if (!GetParam().queued) {
        EXPECT_EQ(harness.prompt.shown().first().text, kNotQueuedQuestion);
        EXPECT_EQ(harness.prompt.shown().first().title, kScriptTitle);
        EXPECT_EQ(harness.prompt.shown().first().style, MessageStyle::OkCancel);
    }
    EXPECT_FALSE(run->isEnded()) << "OK to the question lets the updates go on";
}

// A second C and what follows it are dropped, so "80C2C3" goes out as 80C2. "80D1" has no C and
// goes out whole, and the question follows. An empty queue sends nothing, yet the question still
// comes.
INSTANTIATE_TEST_SUITE_P(Cases, QueueText,
                         ::testing::Values(QueueCase{"80", "QE/CPHSK0001/80", true},
                                           QueueCase{"80C2", "QE/CPHSK0001/80C2", true},
                                           QueueCase{"80C2C3", "QE/CPHSK0001/80C2", true},
                                           QueueCase{"80D1", "QE/CPHSK0001/80D1", false},
                                           QueueCase{"", nullptr, false}));

TEST_F(QueuePlacement, ABookingAlreadyOnTheQueueCountsAsQueued)
{
    SendQETransaction(*run, QStringLiteral("CPHSK0001"), QStringLiteral("80"));
    SendQETransaction(*run, QStringLiteral("CPHSK0001"), QStringLiteral("80"));

    EXPECT_EQ(sent->size(), 2);
    EXPECT_TRUE(harness.prompt.shown().isEmpty());
}

TEST_F(QueuePlacement, CancelToTheQuestionEndsTheRunInOrder)
{
    // The answer has to be in place before the call, since the question is asked and answered
    // inside it.
    harness.prompt.answerNext(PromptAnswer::Cancel);

    EXPECT_THROW(SendQETransaction(*run, QStringLiteral("CPHSK0001"), QStringLiteral("8X")), RunEnded);

    EXPECT_TRUE(run->isEnded());
    EXPECT_TRUE(run->endedInOrder());
}

TEST_F(QueuePlacement, ADroppedConnectionPassesTheQueueingUntouchedWithoutAQuestion)
{
    // Replaces the scenario with one whose connection is already gone at the first entry.
    loadText("office STOXX2100\ndrop-after 0\n");

    expectBrokenLink([&] { SendQETransaction(*run, QStringLiteral("CPHSK0001"), QStringLiteral("80")); },
                     *run->scriptUI);
    EXPECT_TRUE(harness.prompt.shown().isEmpty());
}

} // namespace
