#include "replay/ReplayFolder.h"

#include "host/IniAccess.h"
#include "host/SettingStore.h"
#include "link/RunLogReader.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The replay folder is written by the terminal on its own, without pta's INI or store
// code: what pta reads back from it must be what the logged run read.
class ReplayFolder : public ::testing::Test {
protected:
    // Declared first because ini and store take their paths from it during construction; each test
    // gets a directory of its own.
    QTemporaryDir directory;
    QString ini = directory.filePath(QStringLiteral("Mirtal.ini"));
    SettingStore store{directory.filePath(QStringLiteral("config/pta"))};
};

TEST_F(ReplayFolder, PtaReadsEverySettingAndStoredValueTheRunRead)
{
    RunLogRecord record;
    record.settings = {
        {QStringLiteral("Settings"), QStringLiteral("QueueNumber"), QStringLiteral("12")},
        {QStringLiteral("Settings"), QStringLiteral("Printer"), QString()},
        {QStringLiteral("SK"), QStringLiteral("Commission"), QStringLiteral("5 %")},
        {QStringLiteral("Settings"), QStringLiteral("Remark"), QStringLiteral("PAX = 2; PAID")},
        // Saved by the run and read again: the later value is the one in the file.
        {QStringLiteral("settings"), QStringLiteral("queuenumber"), QStringLiteral("14")},
    };
    record.storedValues = {
        {QStringLiteral("PTA/Startup"), QStringLiteral("OfficeID"), QStringLiteral("STOXX2100")},
        {QStringLiteral("PTA/Startup"), QStringLiteral("Date"), QStringLiteral("02.03.2026")},
        {QStringLiteral("Other/Window"), QStringLiteral("Left"), QStringLiteral("120")},
        {QStringLiteral("Other/Window"), QStringLiteral("Top"), QString()},
    };
    writeReplayFolder(record, directory.path());

    const IniAccess access;
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } settings[] = {{"Settings", "QueueNumber", "14"},
                    {"Settings", "Printer", ""},
                    {"SK", "Commission", "5 %"},
                    {"Settings", "Remark", "PAX = 2; PAID"}};
    // Five logged reads leave four rows: settings/queuenumber and Settings/QueueNumber count as
    // one key, so 14 replaces 12. QString compares null and empty as equal, so the null Printer
    // matches "".
    for (const auto& c : settings)
        EXPECT_EQ(access.ReadValue(ini, QString::fromLatin1(c.section), QString::fromLatin1(c.key)),
                  QString::fromLatin1(c.value))
            << c.section << "/" << c.key;

    for (const LoggedValue& stored : record.storedValues) {
        // "PTA/Startup" is split at its first slash into "PTA" and "Startup", which GetValue takes
        // as separate arguments.
        const qsizetype slash = stored.section.indexOf(QLatin1Char('/'));
        EXPECT_EQ(store.GetValue(stored.section.left(slash), stored.section.mid(slash + 1), stored.key), stored.value)
            << stored.section.toStdString() << "/" << stored.key.toStdString();
    }
}

TEST_F(ReplayFolder, ARunThatReadNoValueStillFindsTheIniFile)
{
    RunLogRecord record;
    record.settings = {{QStringLiteral("Settings"), QStringLiteral("Printer"), QString()}};
    writeReplayFolder(record, directory.path());

    ASSERT_TRUE(QFile::exists(ini));
    EXPECT_EQ(IniAccess().ReadValue(ini, QStringLiteral("Settings"), QStringLiteral("Printer")), QString());
}

// replay.env is read by the shell, also where the terminal runs under wine: a carriage
// return at a line's end would become part of the time zone and the locale.
TEST_F(ReplayFolder, TheShellsAssignmentsEndTheirLinesAsTheShellReadsThem)
{
    RunLogRecord record;
    record.started = QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone(3600));
    record.locale = QStringLiteral("de_DE");
    writeReplayFolder(record, directory.path());

    QFile environment(directory.filePath(QStringLiteral("replay.env")));
    ASSERT_TRUE(environment.open(QIODevice::ReadOnly));
    EXPECT_EQ(environment.readAll(), QByteArray("PTA_REPLAY_START='2026-03-02 10:00:00'\n"
                                                "PTA_REPLAY_TZ='UTC-01:00'\n"
                                                "PTA_REPLAY_LOCALE='de_DE'\n"));
}

TEST_F(ReplayFolder, AFolderThatCannotBeMadeFails)
{
    // A plain file occupies the path, which stops a directory from being made there even for root,
    // where taking away permissions would not.
    QFile blocker(directory.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(writeReplayFolder(RunLogRecord{}, blocker.fileName()), std::runtime_error);
}

} // namespace
