#include "BookingRun.h"
#include "FileBytes.h"

#include "dialog/FrmPTA.h"
#include "tst/FrmSelectTST.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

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

// What the run must do when the connection breaks at one entry of the road.
enum class OnDrop {
    // One message, nothing sent after the entry, the orderly end.
    MessageAndEnd,
    // The wait's first check cannot count the MCO segments: its own box, and the
    // program ends at once.
    NoMCOAndEndAtOnce,
};

struct Step {
    const char* entry; // how the entry begins
    OnRejection rejected;
    OnDrop dropped = OnDrop::MessageAndEnd;
};

// One road of a whole PTA: a shipped booking, the TSTs the agent chooses (rows of the
// selection dialog, where the road shows it), and every entry of the road in order.
struct Road {
    const char* name;
    const char* scenario;
    QList<int> chosenTSTs;
    QList<Step> steps;
};

// The start-up both roads share: the office, the wait's retrieval, the TST list for the
// TSM step, the TSMs, the OSI check, then the TST list.
const QList<Step> kStartUp{
    {"PV", OnRejection::DialogWithoutOffice},
    {"IR", OnRejection::NoIRAndGoesOn, OnDrop::NoMCOAndEndAtOnce},
    {"TQT", OnRejection::GoesOn},
    {"TQM", OnRejection::MessageAndEnd},
    {"OS SK PTA", OnRejection::GoesOn},
    {"TQT", OnRejection::GoesOn},
    {"TQT", OnRejection::MessageAndEnd},
};

// The updates after OK, their answers checked, but for the queueing's question and the
// return to the TST panel.
const QList<Step> kPrintToPanel{
    {"PRT/RT", OnRejection::MessageAndEnd},
    {"BTR/", OnRejection::MessageAndEnd},
    {"QE/CPHSK0001/80C2", OnRejection::QueueQuestion},
    {"TQTP", OnRejection::GoesOn},
};

const QList<Road>& roads()
{
    static const QList<Road> all{
        {"demo", "demo.scn", {},
         kStartUp
             + QList<Step>{{"7/OK/CPHSK0001", OnRejection::MessageAndEnd},
                           {"9/O/PT/CASH", OnRejection::MessageAndEnd},
                           {"FO117-1234567890/", OnRejection::MessageAndEnd},
                           {"TTU/T1/", OnRejection::MessageAndEnd}}
             + kPrintToPanel},
        {"two TSTs, adult and infant", "infant.scn", {0, 1},
         kStartUp
             + QList<Step>{{"TQT/T1", OnRejection::MessageAndEnd},
                           {"TQT/T2", OnRejection::MessageAndEnd},
                           {"5/OK/CPHSK0001", OnRejection::MessageAndEnd},
                           {"FOPAX ", OnRejection::MessageAndEnd},
                           {"OP", OnRejection::MessageAndEnd},
                           {"TTU/T1/", OnRejection::MessageAndEnd},
                           {"TTU/T2/", OnRejection::MessageAndEnd}}
             + kPrintToPanel},
    };
    return all;
}

// What a whole run left behind.
struct RunOutcome {
    QStringList entries;
    QList<PromptRequest> messages;
    QByteArray ini;
    QString dump;
    bool ended = false;
    bool endedInOrder = false;
    // How many entries were sent when the agent pressed OK; -1 when the dialog never
    // came up or OK could not be pressed.
    qsizetype entriesBeforeOK = -1;
};

QStringList without(QStringList entries, qsizetype index)
{
    entries.removeAt(index);
    return entries;
}

} // namespace

class FaultSweep : public BookingRun {
protected:
    static QByteArray scenarioOf(const Road& road)
    {
        return readBytes(QStringLiteral(PTA_SOURCE_DIR "/scenarios/") + QLatin1String(road.scenario));
    }

    // The whole PTA on the road with one host fault (a scenario line) added: the agent
    // chooses the road's TSTs, changes the OP text and presses OK where it can, and
    // answers every box with OK.
    RunOutcome runRoad(const Road& road, const QByteArray& hostFault)
    {
        again();
        if (!road.chosenTSTs.isEmpty()) {
            whenModal<FrmSelectTST>([rows = road.chosenTSTs](FrmSelectTST& dialog) {
                for (int row : rows)
                    dialog.lstTST->item(row)->setSelected(true);
                dialog.cmdOK->click();
            });
        }
        RunOutcome outcome;
        RunContext& run = start(scenarioOf(road) + "\n" + hostFault + "\n");
        if (!run.isEnded() && run.frmPTA && run.frmPTA->isVisible() && run.frmPTA->cmdOK->isEnabled()) {
            // A setting the agent changes, which OK saves into the INI file.
            run.frmPTA->txtOPText->setText(QStringLiteral("CHECK THE TICKET"));
            outcome.entriesBeforeOK = sent->size();
            run.frmPTA->cmdOK->click();
        }
        outcome.entries = entries();
        outcome.messages = prompt().shown();
        outcome.ini = readBytes(iniPath);
        outcome.dump = central->dump();
        outcome.ended = run.isEnded();
        outcome.endedInOrder = run.endedInOrder();
        return outcome;
    }

    // The terminal's dump after these entries of the road alone, on a fresh booking.
    static QString dumpAfter(const Road& road, const QStringList& entries)
    {
        SimulatedCentralSystem fresh(parseScenario(scenarioOf(road), QStringLiteral("replay.scn")));
        for (const QString& entry : entries)
            fresh.answer(entry);
        return fresh.dump();
    }
};

TEST_F(FaultSweep, EveryEntryOfTheRoadDroppedAndRejected)
{
    const QByteArray pristineIni = readBytes(QStringLiteral(PTA_SOURCE_DIR "/config/Mirtal.ini"));
    for (const Road& road : roads()) {
        const RunOutcome clean = runRoad(road, QByteArray());
        ASSERT_TRUE(clean.endedInOrder) << road.name;
        ASSERT_TRUE(clean.messages.isEmpty()) << road.name;
        ASSERT_NE(clean.ini, pristineIni) << road.name << ": OK saved the changed setting";
        ASSERT_EQ(clean.entries.size(), road.steps.size()) << road.name << ": " << clean.entries.join(" ; ").toStdString();
        for (qsizetype i = 0; i < road.steps.size(); ++i)
            ASSERT_TRUE(clean.entries.at(i).startsWith(QLatin1String(road.steps.at(i).entry)))
                << road.name << " entry " << i + 1 << ": " << clean.entries.at(i).toStdString();

        for (qsizetype k = 1; k <= clean.entries.size(); ++k) {
            const Step& step = road.steps.at(k - 1);
            const QStringList upToK = clean.entries.mid(0, k);
            // What the settings step left in the INI file by the time entry K was sent.
            const QByteArray iniAtK = k > clean.entriesBeforeOK ? clean.ini : pristineIni;

            SCOPED_TRACE(QStringLiteral("%1, connection dropped at entry %2, %3")
                             .arg(QLatin1String(road.name)).arg(k).arg(clean.entries.at(k - 1)).toStdString());
            const RunOutcome dropped = runRoad(road, "drop-after " + QByteArray::number(k - 1));
            EXPECT_EQ(dropped.messages.size(), 1);
            EXPECT_EQ(dropped.entries, upToK) << "nothing is sent after the entry";
            EXPECT_TRUE(dropped.ended);
            EXPECT_EQ(dropped.endedInOrder, step.dropped == OnDrop::MessageAndEnd);
            if (step.dropped == OnDrop::NoMCOAndEndAtOnce && !dropped.messages.isEmpty()) {
                EXPECT_EQ(dropped.messages.first().text, QStringLiteral("No MCO's in PNR, script is closing"));
            }
            EXPECT_EQ(dropped.ini, iniAtK);
            EXPECT_EQ(dropped.dump, dumpAfter(road, clean.entries.mid(0, k - 1)));
        }

        for (qsizetype k = 1; k <= clean.entries.size(); ++k) {
            const Step& step = road.steps.at(k - 1);
            SCOPED_TRACE(QStringLiteral("%1, entry %2 rejected, %3")
                             .arg(QLatin1String(road.name)).arg(k).arg(clean.entries.at(k - 1)).toStdString());
            const RunOutcome rejected = runRoad(road, "reject-entry " + QByteArray::number(k));
            // Nothing is written but what the entries sent wrote; the rejected one wrote nothing.
            EXPECT_EQ(rejected.dump, dumpAfter(road, without(rejected.entries, k - 1)));
            switch (step.rejected) {
            case OnRejection::MessageAndEnd:
                EXPECT_EQ(rejected.messages.size(), 1);
                EXPECT_EQ(rejected.entries, clean.entries.mid(0, k));
                EXPECT_TRUE(rejected.endedInOrder);
                EXPECT_EQ(rejected.ini, k > clean.entriesBeforeOK ? clean.ini : pristineIni);
                break;
            case OnRejection::GoesOn:
                EXPECT_TRUE(rejected.messages.isEmpty());
                EXPECT_EQ(rejected.entries, clean.entries);
                EXPECT_TRUE(rejected.endedInOrder);
                EXPECT_EQ(rejected.ini, clean.ini);
                break;
            case OnRejection::DialogWithoutOffice:
                EXPECT_TRUE(rejected.messages.isEmpty());
                EXPECT_FALSE(rejected.ended) << "the dialog waits for the agent";
                EXPECT_EQ(rejected.entriesBeforeOK, -1) << "the IATA number is still to be filled";
                EXPECT_EQ(rejected.entries, clean.entries.mid(0, clean.entriesBeforeOK));
                EXPECT_EQ(rejected.ini, pristineIni);
                break;
            case OnRejection::NoIRAndGoesOn:
                ASSERT_EQ(rejected.messages.size(), 1);
                EXPECT_EQ(rejected.messages.first().text, QStringLiteral("No IR"));
                EXPECT_EQ(rejected.entries, clean.entries);
                EXPECT_TRUE(rejected.endedInOrder);
                break;
            case OnRejection::QueueQuestion:
                ASSERT_EQ(rejected.messages.size(), 1);
                EXPECT_TRUE(rejected.messages.first().text.startsWith(QLatin1String("PNR was not Queued correctly")));
                EXPECT_EQ(rejected.messages.first().style & 0x0F, MessageStyle::OkCancel);
                EXPECT_EQ(rejected.entries, clean.entries) << "OK goes on";
                EXPECT_TRUE(rejected.endedInOrder);
                break;
            }
        }
    }
}
