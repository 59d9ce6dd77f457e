/*
 * Checks GetSettings, UpdateSettings and GetIniFile against real INI files in a temporary
 * directory. A typical test writes a file through load, which reads it and copies the proposals
 * into choices; the test then changes some choices, saves them and compares the file byte for
 * byte. The run keeps its own copy of the settings, so several tests check both the file and
 * run->settings after a save. Failures are expected as a ScriptError plus a fixed error text, with
 * the path and the cause in the details of the prompt. The fixture sets the office ID to
 * STOXX2100, which names the section that overrides [Settings].
 */
#include "FileBytes.h"
#include "QtPrinters.h"
// A full disk is a small file system mounted for the test, on Linux.
#ifdef __linux__
#include "SmallDisk.h"
#endif
#include "TestRun.h"

#include "context/ErrorDefinitions.h"
#include "context/VismoConnectDef.h"
#include "host/IniAccess.h"
#include "host/ScriptError.h"
#include "host/ScriptUI.h"
#include "records/PTAChoices.h"
#include "records/PTAProposals.h"
#include "records/Settings.h"
#include "settings/FileHandeling.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The values are uneven on purpose: spaces around one "=", a lower-case "yes", lower-case "ap,tk".
// Tests append sections straight to this text, so it has to end with the line break and the blank
// line. The position of PrintPNR on the fifth line matters too, because the test with the cut file
// expects that line number in the message.
const QByteArray kShared = "; shared by every office\r\n"
                           "[Settings]\r\n"
                           "IATANumber=80246878\r\n"
                           "CityCode = STO\r\n"
                           "PrintPNR=Yes\r\n"
                           "OPElement=Yes\r\n"
                           "OPText=CHECK TICKET\r\n"
                           "PanelMode=Yes\r\n"
                           "B.O.R.=Yes\r\n"
                           "IncludeRMinBOR=yes\r\n"
                           "PassengerSegmentAsso=Yes\r\n"
                           "NoTKUpdate=No\r\n"
                           "MandatoryElements=ap,tk\r\n"
                           "COUNTRY=SE\r\n"
                           "\r\n";

} // namespace

// The settings of an INI file in a fresh program directory, read for the dialog's
// proposals and saved from the agent's choices.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The harness hands out a reference to the run, so run only points at it and must not be
        // deleted here.
        run = &harness.make(directory.path());
        CreateScriptUI(*run);
        run->createRecords();
        iniPath = directory.filePath(QStringLiteral("Mirtal.ini"));
        // The path is set directly, so the tests need no call of GetIniFile before they read or
        // save.
        run->strIniPath = iniPath;
        run->strTerminalOfficeID = QStringLiteral("STOXX2100");
    }

    // Reads the file; the agent's choices are then what it proposed, unchanged.
    void load(const QByteArray& ini)
    {
        // The order matters: the file must be there before GetSettings reads it, and the proposals
        // exist only after that. Building choices anew also drops what an earlier load in the same
        // test left, such as a blnOPChangeable set to false. A file that GetSettings rejects makes
        // this throw, so tests of bad files write the bytes themselves.
        writeBytes(iniPath, ini);
        GetSettings(*run);
        choices = PTAChoices{};
        choices.settings = run->ptaProposals.settings.value();
    }

    // Declared before the harness and therefore destroyed after it, so the directory outlasts the
    // run that was given its path.
    QTemporaryDir directory;
    TestRun harness;
    RunContext* run = nullptr;
    QString iniPath;
    PTAChoices choices;
};

TEST_F(SettingsFile, TheOfficesOwnSectionComesFirstAndAnEmptyValueFallsBack)
{
    // IATANumber is missing from the office's section and must come from [Settings] as 80246878;
    // the 11111111 under [OTHER] belongs to a different office and must not be picked up. The
    // mandatory elements, "ap,tk" in the file, arrive in upper case.
    load(kShared + "[STOXX2100]\r\nCityCode=GOT\r\n[OTHER]\r\nIATANumber=11111111\r\n");
    EXPECT_EQ(run->settings->strCityCode, QStringLiteral("GOT"));
    EXPECT_EQ(run->ptaProposals.settings->strCityCode, QStringLiteral("GOT"));
    EXPECT_EQ(run->settings->strIATANumber, QStringLiteral("80246878"));
    EXPECT_EQ(run->settings->strOPText, QStringLiteral("CHECK TICKET"));
    EXPECT_EQ(run->settings->strMandatoryElements, QStringLiteral("AP,TK"));
    EXPECT_EQ(run->settings->strCountryCode, QStringLiteral("SE"));
    EXPECT_TRUE(run->settings->blnAddRMTotalinBOR);

    // The first load left GOT in run->settings, so STO here proves that the second read replaced
    // it with the shared value.
    load(kShared + "[stoxx2100]\r\ncitycode=\r\n");
    EXPECT_EQ(run->settings->strCityCode, QStringLiteral("STO"));
}

TEST_F(SettingsFile, OnlyYesInAnyCaseIsTrue)
{
    // The true values come first, so a flag that merely stayed set from the round before would
    // fail at "Y".
    const QList<std::pair<QByteArray, bool>> values{{"Yes", true},   {"YES", true}, {"yes", true}, {"Y", false},
                                                    {"True", false}, {"1", false},  {"", false}};
    for (const auto& [value, checked] : values) {
        *run->settings = Settings();
        // Clearing both copies makes each round depend on its own read, not on what the previous
        // value left behind.
        run->ptaProposals.settings.reset();
        load("[Settings]\nPrintPNR=" + value + "\n");
        EXPECT_EQ(run->ptaProposals.settings->blnPrintPNR, checked) << value.constData();
        EXPECT_EQ(run->settings->blnPrintPNR, checked) << value.constData();
    }
}

TEST_F(SettingsFile, EveryBoxIsProposedAsTheOfficeSetIt)
{
    load(kShared + "[STOXX2100]\r\nB.O.R.=No\r\nOPElement=no\r\nNoTKUpdate=Yes\r\nPanelMode=No\r\n");
    // A reference into the run's proposals, valid only until they are reset or replaced, so no
    // further load may come between here and the checks.
    const Settings& proposed = run->ptaProposals.settings.value();
    EXPECT_FALSE(proposed.blnSendBOR);
    EXPECT_FALSE(proposed.blnAddOP);
    // NoTKUpdate is the one flag here that the office turns on over a shared No; the other three
    // overrides turn a shared Yes off. Both directions have to win over [Settings].
    EXPECT_TRUE(proposed.blnTKNoUpdate);
    EXPECT_TRUE(run->settings->blnTKNoUpdate);
    EXPECT_FALSE(proposed.blnPanelMode);
    EXPECT_TRUE(proposed.blnPrintPNR);
    EXPECT_TRUE(proposed.blnAddPasSegAsso);
    EXPECT_FALSE(run->settings->blnSendBOR);
    EXPECT_FALSE(run->settings->blnAddOP);
}

// The run log keeps every value read, and a recorded run is compared line by line: each
// key once from the office's own section and from the shared one only when that is empty.
TEST_F(SettingsFile, EachKeyIsReadFromTheOfficesOwnSectionFirst)
{
    QStringList asked;
    // Has to be registered before load, since the reads happen inside it. The list is captured by
    // reference and lives only as long as this test body.
    run->iniAccess().observeReads([&](const QString& section, const QString& key, const QString&) {
        asked.append(section + QLatin1Char('/') + key);
    });
    load(kShared + "[STOXX2100]\r\nCityCode=GOT\r\nNoTKUpdate=Yes\r\n");
    QStringList expected;
    for (const SettingKey& key : kSettingKeys) {
        const QString name = QLatin1String(key.key);
        // IATANumber, absent from the office's section, gives two entries: STOXX2100/IATANumber,
        // then Settings/IATANumber. CityCode and NoTKUpdate have a value there and give one each.
        // Comparing whole lists also catches a repeated read or a changed order of keys.
        expected.append(QStringLiteral("STOXX2100/") + name);
        if (name != QLatin1String("CityCode") && name != QLatin1String("NoTKUpdate"))
            expected.append(QStringLiteral("Settings/") + name);
    }
    EXPECT_EQ(asked, expected);
}

TEST_F(SettingsFile, ConfirmingUnchangedWritesNothing)
{
    const QByteArray ini = kShared + "[STOXX2100]\r\nCityCode=GOT\r\n";
    load(ini);
    // The choices equal the proposals, so even values that came from [Settings] must not be copied
    // into the office's section. No lock file may remain beside the INI file either.
    UpdateSettings(*run, choices);
    EXPECT_EQ(readBytes(iniPath), ini);
    EXPECT_FALSE(QFile::exists(iniPath + QStringLiteral(".lock")));
}

TEST_F(SettingsFile, EveryChangedValueIsSavedInTheOrderOfTheKeysAndTheHandKeptOnesNever)
{
    // Twelve values are changed but nine lines are expected. The last three assignments concern
    // keys that are not saved, and run->settings must keep their loaded values as well.
    load(kShared);
    Settings& chosen = choices.settings;
    chosen.strIATANumber = QStringLiteral("11111111");
    chosen.strCityCode = QStringLiteral("GOT");
    chosen.blnPrintPNR = false;
    chosen.blnAddOP = false;
    chosen.strOPText = QStringLiteral("CALL PAX");
    chosen.blnPanelMode = false;
    chosen.blnSendBOR = false;
    chosen.blnAddPasSegAsso = false;
    chosen.blnTKNoUpdate = true;
    chosen.blnAddRMTotalinBOR = false;
    chosen.strMandatoryElements = QStringLiteral("AP");
    chosen.strCountryCode = QStringLiteral("DK");
    UpdateSettings(*run, choices);

    // A flag is written as "No" or "YES", whatever spelling the file used before. OPText is saved
    // even though its option is unchecked in the same save, because what counts is
    // blnOPChangeable, which keeps its default here.
    EXPECT_EQ(readBytes(iniPath), kShared
                                      + "[STOXX2100]\r\nIATANumber=11111111\r\nCityCode=GOT\r\nPrintPNR=No\r\n"
                                        "OPElement=No\r\nOPText=CALL PAX\r\nPanelMode=No\r\nB.O.R.=No\r\n"
                                        "PassengerSegmentAsso=No\r\nNoTKUpdate=YES\r\n");
    EXPECT_EQ(run->settings->strCityCode, QStringLiteral("GOT"));
    EXPECT_TRUE(run->settings->blnTKNoUpdate);
    EXPECT_TRUE(run->settings->blnAddRMTotalinBOR) << "kept in the file by hand";
    EXPECT_EQ(run->settings->strMandatoryElements, QStringLiteral("AP,TK"));
    EXPECT_EQ(run->settings->strCountryCode, QStringLiteral("SE"));
}

// A setting written along with another, or into another's field, shows as a line too many.
TEST_F(SettingsFile, EachSavedSettingIsWrittenAloneUnderItsOwnKey)
{
    for (const SettingKey& key : kSettingKeys) {
        if (key.saving == SettingSaving::never)
            continue;
        SCOPED_TRACE(key.key);
        // Writing the file again for each key removes the section saved in the round before, so
        // exactly one line can be expected.
        load(kShared);
        Settings& chosen = choices.settings;
        QByteArray written;
        // An entry holds a pointer to a member of Settings, either flag or text, and flag is null
        // for a text setting. The flag is inverted, so PrintPNR=Yes is expected as "No" and
        // NoTKUpdate=No as "YES". "OTHER" differs from every shared text, so it always counts as a
        // change.
        if (key.flag) {
            chosen.*key.flag = !(chosen.*key.flag);
            written = chosen.*key.flag ? "YES" : "No";
        } else {
            chosen.*key.text = QStringLiteral("OTHER");
            written = "OTHER";
        }
        UpdateSettings(*run, choices);
        EXPECT_EQ(readBytes(iniPath), kShared + "[STOXX2100]\r\n" + key.key + "=" + written + "\r\n");
        if (key.flag) {
            EXPECT_EQ((*run->settings).*key.flag, chosen.*key.flag);
        } else {
            EXPECT_EQ((*run->settings).*key.text, chosen.*key.text);
        }
    }
}

TEST_F(SettingsFile, AValueLongerThanItsFieldIsShownWholeAndLeftAsItIs)
{
    // Cut to the field's size it would pass the verification and be saved shortened.
    const QByteArray ini = kShared + "[STOXX2100]\r\nIATANumber=802468781\r\nCityCode=GOTH\r\n";
    // Nine digits and four letters, one more each than the shared 80246878 and STO.
    load(ini);
    EXPECT_EQ(run->ptaProposals.settings->strIATANumber, QStringLiteral("802468781"));
    EXPECT_EQ(run->ptaProposals.settings->strCityCode, QStringLiteral("GOTH"));
    UpdateSettings(*run, choices);
    EXPECT_EQ(readBytes(iniPath), ini);
}

TEST_F(SettingsFile, AChangeGoesIntoTheOfficesOwnSectionOnly)
{
    const QByteArray ini = kShared + "[STOXX2100]\r\nCityCode=GOT\r\n\r\n[OTHER]\r\nPrintPNR=Yes\r\n";
    load(ini);
    choices.settings.blnPrintPNR = false;
    choices.settings.strCityCode = QStringLiteral("MMX");
    UpdateSettings(*run, choices);

    // CityCode is replaced where it stands, and PrintPNR is added after the section's last key,
    // before the blank line. The section of the other office keeps its own PrintPNR=Yes.
    EXPECT_EQ(readBytes(iniPath), kShared
                                      + "[STOXX2100]\r\nCityCode=MMX\r\nPrintPNR=No\r\n\r\n"
                                        "[OTHER]\r\nPrintPNR=Yes\r\n");
    EXPECT_FALSE(run->settings->blnPrintPNR);
    EXPECT_EQ(run->settings->strCityCode, QStringLiteral("MMX"));

    // Yes is what was loaded at first and what [Settings] holds, yet it has to be written: the
    // first save made No the current value, and without a new line the office would stay at No.
    // The key is overwritten, not removed.
    choices.settings.blnPrintPNR = true;
    UpdateSettings(*run, choices);
    EXPECT_TRUE(readBytes(iniPath).contains("[STOXX2100]\r\nCityCode=MMX\r\nPrintPNR=YES\r\n"));
}

TEST_F(SettingsFile, AnOfficeWithoutASectionGetsOneAtTheEnd)
{
    load(kShared);
    choices.settings.blnSendBOR = false;
    UpdateSettings(*run, choices);
    // The shared text already ends in a blank line, so the new header follows it directly.
    EXPECT_EQ(readBytes(iniPath), kShared + "[STOXX2100]\r\nB.O.R.=No\r\n");
}

TEST_F(SettingsFile, TheOptionTextIsSavedOnlyWhileItsBoxIsEnabled)
{
    load(kShared);
    choices.settings.strOPText = QStringLiteral("CALL PAX");
    // While the box is disabled, the changed text is ignored in the file and in run->settings
    // alike. The same choices are saved once the flag is turned on, which shows that the flag
    // alone made the difference.
    choices.blnOPChangeable = false;
    UpdateSettings(*run, choices);
    EXPECT_EQ(readBytes(iniPath), kShared);
    EXPECT_EQ(run->settings->strOPText, QStringLiteral("CHECK TICKET"));

    choices.blnOPChangeable = true;
    UpdateSettings(*run, choices);
    EXPECT_EQ(readBytes(iniPath), kShared + "[STOXX2100]\r\nOPText=CALL PAX\r\n");
}

TEST_F(SettingsFile, AnOptionStartUpSwitchedOffForThisBookingIsNotSavedForTheOffice)
{
    load(kShared);
    // As start-up's option step leaves it when the booking holds its follow-up already.
    choices.settings.blnAddOP = false;
    choices.blnOPChangeable = false;
    UpdateSettings(*run, choices);
    EXPECT_EQ(readBytes(iniPath), kShared) << "the office's next bookings still get the follow-up";
    EXPECT_FALSE(run->settings->blnAddOP) << "this booking gets no second one";

    // Unchecked by the agent, the box is the office's choice and is saved.
    load(kShared);
    // The second load brought back the default blnOPChangeable, so the same unchecked box now
    // reaches the file.
    choices.settings.blnAddOP = false;
    UpdateSettings(*run, choices);
    EXPECT_EQ(readBytes(iniPath), kShared + "[STOXX2100]\r\nOPElement=No\r\n");
    EXPECT_FALSE(run->settings->blnAddOP);
}

TEST_F(SettingsFile, AFileThatCannotBeWrittenIsOneScriptErrorAndStaysAsItWas)
{
    load(kShared);
    choices.settings.blnPrintPNR = false;
    // Done after load, which has to write the file first. The owner keeps the right to read, so
    // the contents can still be compared at the end.
    ASSERT_TRUE(QFile::setPermissions(iniPath, QFile::ReadOwner));
    EXPECT_THROW(UpdateSettings(*run, choices), ScriptError);
    EXPECT_EQ(run->scriptUI->ErrorText(), QStringLiteral("Error when updating the settings!"));
    EXPECT_EQ(readBytes(iniPath), kShared);
}

#ifdef Q_OS_LINUX
// The agent's box keeps its text; the file and the system's reason come with it, behind
// the box's details, for the help desk.
TEST_F(SettingsFile, ASaveThatFailsNamesTheFileAndTheReasonBesideTheError)
{
    const SmallDisk disk;
    // arrange brings about the failure after a normal load and returns false when this machine
    // cannot produce it; what labels the case in failed checks.
    struct Case {
        const char* what;
        std::function<bool()> arrange;
        QString reason;
    };
    // The full disk has to stay last: it moves iniPath onto the small disk, and the load of any
    // case after it would have to write there.
    const QList<Case> cases{
        {"read-only", [&] { return QFile::setPermissions(iniPath, QFile::ReadOwner); },
         QStringLiteral(": is read-only")},
        {"full disk",
         [&] {
             if (!disk.isMounted())
                 return false;
             iniPath = disk.filePath(QStringLiteral("Mirtal.ini"));
             run->strIniPath = iniPath;
             // The load ran on the old path, so the same bytes are put on the small disk before it
             // is filled. The settings already read still match them.
             writeBytes(iniPath, kShared);
             disk.fill();
             return true;
         },
         QStringLiteral(": No space left on device")},
    };
    for (const Case& c : cases) {
        // Clears the error of the case before, so the text checked below can only come from this
        // save.
        run->scriptUI->ClearError();
        // The case before may have left the file read-only, which only root could write.
        QFile::setPermissions(iniPath, QFile::ReadOwner | QFile::WriteOwner);
        load(kShared);
        choices.settings.blnPrintPNR = false;
        // Without root no small disk can be mounted; the other cases still run.
        if (!c.arrange())
            continue;
        EXPECT_THROW(UpdateSettings(*run, choices), ScriptError) << c.what;
        EXPECT_EQ(run->scriptUI->ErrorText(), QStringLiteral("Error when updating the settings!"));
        // The exception carries the file and the reason no further by itself; the details become
        // visible once ShowError hands them to the prompt, which keeps its requests.
        run->scriptUI->ShowError(run->scriptUI->ErrorNumber(), kScriptTitle, run->scriptUI->ErrorText());
        ASSERT_FALSE(harness.prompt.shown().isEmpty());
        const PromptRequest& shown = harness.prompt.shown().last();
        EXPECT_EQ(shown.text, QStringLiteral("Error when updating the settings!")) << c.what;
        EXPECT_TRUE(shown.details.startsWith(iniPath + QLatin1Char(':'))) << shown.details.toStdString();
        EXPECT_TRUE(shown.details.endsWith(c.reason)) << shown.details.toStdString();
        // Holds for the full disk too: a save that runs out of space must not leave a shortened
        // file.
        EXPECT_EQ(readBytes(iniPath), kShared) << c.what;
    }
}
#endif

TEST_F(SettingsFile, AFileCutInHalfIsReportedWithItsNameNotReadAsEmptyFields)
{
    writeBytes(iniPath, kShared.left(kShared.indexOf("PrintPNR") + 5));
    EXPECT_THROW(GetSettings(*run), ScriptError);
    EXPECT_EQ(run->scriptUI->ErrorText(), QStringLiteral("Error when getting the settings!"));
    run->scriptUI->ShowError(run->scriptUI->ErrorNumber(), kScriptTitle, run->scriptUI->ErrorText());
    ASSERT_FALSE(harness.prompt.shown().isEmpty());
    EXPECT_EQ(harness.prompt.shown().last().details,
              iniPath + QStringLiteral(": line 5 is no section, key or comment: it has no \"=\""));
}

// A member of the office's group may put a link where the office file belongs; whoever
// runs next must neither show what it leads to nor save into it.
TEST_F(SettingsFile, AnOfficeFileThatIsALinkIsRefusedWithTheSettingsMessages)
{
    // Loaded while the path is still a normal file, because the save further down needs valid
    // choices and GetSettings is about to fail.
    load(kShared);
    const QString office = directory.filePath(QStringLiteral("office.ini"));
    const QString privateFile = directory.filePath(QStringLiteral("private.ini"));
    // Valid settings on purpose: if the links were followed, reading would succeed, so the refusal
    // can only be due to the links.
    writeBytes(privateFile, kShared);
    ASSERT_TRUE(QFile::remove(iniPath));
    // QFile::link takes the target first and the new link second. The chain is Mirtal.ini to
    // office.ini to private.ini, and the first link is made while its target does not exist yet.
    ASSERT_TRUE(QFile::link(office, iniPath));
    ASSERT_TRUE(QFile::link(privateFile, office));
    const QString why =
        iniPath + QStringLiteral(": links to ") + office + QStringLiteral(", which is a symbolic link itself");

    EXPECT_THROW(GetSettings(*run), ScriptError);
    EXPECT_EQ(run->scriptUI->ErrorText(), QStringLiteral("Error when getting the settings!"));
    run->scriptUI->ShowError(run->scriptUI->ErrorNumber(), kScriptTitle, run->scriptUI->ErrorText());
    ASSERT_FALSE(harness.prompt.shown().isEmpty());
    EXPECT_EQ(harness.prompt.shown().last().details, why);

    run->scriptUI->ClearError();
    choices.settings.blnPrintPNR = false;
    EXPECT_THROW(UpdateSettings(*run, choices), ScriptError);
    EXPECT_EQ(run->scriptUI->ErrorText(), QStringLiteral("Error when updating the settings!"));
    run->scriptUI->ShowError(run->scriptUI->ErrorNumber(), kScriptTitle, run->scriptUI->ErrorText());
    // The save is refused for the same reason as the read, though under its own message.
    EXPECT_EQ(harness.prompt.shown().last().details, why);
    EXPECT_EQ(readBytes(privateFile), kShared);
}

TEST_F(SettingsFile, AFileThatIsNotTextCannotBeRead)
{
    // The length is given because the array would otherwise end at the first zero byte. The text
    // takes 24 bytes, so 26 brings in two zero bytes.
    writeBytes(iniPath, QByteArray("[Settings]\nCityCode=STO\n\0\0\0", 26));
    EXPECT_THROW(GetSettings(*run), ScriptError);
    EXPECT_EQ(run->scriptUI->ErrorText(), QStringLiteral("Error when getting the settings!"));
}

TEST_F(SettingsFile, GetIniFileNeedsANormalFileBesideTheProgram)
{
    // A directory with the right name exists at the path, so a mere check for existence would let
    // it pass.
    QDir(directory.path()).mkdir(QStringLiteral("Mirtal.ini"));
    EXPECT_THROW(GetIniFile(*run), ScriptError);
    // The path is expected to be set even though the call fails. Where the native separator is a
    // backslash, it differs from the one SetUp stored.
    EXPECT_EQ(run->strIniPath, QDir::toNativeSeparators(directory.filePath(QStringLiteral("Mirtal.ini"))));
    EXPECT_EQ(run->scriptUI->ErrorText(), QStringLiteral("The ini file does not exist! \rContact Help Desk."));
    EXPECT_EQ(run->scriptUI->ErrorNumber(), Err::IniFileMissing.number());
}
