/*
 * Exercises CheckStartupStamp against a simulated central system and looks at what each run leaves
 * behind: the entries it sent, the office it ended up with and the values in PTAStartup.conf. A
 * test calls checkOn once or several times; each call makes a new run, while the store folder
 * carries over, so a later call meets what an earlier one stored. Between calls a test may
 * overwrite a stored value or point terminal at the refusing system.
 */
#include "QtPrinters.h"
#include "TestRun.h"

#include "InProcessLink.h"
#include "central/Scenario.h"
#include "central/SimulatedCentralSystem.h"
#include "context/ErrorDefinitions.h"
#include "context/VismoConnectDef.h"
#include "flow/MainModule.h"
#include "host/ScriptError.h"
#include "host/ScriptUI.h"
#include "host/ScriptUtil.h"
#include "settings/StartupStamp.h"

#include <QLocale>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

// Runs the day's office check as start-up does, on the given day, against a terminal
// signed into STOXX2100; the per-user store is the same for every run of one test.
class StartupStamp : public ::testing::Test {
protected:
    // The entries this run sent to the host.
    QStringList checkOn(const QDate& day)
    {
        harness.today = [day] { return day; };
        RunContext& run = harness.make();
        CreateScriptUI(run);
        InProcessLink* link = nullptr;
        // Has to be set before ConnectSession. The link is handed over to the caller and only a
        // plain pointer is kept here for reading its log; the lambda writes to a local, so it must
        // not be called after checkOn has returned.
        harness.attach = [&] {
            auto made = std::make_unique<InProcessLink>(*terminal);
            link = made.get();
            return made;
        };
        ConnectSession(run);
        CheckStartupStamp(run);
        // Copied out of the run so that the test can compare it afterwards. A check that throws
        // does not get this far and leaves the value of the call before.
        officeId = run.strTerminalOfficeID;
        QStringList entries;
        for (const InProcessLink::SentEntry& sent : link->sent())
            entries.append(sent.text);
        return entries;
    }

    // The QSettings object goes out of scope at the end of the method, which writes the value out
    // before the next run reads the store.
    void storeValue(const QString& key, const QString& value)
    {
        QSettings stored(harness.settingStore.filePath(QStringLiteral("PTAStartup.conf")), QSettings::IniFormat);
        stored.setValue(QStringLiteral("Values/") + key, value);
    }

    QString storedDate() const
    {
        return QSettings(harness.settingStore.filePath(QStringLiteral("PTAStartup.conf")), QSettings::IniFormat)
            .value(QStringLiteral("Values/Date"))
            .toString();
    }

    QString storedOffice() const
    {
        return QSettings(harness.settingStore.filePath(QStringLiteral("PTAStartup.conf")), QSettings::IniFormat)
            .value(QStringLiteral("Values/OfficeID"))
            .toString();
    }

    TestRun harness;
    SimulatedCentralSystem central{parseScenario("office STOXX2100\n", QStringLiteral("stamp.scn"))};
    // Signed into the same office as central, so a difference in outcome comes from the rejected
    // entry alone.
    SimulatedCentralSystem refusing{
        parseScenario("office STOXX2100\nreject-entry 1\n", QStringLiteral("refusing.scn"))};
    // The terminal the next check talks to.
    SimulatedCentralSystem* terminal = &central;
    QString officeId;
    const QDate monday{2026, 3, 16};
};

const QStringList kPV{QStringLiteral("PV")};

} // namespace

TEST_F(StartupStamp, TheFirstRunAsksTheHostAndStoresTheOfficeAndTheDay)
{
    EXPECT_EQ(checkOn(monday), kPV);
    EXPECT_EQ(officeId, QStringLiteral("STOXX2100"));
    EXPECT_EQ(storedOffice(), QStringLiteral("STOXX2100"));
    // Parsed back with the program's own short format instead of compared as text, so the test
    // does not depend on how the locale writes a date.
    EXPECT_EQ(QLocale().toDate(storedDate(), ScriptUtil::ShortDateFormat()), monday);
}

TEST_F(StartupStamp, LaterRunsTheSameDayTakeTheStoredOffice)
{
    checkOn(monday);
    // An office the central system would not answer with: CPHXX0001 in officeId can only come from
    // the store, STOXX2100 only from the host.
    storeValue(QStringLiteral("OfficeID"), QStringLiteral("CPHXX0001"));
    EXPECT_EQ(checkOn(monday), QStringList());
    EXPECT_EQ(officeId, QStringLiteral("CPHXX0001"));
}

TEST_F(StartupStamp, TheFirstRunOfTheNextDayAsksAgain)
{
    checkOn(monday);
    storeValue(QStringLiteral("OfficeID"), QStringLiteral("CPHXX0001"));
    EXPECT_EQ(checkOn(monday.addDays(1)), kPV);
    EXPECT_EQ(officeId, QStringLiteral("STOXX2100"));
    EXPECT_EQ(QLocale().toDate(storedDate(), ScriptUtil::ShortDateFormat()), monday.addDays(1));
}

TEST_F(StartupStamp, AStoredDayThatCannotBeReadCountsAsAnotherDay)
{
    // The office beside it is readable, so the unreadable date alone must be what makes the run
    // ask.
    storeValue(QStringLiteral("Date"), QStringLiteral("31.02.garbage"));
    storeValue(QStringLiteral("OfficeID"), QStringLiteral("CPHXX0001"));
    EXPECT_EQ(checkOn(monday), kPV);
    EXPECT_EQ(officeId, QStringLiteral("STOXX2100"));
    EXPECT_EQ(storedOffice(), QStringLiteral("STOXX2100"));
    EXPECT_EQ(QLocale().toDate(storedDate(), ScriptUtil::ShortDateFormat()), monday);
    EXPECT_EQ(checkOn(monday), QStringList()) << "and the next run that day is quiet again";
}

TEST_F(StartupStamp, ARefusedOfficeCheckStoresNothingAndTheNextRunAsksAgain)
{
    checkOn(monday);
    terminal = &refusing;
    // The store still says 16 March and the run is on the 17th, so it asks and is refused. Had the
    // refusal stored the 17th, the third run below would send nothing.
    EXPECT_EQ(checkOn(monday.addDays(1)), kPV);
    EXPECT_EQ(officeId, QString()) << "this run reads the shared sections only";
    EXPECT_EQ(storedOffice(), QStringLiteral("STOXX2100"));
    EXPECT_EQ(QLocale().toDate(storedDate(), ScriptUtil::ShortDateFormat()), monday);

    terminal = &central;
    EXPECT_EQ(checkOn(monday.addDays(1)), kPV) << "the refusal is not remembered for the day";
    EXPECT_EQ(officeId, QStringLiteral("STOXX2100"));
    EXPECT_EQ(QLocale().toDate(storedDate(), ScriptUtil::ShortDateFormat()), monday.addDays(1));
}

// The office check is carried out and its answer cannot be kept: the message stays the
// office check's, and the file and the system's reason stand behind the box's details.
TEST_F(StartupStamp, AStoreThatCannotBeWrittenIsNamedWithTheReasonBesideTheOfficeChecksError)
{
    // A plain file takes the place of a folder in the store's path, so creating anything below it
    // fails with "Not a directory", also for root, whom file permissions would not stop.
    QFile blocker(harness.settingStore.filePath(QStringLiteral("config")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    harness.settingStoreLocation = harness.settingStore.filePath(QStringLiteral("config/pta"));
    EXPECT_THROW(checkOn(monday), ScriptError);
    RunContext& run = *harness.run;
    EXPECT_EQ(run.scriptUI->ErrorNumber(), Err::SendPV.number());
    EXPECT_EQ(run.scriptUI->ErrorText(), QStringLiteral("Error when sending the PV transaction."));
    // checkOn lets the error through without showing it, so the test opens the box itself to get
    // at the details.
    run.scriptUI->ShowError(run.scriptUI->ErrorNumber(), kScriptTitle, run.scriptUI->ErrorText());
    ASSERT_EQ(harness.prompt.shown().size(), 1);
    EXPECT_EQ(harness.prompt.shown().first().details,
              harness.settingStoreLocation + QStringLiteral("/PTAStartup.conf: cannot be written: Not a directory"));
}
