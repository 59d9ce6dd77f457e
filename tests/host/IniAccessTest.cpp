#include "FileBytes.h"
#include "QtPrinters.h"

#include "host/IniAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A hand-kept file: a comment before the first section, blanks around "=", CRLF, a
// comment that belongs to the next section, a duplicate section and no final line end.
const QByteArray kHandKept = "; PTA settings\r\n"
                             "[Settings]\r\n"
                             "IATANumber = 80246878\r\n"
                             "PrintPNR=Yes\r\n"
                             "\r\n"
                             "; Stockholm office\r\n"
                             "[STOXX2100]\r\n"
                             "CityCode=STO   \r\n"
                             "[Settings]\r\n"
                             "PrintPNR=No";

class IniFile : public ::testing::Test {
protected:
    void SetUp() override { write(kHandKept); }

    void write(const QByteArray& bytes) { writeBytes(path, bytes); }

    QTemporaryDir directory;
    // Built from the folder above, so it must be declared after it: members are initialised in the
    // order of their declaration.
    const QString path = directory.filePath(QStringLiteral("Mirtal.ini"));
    // A short wait, so that the tests in which another writer holds the lock fail quickly instead
    // of holding up the suite.
    IniAccess ini{std::chrono::milliseconds(200)};
};

} // namespace

TEST_F(IniFile, ReadsTheFirstSectionAndKeyOfANameInAnyCase)
{
    EXPECT_EQ(ini.ReadValue(path, QStringLiteral("settings"), QStringLiteral("iatanumber")),
              QStringLiteral("80246878"));
    // The second [Settings] section says No; the first one counts.
    EXPECT_EQ(ini.ReadValue(path, QStringLiteral("Settings"), QStringLiteral("PrintPNR")), QStringLiteral("Yes"));
    // The blanks that follow STO in the file are not part of the value.
    EXPECT_EQ(ini.ReadValue(path, QStringLiteral("STOXX2100"), QStringLiteral("CityCode")), QStringLiteral("STO"));
    // A missing key, like the missing section below, reads as an empty string and not as an error.
    // Keys are not looked up in other sections: PrintPNR exists in [Settings] alone.
    EXPECT_EQ(ini.ReadValue(path, QStringLiteral("STOXX2100"), QStringLiteral("PrintPNR")), QString());
    EXPECT_EQ(ini.ReadValue(path, QStringLiteral("CPHXX0001"), QStringLiteral("CityCode")), QString());
}

TEST_F(IniFile, ChangingAValueRewritesOnlyItsLine)
{
    ini.WriteValue(path, QStringLiteral("SETTINGS"), QStringLiteral("iatanumber"), QStringLiteral("11111111"));
    ini.WriteValue(path, QStringLiteral("stoxx2100"), QStringLiteral("CITYCODE"), QStringLiteral("GOT"));
    QByteArray expected = kHandKept;
    expected.replace("IATANumber = 80246878", "IATANumber = 11111111");
    // The blanks behind the old value go with it, whereas those around "=" in the line above stay.
    // Section and key keep the spelling of the file, not that of the caller.
    expected.replace("CityCode=STO   ", "CityCode=GOT");
    EXPECT_EQ(readBytes(path), expected);
}

TEST_F(IniFile, ANewKeyEndsItsSectionAndANewSectionEndsTheFile)
{
    ini.WriteValue(path, QStringLiteral("Settings"), QStringLiteral("B.O.R."), QStringLiteral("No"));
    ini.WriteValue(path, QStringLiteral("CPHXX0001"), QStringLiteral("PrintPNR"), QStringLiteral("YES"));
    QByteArray expected = kHandKept;
    // The new key goes right after the last key of the first [Settings], ahead of the blank line
    // and the comment that belong to the next section.
    expected.replace("PrintPNR=Yes\r\n", "PrintPNR=Yes\r\nB.O.R.=No\r\n");
    // The file has no final line end, so the first CRLF closes "PrintPNR=No" and the second makes
    // the blank line before the new section. The added lines use CRLF because the file does.
    expected += "\r\n\r\n[CPHXX0001]\r\nPrintPNR=YES\r\n";
    EXPECT_EQ(readBytes(path), expected);
}

TEST_F(IniFile, WritingTheValueItHoldsLeavesTheFileAlone)
{
    ini.WriteValue(path, QStringLiteral("Settings"), QStringLiteral("PrintPNR"), QStringLiteral("Yes"));
    EXPECT_EQ(readBytes(path), kHandKept);
}

TEST_F(IniFile, AValueThatWouldBreakTheLinesIsRefused)
{
    // Written as it is, this value would start a new section and set a key in it.
    EXPECT_THROW(ini.WriteValue(path, QStringLiteral("Settings"), QStringLiteral("OPText"),
                                QStringLiteral("CHECK\r\n[Settings]\r\nIATANumber=0")),
                 std::invalid_argument);
    // The bracket would close the section header too early, so names are checked as well as
    // values.
    EXPECT_THROW(ini.WriteValue(path, QStringLiteral("STO]X"), QStringLiteral("OPText"), QString()),
                 std::invalid_argument);
    EXPECT_EQ(readBytes(path), kHandKept);
}

TEST_F(IniFile, AFileThatCannotBeUsedFailsAndStaysAsItWas)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<void()> undo;
    };
    // A writer locks the file under its own name plus ".lock", so holding that lock here looks
    // like a second program in the middle of a write.
    QLockFile otherWriter(path + QStringLiteral(".lock"));
    // The cases share one file, so each has an undo that makes it usable for the next. The text
    // with null bytes needs its length given, because a plain literal would be cut at the first
    // null: 12 bytes for the header line, 12 for the key, 2 nulls and the literal's own closing
    // null make 27.
    const QList<Case> cases{
        {"read-only", [&] { QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup); },
         [&] { QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner); }},
        {"locked by another writer", [&] { ASSERT_TRUE(otherWriter.tryLock(0)); }, [&] { otherWriter.unlock(); }},
        {"not text", [&] { write(QByteArray("[Settings]\r\nPrintPNR=Yes\0\0", 27)); }, [&] { write(kHandKept); }},
    };
    for (const Case& c : cases) {
        c.arrange();
        // Read after arrange(), which may itself have changed the bytes.
        const QByteArray before = readBytes(path);
        EXPECT_THROW(ini.WriteValue(path, QStringLiteral("Settings"), QStringLiteral("PrintPNR"), QStringLiteral("No")),
                     IniFileError)
            << c.what;
        EXPECT_EQ(readBytes(path), before) << c.what;
        c.undo();
    }
    // A path that cannot be read as a file, here a folder, is an error and not a missing value.
    EXPECT_THROW(ini.ReadValue(directory.path(), QStringLiteral("Settings"), QStringLiteral("PrintPNR")), IniFileError);
    EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files), QStringList{QStringLiteral("Mirtal.ini")})
        << "no temporary or lock file left behind";
}

// A file cut in the middle of a line, or not an INI file at all, is no file of empty
// values: reading and writing fail and say which line is wrong and how. The line itself
// is never quoted: the message reaches the run log an agent sends to the help desk, and
// the file may be another's (a password file, when the office file was swapped for it).
TEST_F(IniFile, AFileCutInHalfOrFullOfGarbageSaysWhichLineIsWrongWithoutItsText)
{
    const struct {
        const char* what;
        QByteArray bytes;
        const char* wrong;
        const char* secret;
    } cases[] = {
        {"cut in a key", "[Settings]\r\nIATANumber=80246878\r\nPrintP",
         "line 3 is no section, key or comment: it has no \"=\"", "PrintP"},
        {"cut in a header", "; PTA settings\n[Sett",
         "line 2 is no section, key or comment: its section name is not closed by \"]\"", "Sett"},
        {"garbage", "\x89PNG\r\n\x1a\n", "line 1 is no section, key or comment: it has no \"=\"", "PNG"},
        {"a value without its key", "[Settings]\n=Yes\n",
         "line 2 is no section, key or comment: it has no key name before \"=\"", "Yes"},
        {"a password file", "root:$y$j9T$Qx1uOR0bPpW6VQ:19867:0:99999:7:::\ndaemon:*:19867:0:99999:7:::\n",
         "line 1 is no section, key or comment: it has no \"=\"", "root"},
    };
    for (const auto& c : cases) {
        write(c.bytes);
        for (const bool save : {false, true}) {
            try {
                if (save)
                    ini.WriteValue(path, QStringLiteral("Settings"), QStringLiteral("PrintPNR"), QStringLiteral("No"));
                else
                    ini.ReadValue(path, QStringLiteral("Settings"), QStringLiteral("PrintPNR"));
                ADD_FAILURE() << c.what << ": used as if the key were missing";
            } catch (const IniFileError& failure) {
                EXPECT_EQ(failure.what(), (path + QStringLiteral(": ") + QLatin1String(c.wrong)).toStdString())
                    << c.what;
                EXPECT_FALSE(QString::fromUtf8(failure.what()).mid(path.size()).contains(QLatin1String(c.secret)))
                    << c.what;
            }
        }
        EXPECT_EQ(readBytes(path), c.bytes) << c.what;
    }
}

TEST_F(IniFile, AnEightBitFileKeepsItsBytesAndAWriteKeepsThePermissions)
{
    // The single byte E4 is "ä" in Latin-1 but is not valid UTF-8 before an "n", so the file has
    // to be taken as 8-bit text.
    const QByteArray latin1 = "[Settings]\nOPText=V\xe4nligen kontrollera\nPrintPNR=Yes\n";
    write(latin1);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                                                | QFile::ReadOther));
    EXPECT_EQ(ini.ReadValue(path, QStringLiteral("Settings"), QStringLiteral("OPText")),
              QStringLiteral("V\u00e4nligen kontrollera"));
    ini.WriteValue(path, QStringLiteral("Settings"), QStringLiteral("PrintPNR"), QStringLiteral("No"));
    // The E4 byte comes back unchanged. Had the write turned the text into UTF-8, it would have
    // become C3 A4.
    EXPECT_EQ(readBytes(path), "[Settings]\nOPText=V\xe4nligen kontrollera\nPrintPNR=No\n");
    // Owner, group and others; the "user" bits say what this process may do.
    EXPECT_EQ(QFile::permissions(path) & QFile::Permissions(0x7077),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther);

    // A file marked as UTF-8 that an 8-bit editor saved later keeps its mark.
    write("\xEF\xBB\xBF" + latin1);
    ini.WriteValue(path, QStringLiteral("Settings"), QStringLiteral("PrintPNR"), QStringLiteral("No"));
    // The mark alone does not decide the encoding: the body is still kept as 8-bit bytes, and the
    // mark stays in front.
    EXPECT_EQ(readBytes(path), QByteArray("\xEF\xBB\xBF[Settings]\nOPText=V\xe4nligen kontrollera\nPrintPNR=No\n"));
}

TEST_F(IniFile, AWriteThroughALinkLocksAndReplacesTheFileItself)
{
    // As a package lays it out: the program folder links to the INI among the system's
    // configuration, where the office's agents may write.
    ASSERT_TRUE(QDir(directory.path()).mkpath(QStringLiteral("program")));
    const QString link = directory.filePath(QStringLiteral("program/Mirtal.ini"));
    ASSERT_TRUE(QFile::link(QStringLiteral("../Mirtal.ini"), link));

    QLockFile otherWriter(path + QStringLiteral(".lock"));
    ASSERT_TRUE(otherWriter.tryLock(0));
    EXPECT_THROW(ini.WriteValue(link, QStringLiteral("Settings"), QStringLiteral("PrintPNR"), QStringLiteral("No")),
                 IniFileError);
    otherWriter.unlock();

    ini.WriteValue(link, QStringLiteral("Settings"), QStringLiteral("IATANumber"), QStringLiteral("11111111"));
    QByteArray expected = kHandKept;
    expected.replace("IATANumber = 80246878", "IATANumber = 11111111");
    EXPECT_EQ(readBytes(path), expected);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QFileInfo(path).isSymLink()) << "the office file itself was replaced, not the link";
    EXPECT_EQ(QDir(directory.filePath(QStringLiteral("program"))).entryList(QDir::Files | QDir::System),
              QStringList{QStringLiteral("Mirtal.ini")});
}

#ifdef Q_OS_LINUX
// The office file is what the program folder's one link names, or the folder's own file.
// Whatever else stands there (a link to a link, as a member of the office's group can put
// one where the office file belongs) is refused for reading and writing alike: nothing is
// read from the file it leads to and nothing is written anywhere.
TEST_F(IniFile, OnlyTheFolderFileOrTheOfficeFileItsOneLinkNamesIsUsed)
{
    ASSERT_TRUE(QDir(directory.path()).mkpath(QStringLiteral("program")));
    ASSERT_TRUE(QDir(directory.path()).mkpath(QStringLiteral("office")));
    const QString program = directory.filePath(QStringLiteral("program/Mirtal.ini"));
    const QString office = directory.filePath(QStringLiteral("office/Mirtal.ini"));
    // A colleague's own file, which the colleague's save could write with the colleague's rights.
    const QString privateFile = directory.filePath(QStringLiteral("private.ini"));
    const QByteArray secret = "[Settings]\nPrintPNR=Yes\n";
    writeBytes(privateFile, secret);
    ASSERT_TRUE(QFile::setPermissions(privateFile, QFile::ReadOwner | QFile::WriteOwner));
    const auto linkProgramToOffice = [&] { return QFile::link(office, program); };
    const struct {
        const char* what;
        std::function<bool()> arrange;
        QString failure;
    } cases[] = {
        {"the office file is a link", [&] { return linkProgramToOffice() && QFile::link(privateFile, office); },
         program + QStringLiteral(": links to ") + office + QStringLiteral(", which is a symbolic link itself")},
        {"the office file is a folder", [&] { return linkProgramToOffice() && QDir().mkdir(office); },
         program + QStringLiteral(": links to ") + office + QStringLiteral(", which is not a regular file")},
        {"the office file is a pipe",
         [&] { return linkProgramToOffice() && ::mkfifo(QFile::encodeName(office).constData(), 0664) == 0; },
         program + QStringLiteral(": links to ") + office + QStringLiteral(", which is not a regular file")},
        {"the office file is missing", linkProgramToOffice,
         program + QStringLiteral(": links to ") + office + QStringLiteral(", which does not exist")},
        {"the folder's file is a pipe", [&] { return ::mkfifo(QFile::encodeName(program).constData(), 0664) == 0; },
         program + QStringLiteral(": is not a regular file")},
    };
    for (const auto& c : cases) {
        QFile::remove(program);
        QFile::remove(office);
        QDir().rmdir(office);
        ASSERT_TRUE(c.arrange()) << c.what;
        for (const bool save : {false, true}) {
            try {
                if (save)
                    ini.WriteValue(program, QStringLiteral("Settings"), QStringLiteral("PrintPNR"),
                                   QStringLiteral("No"));
                else
                    ini.ReadValue(program, QStringLiteral("Settings"), QStringLiteral("PrintPNR"));
                ADD_FAILURE() << c.what << (save ? ": saved" : ": read");
            } catch (const IniFileError& failure) {
                EXPECT_EQ(failure.what(), c.failure.toStdString()) << c.what;
            }
        }
        EXPECT_EQ(readBytes(privateFile), secret) << c.what;
        EXPECT_EQ(QFile::permissions(privateFile) & QFile::Permissions(0x7077), QFile::ReadOwner | QFile::WriteOwner);
        const QStringList left = QDir(directory.filePath(QStringLiteral("office")))
                                     .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_TRUE(left.isEmpty() || left == QStringList{QStringLiteral("Mirtal.ini")})
            << c.what << ": no lock or temporary file";
    }
}

// The office file's name is checked when the save starts and again when it reads the
// file under the lock: a link put in its place while the save waited for another
// writer is refused, and the file it leads to is neither read nor written.
TEST_F(IniFile, ALinkPutInTheOfficeFilesPlaceDuringTheSaveIsRefused)
{
    ASSERT_TRUE(QDir(directory.path()).mkpath(QStringLiteral("program")));
    const QString program = directory.filePath(QStringLiteral("program/Mirtal.ini"));
    ASSERT_TRUE(QFile::link(path, program));
    const QString privateFile = directory.filePath(QStringLiteral("private.ini"));
    const QByteArray secret = "[Settings]\nPrintPNR=Yes\n";
    writeBytes(privateFile, secret);
    QLockFile otherWriter(path + QStringLiteral(".lock"));
    ASSERT_TRUE(otherWriter.tryLock(0));
    QProcess writer;
    writer.start(QStringLiteral(INI_WRITER),
                 {program, QStringLiteral("STOXX2100"), QStringLiteral("Key"), QStringLiteral("1")});
    ASSERT_TRUE(writer.waitForStarted());
    // Long enough for the writer to check the name and wait for the lock; a writer that
    // comes later meets the link when it checks the name, and is refused as well.
    QThread::msleep(500);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::link(privateFile, path));
    otherWriter.unlock();
    ASSERT_TRUE(writer.waitForFinished(30000));
    EXPECT_EQ(writer.exitCode(), 1);
    const QString failure = QString::fromUtf8(writer.readAllStandardError());
    EXPECT_TRUE(failure.contains(path + QStringLiteral(", which is a symbolic link itself"))
                || failure.contains(path + QStringLiteral(": has become a symbolic link")))
        << failure.toStdString();
    EXPECT_EQ(readBytes(privateFile), secret);
    EXPECT_TRUE(QFileInfo(path).isSymLink());
}

TEST_F(IniFile, AReplacedFileKeepsItsGroupAndModeWhateverTheWritersUmask)
{
    // A group of the office that is not the writer's own: root may give a file any group,
    // anyone else one of the groups they belong to.
    gid_t office = getegid() == 65534 ? 65533 : 65534;
    if (geteuid() != 0) {
        gid_t groups[64];
        const int count = getgroups(64, groups);
        const auto other = std::find_if(groups, groups + std::max(count, 0), [](gid_t g) { return g != getegid(); });
        if (other == groups + std::max(count, 0))
            GTEST_SKIP() << "this user belongs to no second group";
        office = *other;
    }
    const QByteArray file = QFile::encodeName(path);
    ASSERT_EQ(::chown(file.constData(), static_cast<uid_t>(-1), office), 0);
    ASSERT_EQ(::chmod(file.constData(), 0664), 0);

    const mode_t agentsMask = ::umask(077);
    ini.WriteValue(path, QStringLiteral("STOXX2100"), QStringLiteral("PrintPNR"), QStringLiteral("No"));
    ::umask(agentsMask);

    struct stat replaced {};
    ASSERT_EQ(::stat(file.constData(), &replaced), 0);
    EXPECT_EQ(replaced.st_gid, office);
    EXPECT_EQ(replaced.st_mode & 07777, 0664u);
    EXPECT_EQ(ini.ReadValue(path, QStringLiteral("STOXX2100"), QStringLiteral("PrintPNR")), QStringLiteral("No"));
}
#endif

// Windows refuses to rename over a file that is held open (an agent's pta reading the
// settings) for as long as it is; Linux renames over it at once.
TEST_F(IniFile, ASaveWaitsOutAReaderThatHoldsTheFileOpenForAMoment)
{
    QFile held(path);
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    std::thread reader([&held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        held.close();
    });

    EXPECT_NO_THROW(
        ini.WriteValue(path, QStringLiteral("STOXX2100"), QStringLiteral("CityCode"), QStringLiteral("GOT")));
    reader.join();
    EXPECT_EQ(ini.ReadValue(path, QStringLiteral("STOXX2100"), QStringLiteral("CityCode")), QStringLiteral("GOT"));
}

TEST_F(IniFile, TwoWritersAtOnceBothKeepWhatTheyWrote)
{
    constexpr int kKeys = 40;
    QProcess first;
    QProcess second;
    // Real processes, not two objects in one, so the lock between programs is what is tested. Both
    // add keys to the same section, and each write reads the file and replaces it; without the
    // lock one would put back a text that lacks the other's latest key.
    first.start(QStringLiteral(INI_WRITER),
                {path, QStringLiteral("STOXX2100"), QStringLiteral("First"), QString::number(kKeys)});
    second.start(QStringLiteral(INI_WRITER),
                 {path, QStringLiteral("STOXX2100"), QStringLiteral("Second"), QString::number(kKeys)});
    ASSERT_TRUE(first.waitForFinished(60000));
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().constData();
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().constData();

    for (int i = 0; i < kKeys; ++i) {
        EXPECT_EQ(ini.ReadValue(path, QStringLiteral("STOXX2100"), QStringLiteral("First%1").arg(i)),
                  QString::number(i));
        EXPECT_EQ(ini.ReadValue(path, QStringLiteral("STOXX2100"), QStringLiteral("Second%1").arg(i)),
                  QString::number(i));
    }
    // New keys go behind CityCode, so everything ahead of it must be unchanged to the byte after
    // 80 writes.
    EXPECT_TRUE(readBytes(path).startsWith(kHandKept.left(kHandKept.indexOf("CityCode"))));
}
