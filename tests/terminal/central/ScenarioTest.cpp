/*
 * Pins down how scenario texts become a Scenario: shipped .scn files and texts written in the
 * tests go through loadScenario or parseScenario, and the result or the thrown ScenarioError is
 * examined. A refusal message starts with the path or the given name, followed in the syntax cases
 * by a line number, and its wording is compared exactly in nearly every refusal test. The optional
 * parts expectedEnd and sentEntries stay empty when the text has no such line, which differs from
 * a line that says there is nothing. Each test builds its own input, so their order does not
 * matter.
 */
#include "QtPrinters.h"

#include "central/Scenario.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The files are found by listing the directory, so a new scenario is covered as soon as it is put
// there, with no list to extend here.
TEST(ShippedScenarios, EveryOneLoads)
{
    // PTA_SOURCE_DIR must be a macro holding a string literal: it is joined to "/scenarios" by
    // adjacency at compile time, which a variable or a bare path would not allow.
    const QDir directory(QStringLiteral(PTA_SOURCE_DIR "/scenarios"));
    const QStringList files = directory.entryList({QStringLiteral("*.scn")}, QDir::Files);
    // An absent directory gives an empty list, and the loop below would then pass without loading
    // anything. This check and the lower bound on the count keep that from going unnoticed.
    EXPECT_TRUE(files.contains(QStringLiteral("demo.scn")));
    EXPECT_GE(files.size(), 8);
    // EXPECT_NO_THROW is not fatal, so one broken scenario does not hide the next; the file name
    // is streamed to tell them apart.
    for (const QString& file : files)
        EXPECT_NO_THROW(loadScenario(directory.filePath(file))) << file.toStdString();
}

// Other tests address elements and segments of demo by number, so an edit to that file can break
// more than these few checks.
TEST(ShippedScenarios, TheDemoIsTheRoadOfOnePta)
{
    const Scenario demo = loadScenario(QStringLiteral(PTA_SOURCE_DIR "/scenarios/demo.scn"));
    EXPECT_EQ(demo.officeId, QStringLiteral("STOXX2100"));
    // The fatal form is needed here because the lines below dereference the optional; reading it
    // while empty would be undefined behaviour rather than a failed check.
    ASSERT_TRUE(demo.booking.has_value());
    // Asserted before first() is called, which requires a list that is not empty.
    ASSERT_EQ(demo.booking->fares.size(), 1);
    // The association is kept as the text of a range, "1-2", and not expanded into two passenger
    // numbers.
    EXPECT_EQ(demo.booking->fares.first().pasAsso, QStringLiteral("1-2"));
    ASSERT_EQ(demo.booking->mcoData.size(), 1);
    EXPECT_EQ(demo.booking->withCode(QStringLiteral("FA")).size(), 1);
}

// Every row must be refused, and with the exact text given. Changing a message in the loader
// therefore means changing its row here.
TEST(ScenarioLoader, RefusesAMalformedFileNamingTheLineAndWhatIsWrong)
{
    // The text is a whole file, line ends included; the message is the complete what() of the
    // error, with the name and the line number in front.
    struct Case {
        const char* text;
        const char* message;
    };
    // Line numbers count from 1 and include blank and comment lines: in "name A/B", an empty line,
    // "# a comment" and then the bad air line, the error is at 4. A fault that shows only once a
    // block or the whole text is known is reported where it was written or where the block opens:
    // TST=2 at its element line, a missing pax at the "tsm 1" line. Several rows sit just beside a
    // limit, such as 0 and 65536 for a range of 1 to 65535. Some values come back in capitals, so
    // "delay soon" is reported as SOON.
    const Case cases[] = {
        {"office STOXX2100\nfrobnicate 3\n", "t.scn:2: unknown line: frobnicate"},
        {"office STOXX21000\n", "t.scn:1: an office ID is up to nine letters or digits: STOXX21000"},
        {"name SMITH\n", "t.scn:1: a name is written SURNAME/FIRST NAME: SMITH"},
        {"air SK 403 Y 16MAR ARN\n", "t.scn:1: air needs airline, flight, class, date, from and to"},
        {"name A/B\n\n# a comment\nair SK 403 Y 32MAR ARN CPH\n", "t.scn:4: date must be DDMMM, like 16MAR: 32MAR"},
        {"name A/B\nfa 1 117-1234567890\n", "t.scn:2: the booking has no MCO segment 1"},
        {"name A/B\nmco SK ARN 16MAR\nfa 1 117-12345\n",
         "t.scn:3: a document number is three digits, \"-\" and ten digits: 117-12345"},
        {"name A/B\nelement XX TEXT\n", "t.scn:2: element needs one of the codes AP TK FP FM FV FO RM OP OS FS"},
        {"name A/B\nelement FP CASH TST=2\ntst 1\n  pax 1\n  fare SEK1\n",
         "t.scn:2: TST=2 names a tst the scenario does not define"},
        {"name A/B\ntst 1\n  pax 1\n  fare 5000\n",
         "t.scn:4: fare must be a currency code and an amount, like SEK5000: 5000"},
        {"name A/B\ntst 1\n  pax 1\n  fare SEK1\n  colour red\n", "t.scn:5: unknown tst line: colour"},
        {"name A/B\ntst 1\n  pax 2\n  fare SEK1\n",
         "t.scn:2: the central system would refuse this: CHECK PASSENGER ASSOCIATION"},
        {"name A/B\ntst 1\n  pax 1\n  fare SEK1\ntst 1\n", "t.scn:5: tst 1 is defined twice"},
        {"name A/B\ntsm 1\n  fee 1,50\n", "t.scn:3: fee must be an amount with \".\" as decimal point: 1,50"},
        {"name A/B\ntsm 1\n  fee 150\n", "t.scn:2: tsm 1 needs a pax line naming a name element"},
        {"office X\nreject sometimes RT\n", "t.scn:2: reject needs once or always, then the entry pattern"},
        {"office X\ndelay soon\n", "t.scn:2: delay must be a whole number: SOON"},
        {"office X\nreject-entry 0\n",
         "t.scn:2: reject-entry needs the entry (1 for the first) and a display after =>"},
        {"office X\nreject-entry 3 =>\n",
         "t.scn:2: reject-entry needs the entry (1 for the first) and a display after =>"},
        {"office X\ndrop-at 0 IR\n",
         "t.scn:2: drop-at needs which match (1 for the first) and the entry pattern, like 2 IR"},
        {"office X\ndrop-at 2\n",
         "t.scn:2: drop-at needs which match (1 for the first) and the entry pattern, like 2 IR"},
        {"office X\ndrop-at IR 2\n", "t.scn:2: drop-at needs which match breaks it; it must be a whole number: IR"},
        {"office X\nreject-entry third\n",
         "t.scn:2: reject-entry needs the entry's number; it must be a whole number: THIRD"},
        {"office X\ncentral 2 fa 1 117-1234567890\n", "t.scn:2: central changes need a booking"},
        {"name A/B\ncentral 2 fa 1 117-1234567890\n", "t.scn:2: the booking has no MCO segment 1"},
        {"name A/B\ncentral 0 name C/D\n",
         "t.scn:2: central needs the retrieval (1 for the first IR) and a booking or cancel line"},
        {"name A/B\nmco SK ARN 16MAR\ncentral 2 cancel fa 1\n", "t.scn:3: MCO segment 1 has no FA element to cancel"},
        {"name A/B\nmco SK ARN 16MAR\ncentral 2 cancel mco 2\n", "t.scn:3: the booking has no MCO segment 2"},
        {"name A/B\nmco SK ARN 16MAR\ncentral 2 cancel tk 1\n",
         "t.scn:3: cancel needs fa or mco and the MCO segment (1 for the first)"},
        {"name A/B\nmco SK ARN 16MAR\ncentral 2 cancel mco 1\ncentral 3 cancel mco 1\n",
         "t.scn:4: the booking has no MCO segment 1"},
        {"name A/B\ncancel mco 1\n", "t.scn:2: unknown line: cancel"},
        {"name A/B\nmco SK ARN 16MAR\ntsm 1\n  pax 1\n  seg 2\ncentral 2 cancel mco 1\n",
         "t.scn:6: MCO segment 1 cannot be taken out while an association names segment 2 or a later one"},
        {"office X\ntsm-list always\n", "t.scn:2: tsm-list takes no value"},
        {"name A/B\nair SK 403 Y 16MAR ARN CPH\nelement RM X PAX=1 SEG=2\ncentral 1 name C/D\n",
         "t.scn:4: central may add only fa and element lines: a name or a segment would move the elements "
         "that associations name by number"},
        {"name A/B\nelement RM X PAX=1\ncentral 2 air SK 403 Y 16MAR ARN CPH\n",
         "t.scn:3: central may add only fa and element lines: a name or a segment would move the elements "
         "that associations name by number"},
        {"name A/B\nelement RM X\ncentral 1 mco SK ARN 16MAR\n",
         "t.scn:3: central may add only fa and element lines: a name or a segment would move the elements "
         "that associations name by number"},
        {"name A/B\ntst 1\n  pax 1\n  fare SEK1\noffice X\n  fare SEK2\n",
         "t.scn:6: an indented line belongs to a tst or tsm block, and there is none above"},
        {"name M\xc3\x9cLLER/HANS\n",
         "t.scn:1: only printable ASCII is allowed (the terminal has no other characters)"},
        {"name A/B\x01\n", "t.scn:1: only printable ASCII is allowed (the terminal has no other characters)"},
        {"name A/B\ntst 1\n  pax 1\n  fare SEK1\n  tax SEK250\n",
         "t.scn:5: a tax is currency, amount and tax code, like SEK200YQ or SEK250XSGO: SEK250"},
        {"name A/B\ntst 1\n  pax 1\n  fare SEK1\n  tax SEK250X\n",
         "t.scn:5: a tax is currency, amount and tax code, like SEK200YQ or SEK250XSGO: SEK250X"},
        {"office X\nexpect maybe\n",
         "t.scn:2: expect needs issued, message and how the message begins, error and its number, or wait "
         "cancelled"},
        {"office X\nexpect message\n",
         "t.scn:2: expect needs issued, message and how the message begins, error and its number, or wait "
         "cancelled"},
        {"office X\nexpect issued now\n",
         "t.scn:2: expect needs issued, message and how the message begins, error and its number, or wait "
         "cancelled"},
        {"office X\nexpect issued\nexpect wait cancelled\n",
         "t.scn:3: a scenario expects one end; expect is written twice"},
        {"office X\nexpect error\n",
         "t.scn:2: expect error needs the script error's number as the error table gives it, 1 to 65535 (75 for "
         "0x8004004B)"},
        {"office X\nexpect error 0x8004004B\n",
         "t.scn:2: expect error needs the script error's number as the error table gives it, 1 to 65535 (75 for "
         "0x8004004B): 0x8004004B"},
        {"office X\nexpect error 0\n",
         "t.scn:2: expect error needs the script error's number as the error table gives it, 1 to 65535 (75 for "
         "0x8004004B): 0"},
        {"office X\nexpect error 65536\n",
         "t.scn:2: expect error needs the script error's number as the error table gives it, 1 to 65535 (75 for "
         "0x8004004B): 65536"},
        {"office X\nexpect error -75\n",
         "t.scn:2: expect error needs the script error's number as the error table gives it, 1 to 65535 (75 for "
         "0x8004004B): -75"},
        {"office X\nexpect error 75 BT refused\n",
         "t.scn:2: expect error needs the script error's number as the error table gives it, 1 to 65535 (75 for "
         "0x8004004B): 75 BT refused"},
        {"office X\nexpect error 75\nexpect message Error\n",
         "t.scn:3: a scenario expects one end; expect is written twice"},
        {"name A/B\ntst 1\n  pax 1\n  fare SEK1\nexpect issued\n  fi F\n",
         "t.scn:6: an indented line belongs to a tst or tsm block, and there is none above"},
        {"office X\ntst-list sometimes\n",
         "t.scn:2: tst-list takes always: TQT answers the list for a single stored fare too"},
        {"office X\nsends\n",
         "t.scn:2: sends needs the entries, each by how it begins, between semicolons, or nothing"},
        {"office X\nsends IR ; ; TQT\n",
         "t.scn:2: sends needs the entries, each by how it begins, between semicolons, or nothing"},
        {"office X\nsends IR ;\n",
         "t.scn:2: sends needs the entries, each by how it begins, between semicolons, or nothing"},
        {"office X\nsends IR\nsends nothing\n", "t.scn:3: a road sends one list of entries; sends is written twice"},
    };
    // All rows are tried even if some fail, since neither check inside the loop is fatal.
    for (const Case& c : cases) {
        try {
            // The second argument only names the source in messages; no file called t.scn has to
            // exist.
            parseScenario(QByteArray(c.text), QStringLiteral("t.scn"));
            // Reached only when parsing did not throw. Without it a text that loads by mistake
            // would pass silently, because the comparison sits in the catch block.
            ADD_FAILURE() << "loaded: " << c.text;
        } catch (const ScenarioError& error) {
            // Turning both sides into QString compares the characters; comparing the two char
            // pointers would compare addresses.
            EXPECT_EQ(QString::fromUtf8(error.what()), QString::fromUtf8(c.message)) << c.text;
        }
    }
}

// The road's end is the system's own: a message keeps its letter case, blanks between
// its words fold into one.
TEST(ScenarioLoader, ReadsTheEndTheRoadComesTo)
{
    // A row fills both message and error, although a kind uses at most one of them. The other is
    // expected to be "" or 0, so a value left in the wrong field is noticed.
    struct Case {
        const char* line;
        ExpectedEnd::Kind kind;
        const char* message;
        int error;
    };
    // Keywords are read in either case, and the word after expect picks the kind: "message Error
    // 75" is a message whose text is "Error 75", while "error 75" is the number 75. In the row
    // with "PNR,   script" three blanks become one and the blank at the end goes. 65535 is the
    // highest number accepted; the refusal table holds 65536.
    const Case cases[] = {
        {"expect issued", ExpectedEnd::Kind::Issued, "", 0},
        {"Expect ISSUED", ExpectedEnd::Kind::Issued, "", 0},
        {"expect wait cancelled", ExpectedEnd::Kind::WaitCancelled, "", 0},
        {"expect message No MCO's in PNR,   script is closing ", ExpectedEnd::Kind::Message,
         "No MCO's in PNR, script is closing", 0},
        {"expect message Error 75", ExpectedEnd::Kind::Message, "Error 75", 0},
        {"expect error 75", ExpectedEnd::Kind::Error, "", 75},
        {"EXPECT Error   110 ", ExpectedEnd::Kind::Error, "", 110},
        {"expect error 65535", ExpectedEnd::Kind::Error, "", 65535},
    };
    // Each row is parsed as a text of its own, because a second expect line in the same scenario
    // would be refused.
    for (const Case& c : cases) {
        // The line under test directly follows an indented tst block, so this also shows that a
        // line without indent ends the block.
        const Scenario read = parseScenario(QByteArray("name A/B\ntst 1\n  pax 1\n  fare SEK1\n") + c.line + "\n",
                                            QStringLiteral("t.scn"));
        // Being fatal, this ends the whole test at the first row without an end; the streamed line
        // tells which row it was.
        ASSERT_TRUE(read.expectedEnd.has_value()) << c.line;
        EXPECT_EQ(read.expectedEnd->kind, c.kind) << c.line;
        EXPECT_EQ(read.expectedEnd->message, QString::fromLatin1(c.message)) << c.line;
        EXPECT_EQ(read.expectedEnd->error, c.error) << c.line;
    }
    // A scenario without an expect line is valid and leaves the end open, with no default kind
    // filled in.
    EXPECT_FALSE(parseScenario("office X\n", QStringLiteral("t.scn")).expectedEnd.has_value());
}

// The entries a road sends, in capitals as the terminal reads them, each as it begins.
TEST(ScenarioLoader, ReadsTheEntriesTheRoadSends)
{
    // Blanks around each semicolon are dropped but those inside an entry stay, so " os sk pta "
    // becomes "OS SK PTA". The slash at the end of "7/OK/" belongs to the entry and is kept. The
    // word nothing, in either case, gives an empty list.
    const struct {
        const char* line;
        QStringList entries;
    } cases[] = {
        {"sends IR ; TQT ; os sk pta ;  7/OK/", {"IR", "TQT", "OS SK PTA", "7/OK/"}},
        {"sends IR", {"IR"}},
        {"sends nothing", {}},
        {"Sends NOTHING", {}},
    };
    for (const auto& c : cases) {
        const Scenario read = parseScenario(QByteArray("office X\n") + c.line + "\n", QStringLiteral("t.scn"));
        // This is what separates "sends nothing" from no sends line: the first has a value that is
        // an empty list, the second, checked after the loop, has no value.
        ASSERT_TRUE(read.sentEntries.has_value()) << c.line;
        EXPECT_EQ(*read.sentEntries, c.entries) << c.line;
    }
    EXPECT_FALSE(parseScenario("office X\n", QStringLiteral("t.scn")).sentEntries.has_value());
}

// The path comes first in the message, so whoever started the load can see which file was meant.
TEST(ScenarioLoader, AMissingFileIsRefusedByName)
{
    // A newly made directory is empty, so the file is certain to be absent. It is removed again
    // when the object goes out of scope.
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("absent.scn"));
    try {
        loadScenario(path);
        ADD_FAILURE() << "loaded a file that is not there";
    } catch (const ScenarioError& error) {
        // Only the beginning is compared, which leaves the loader free to add more after "cannot
        // be read".
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(path + QStringLiteral(": cannot be read")));
    }
}

// A file far beyond any hand-written scenario is refused before it is all read.
TEST(ScenarioLoader, RefusesAFileBeyondTheSizeOfAnyScenario)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("huge.scn"));
    {
        // The inner block matters: leaving it destroys the QFile, which flushes and closes it, so
        // the loader below finds the full length on disk.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray line = "# a comment of sixty-four characters with its line end.........\n";
        // The expected line number further down is worked out from 64 bytes a line, so an edit to
        // the text that changes its length must stop the test here.
        ASSERT_EQ(line.size(), 64);
        // With a limit of 1048576 bytes, 16384 lines of 64 bytes fill it exactly. The condition
        // still holds at that point because of the <=, so one more line is written and the file
        // ends 64 bytes over.
        for (qsizetype written = 0; written <= kMaxScenarioBytes; written += line.size())
            file.write(line);
    }
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {path, QStringLiteral("%1:16385: a scenario holds at most 1048576 bytes; this file is longer").arg(path)},
        {QStringLiteral("/dev/zero"),
         QStringLiteral("/dev/zero:1: a scenario holds at most 1048576 bytes; this file is longer")},
    };
    for (const auto& c : cases) {
        try {
            loadScenario(c.path);
            ADD_FAILURE() << "loaded " << c.path.toStdString();
        } catch (const ScenarioError& error) {
            // The path is part of the expected text, and for the first row it is known only at run
            // time, which is why this table holds QString.
            EXPECT_EQ(QString::fromUtf8(error.what()), c.message);
        }
    }
}

// The carriage return must not end up in a value: with it, the office ID would have a tenth
// character and fail the comparison.
TEST(ScenarioLoader, ReadsWindowsLineEndsAndLowerCaseTexts)
{
    const Scenario scenario = parseScenario("office stoxx2100\r\nname smith/john mr\r\n", QStringLiteral("t.scn"));
    EXPECT_EQ(scenario.officeId, QStringLiteral("STOXX2100"));
    ASSERT_TRUE(scenario.booking.has_value());
    // nameText counts names from 1, like the numbers used for associations in the scenario text.
    EXPECT_EQ(scenario.booking->nameText(1), QStringLiteral("SMITH/JOHN MR"));
}
