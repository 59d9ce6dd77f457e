#include "BrokenLink.h"
#include "FileBytes.h"
#include "RoadRun.h"

#include <algorithm>
#include <ostream>

namespace {

// What the run must do when the host rejects one entry of the road.
enum class OnRejection {
    // The answer is checked: one message, nothing sent after the entry, the orderly end.
    MessageAndEnd,
    // The answer is not examined: the run goes on to the end as on the clean road.
    GoesOn,
    // The office check: the office is read from the answer as empty, and the dialog
    // comes up from the shared settings, which leave the agent the IATA number to fill.
    DialogWithoutOffice,
    // The wait's retrieval: the "No IR" box, and the wait's check goes on.
    NoIRAndGoesOn,
    // The queueing: the agent is asked whether to go on; on OK the run goes on.
    QueueQuestion,
};

// What the run must do when the host rejects an entry of a road, by what the entry is:
// `earlier` holds the road's entries before it.
OnRejection onRejection(const QString& entry, const QStringList& earlier)
{
    if (entry == QLatin1String("PV"))
        return OnRejection::DialogWithoutOffice;
    if (entry == QLatin1String("IR"))
        return OnRejection::NoIRAndGoesOn;
    // The TST list for the TSM step and the one before the choice are not examined;
    // the third display of the TSTs is.
    if (entry == QLatin1String("TQT") && earlier.count(entry) < 2)
        return OnRejection::GoesOn;
    if (entry == QLatin1String("OS SK PTA") || entry == QLatin1String("TQTP"))
        return OnRejection::GoesOn;
    if (entry.startsWith(QLatin1String("QE/")))
        return OnRejection::QueueQuestion;
    return OnRejection::MessageAndEnd;
}

// A shipped scenario and the rows of the TST list the agent chooses, where it shows one.
struct Road {
    QString scenario;
    QList<int> chosenTSTs{0};
};

void PrintTo(const Road& road, std::ostream* out)
{
    *out << road.scenario.toStdString() << " with " << road.chosenTSTs.size() << " TST(s) chosen";
}

// Every shipped road as the agent who accepts everything drives it, and the infant's
// road with both fares chosen, the adult's and the infant's.
QList<Road> roads()
{
    QList<Road> all;
    for (const QString& name : shippedScenarioNames())
        all.append({name});
    all.append({QStringLiteral("infant"), {0, 1}});
    return all;
}

// What a whole run left behind.
struct RunOutcome : DrivenRoad {
    QByteArray ini;
    QString dump;
    // How many of the messages were shown before entry K went out.
    qsizetype messagesBefore(qsizetype k) const
    {
        return std::count_if(entriesBeforeMessage.begin(), entriesBeforeMessage.end(),
                             [k](qsizetype sentBefore) { return sentBefore < k; });
    }
};

QStringList without(QStringList entries, qsizetype index)
{
    entries.removeAt(index);
    return entries;
}

class FaultSweep : public RoadRun, public ::testing::WithParamInterface<Road> {
protected:
    // The whole PTA on the road with one host fault (a scenario line) added, driven as an
    // agent who accepts everything; before OK the agent changes the OP text where the
    // option is on, a setting OK saves into the INI file.
    RunOutcome runRoad(const QByteArray& hostFault)
    {
        beforeOK = [this](FrmPTA& form) {
            changedSetting = form.txtOPText->isEnabled();
            if (changedSetting)
                form.txtOPText->setText(QStringLiteral("CHECK THE TICKET"));
        };
        chosenTSTRows = GetParam().chosenTSTs;
        RunOutcome outcome;
        static_cast<DrivenRoad&>(outcome) = drive(shippedScenario(GetParam().scenario) + "\n" + hostFault + "\n");
        outcome.ini = readBytes(iniPath);
        outcome.dump = central->dump();
        return outcome;
    }

    // The terminal's dump after these entries of the road alone, on a fresh booking.
    QString dumpAfter(const QStringList& entries) const
    {
        SimulatedCentralSystem fresh(parseScenario(shippedScenario(GetParam().scenario), QStringLiteral("replay.scn")));
        for (const QString& entry : entries)
            fresh.answer(entry);
        return fresh.dump();
    }

    bool changedSetting = false;
};

std::string testName(const ::testing::TestParamInfo<Road>& info)
{
    const qsizetype chosen = info.param.chosenTSTs.size();
    return testNameOf(info.param.scenario + (chosen > 1 ? QStringLiteral("_%1_tsts").arg(chosen) : QString()));
}

} // namespace

// Every entry of a road that reaches the updates, dropped and rejected in turn: the run
// does what the entry's answer means, shows one message where it ends, sends nothing
// after the entry and leaves the booking and the INI file as far as it had come.
TEST_P(FaultSweep, EveryEntryOfTheRoadDroppedAndRejected)
{
    const QByteArray pristineIni = readBytes(QStringLiteral(PTA_SOURCE_DIR "/config/Mirtal.ini"));
    const RunOutcome clean = runRoad(QByteArray());
    if (clean.entriesBeforeOK < 0)
        GTEST_SKIP() << "the road does not reach the updates";
    ASSERT_TRUE(clean.ended) << describe(clean).toStdString();
    EXPECT_TRUE(clean.endLine.startsWith(QLatin1String("end: in order, "))) << clean.endLine.toStdString();
    if (changedSetting) {
        ASSERT_NE(clean.ini, pristineIni) << "OK saved the changed OP text";
    }

    for (qsizetype k = 1; k <= clean.entries.size(); ++k) {
        const QStringList upToK = clean.entries.mid(0, k);
        // What the settings step left in the INI file by the time entry K was sent.
        const QByteArray iniAtK = k > clean.entriesBeforeOK ? clean.ini : pristineIni;

        SCOPED_TRACE(
            QStringLiteral("connection dropped at entry %1, %2").arg(k).arg(clean.entries.at(k - 1)).toStdString());
        const RunOutcome dropped = runRoad("drop-after " + QByteArray::number(k - 1));
        // Wherever the connection breaks, the run says so with the link's own message.
        EXPECT_EQ(dropped.messages.size(), clean.messagesBefore(k) + 1) << describe(dropped).toStdString();
        if (!dropped.messages.isEmpty()) {
            EXPECT_EQ(dropped.messages.last().text, kConnectionLost);
        }
        EXPECT_EQ(dropped.entries, upToK) << "nothing is sent after the entry";
        EXPECT_TRUE(dropped.endedInOrder);
        EXPECT_TRUE(dropped.failed) << "a lost link is a failure: status 1";
        EXPECT_EQ(dropped.endLine, kEndedByConnectionLost);
        EXPECT_EQ(dropped.ini, iniAtK);
        EXPECT_EQ(dropped.dump, dumpAfter(clean.entries.mid(0, k - 1)));
    }

    for (qsizetype k = 1; k <= clean.entries.size(); ++k) {
        SCOPED_TRACE(QStringLiteral("entry %1 rejected, %2").arg(k).arg(clean.entries.at(k - 1)).toStdString());
        const RunOutcome rejected = runRoad("reject-entry " + QByteArray::number(k));
        // Nothing is written but what the entries sent wrote; the rejected one wrote nothing.
        EXPECT_EQ(rejected.dump, dumpAfter(without(rejected.entries, k - 1)));
        switch (onRejection(clean.entries.at(k - 1), clean.entries.mid(0, k - 1))) {
        case OnRejection::MessageAndEnd:
            EXPECT_EQ(rejected.messages.size(), clean.messagesBefore(k) + 1) << describe(rejected).toStdString();
            EXPECT_EQ(rejected.entries, clean.entries.mid(0, k));
            EXPECT_TRUE(rejected.endedInOrder);
            EXPECT_TRUE(rejected.failed);
            EXPECT_EQ(rejected.endLine, QStringLiteral("end: in order, after a script error"));
            EXPECT_EQ(rejected.ini, k > clean.entriesBeforeOK ? clean.ini : pristineIni);
            break;
        case OnRejection::GoesOn:
            EXPECT_EQ(rejected.messages.size(), clean.messages.size()) << describe(rejected).toStdString();
            EXPECT_EQ(rejected.entries, clean.entries);
            EXPECT_EQ(rejected.endedInOrder, clean.endedInOrder);
            EXPECT_EQ(rejected.failed, clean.failed);
            EXPECT_EQ(rejected.endLine, clean.endLine);
            EXPECT_EQ(rejected.ini, clean.ini);
            break;
        case OnRejection::DialogWithoutOffice:
            EXPECT_EQ(rejected.messages.size(), clean.messagesBeforeOK) << describe(rejected).toStdString();
            EXPECT_FALSE(rejected.ended) << "the dialog waits for the agent";
            EXPECT_EQ(rejected.entriesBeforeOK, -1) << "the IATA number is still to be filled";
            EXPECT_EQ(rejected.entries, clean.entries.mid(0, clean.entriesBeforeOK));
            EXPECT_EQ(rejected.ini, pristineIni);
            break;
        case OnRejection::NoIRAndGoesOn: {
            ASSERT_EQ(rejected.messages.size(), clean.messages.size() + 1) << describe(rejected).toStdString();
            EXPECT_EQ(rejected.messages.at(clean.messagesBefore(k)).text, QStringLiteral("No IR"));
            // A refused retrieval brings none of the central side's changes: a document
            // still to come arrives one check later.
            QStringList oneCheckMore = clean.entries;
            oneCheckMore.insert(k - 1, QStringLiteral("IR"));
            EXPECT_TRUE(rejected.entries == clean.entries || rejected.entries == oneCheckMore)
                << rejected.entries.join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(rejected.endedInOrder, clean.endedInOrder);
            EXPECT_EQ(rejected.endLine, clean.endLine);
            break;
        }
        case OnRejection::QueueQuestion: {
            const qsizetype asked = clean.messagesBefore(k);
            ASSERT_GT(rejected.messages.size(), asked) << describe(rejected).toStdString();
            EXPECT_TRUE(rejected.messages.at(asked).text.startsWith(QLatin1String("PNR was not Queued correctly")));
            EXPECT_EQ(rejected.messages.at(asked).style & 0x0F, MessageStyle::OkCancel);
            EXPECT_EQ(rejected.entries, clean.entries) << "OK goes on";
            EXPECT_EQ(rejected.endedInOrder, clean.endedInOrder);
            EXPECT_EQ(rejected.endLine, clean.endLine);
            break;
        }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, FaultSweep, ::testing::ValuesIn(roads()), testName);
