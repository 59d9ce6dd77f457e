/*
 * Drives SimulatedCentralSystem with typed entries and checks the HostAnswer each one gives: the
 * display, whether it was carried out, notes, delay and a dropped connection. A scenario, shipped
 * or written inline, sets the starting booking and the planned faults. Entries act on a working
 * copy, and IR puts the stored booking back in its place, while the object counts entries and
 * retrievals as it goes. The order of calls inside a test is therefore part of the test, and most
 * checks depend on what was sent before. dump() serves as the view of the whole state.
 */
#include "QtPrinters.h"

#include "central/Scenario.h"
#include "central/SimulatedCentralSystem.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

// Takes the bare name without directory or extension. A file that is absent or malformed makes
// loadScenario throw, which fails the calling test.
Scenario shipped(const char* name)
{
    return loadScenario(QStringLiteral(PTA_SOURCE_DIR "/scenarios/") + QString::fromLatin1(name)
                        + QStringLiteral(".scn"));
}

// The text must be a valid scenario, as a ScenarioError is not caught here. Faults planned in a
// test are written as lines of this text.
Scenario written(const char* text)
{
    return parseScenario(QByteArray(text), QStringLiteral("test.scn"));
}

// Gives the document number of the first MCO element in the active booking. An empty string means
// that the segment is there without a document, while the text at the end means there is no such
// segment, so the two cannot be mixed up in a comparison. A booking must be active, since the
// optional is dereferenced unchecked.
QString faNumber(const SimulatedCentralSystem& central)
{
    // toArray returns the array by value, so the loop keeps it alive even though the other
    // temporaries in this expression are gone before the first pass.
    for (const auto& value : central.activePnr()->value(QLatin1String("elements")).toArray())
        if (value.toObject().value(QLatin1String("code")).toString() == QLatin1String("MCO"))
            return value.toObject().value(QLatin1String("faNumber")).toString();
    return QStringLiteral("no MCO segment");
}

// Displayed, these become 1 the name, 2 the flight, 3 the AP element, 4 RM FIRST and 5 RM SECOND.
// The renumbering test relies on that order.
constexpr char kSmall[] = "office STOXX2100\nlocator ABC123\nresponsible STOXX2100\nname SMITH/JOHN MR\n"
                          "air SK 403 Y 16MAR ARN CPH\nelement AP STO 08-1\nelement RM FIRST\nelement RM SECOND\n";

} // namespace

// A refusal has to come back as an ordinary answer, not as an exception, and must leave no trace
// in the booking.
TEST(SimulatedCentralSystem, AnswersEveryEntryItCannotCarryOutWithARejection)
{
    SimulatedCentralSystem central(shipped("demo"));
    // Taken before the first entry and compared after the last, so one dump covers the whole
    // table.
    const QString before = central.dump();
    struct Case {
        QString entry;
        const char* display;
    };
    // All rows go to the same object, so the element numbers hold only while nothing is changed.
    // In demo, 3 and 4 are segments, 7 is the TK element and 12 a remark. Some rows show which
    // check answers: 513 letters R are too long before they are a bad format, and a remark has a
    // shorter limit of its own. "S3,3" and "P1-2,2" name a number twice. 31APR is a day April does
    // not have. In "12/FOO;XE3" the first part alone would be valid, yet the refusal of the second
    // must undo it.
    const Case cases[] = {
        {QString(), "INVALID FORMAT"},
        {QStringLiteral("   "), "INVALID FORMAT"},
        {QStringLiteral("XYZ"), "INVALID FORMAT"},
        {QString(513, QLatin1Char('R')), "ENTRY TOO LONG"},
        {QStringLiteral("RM") + QString(300, QLatin1Char('A')), "REMARK TOO LONG"},
        {QStringLiteral("RMSMÖRGÅS"), "INVALID CHARACTER"},
        {QString::fromLatin1("RT\x01\x02", 4), "INVALID CHARACTER"},
        {QString::fromUtf8("\xe2\x82\xac"), "INVALID CHARACTER"},
        {QStringLiteral("RT\nIR"), "INVALID CHARACTER"},
        {QString(1, QChar(0)), "INVALID CHARACTER"},
        {QStringLiteral("TQT/T"), "CHECK TST NUMBER"},
        {QStringLiteral("TQT/TX"), "CHECK TST NUMBER"},
        {QStringLiteral("TQM/M99999999999"), "CHECK TSM NUMBER"},
        {QStringLiteral("TTU/T1/FIF"), "INVALID FORMAT"},
        {QStringLiteral("TTU/T1/FA/EQ"), "INVALID FORMAT"},
        {QStringLiteral("TTU/T1/PTA/FASEK5000/NVATOMORROW"), "INVALID FORMAT"},
        {QStringLiteral("TTU/T1/PTA/FASEK5000/NVA"), "INVALID FORMAT"},
        {QStringLiteral("999/X"), "CHECK ELEMENT NUMBER"},
        {QStringLiteral("0/X"), "CHECK ELEMENT NUMBER"},
        {QStringLiteral("3/X"), "ELEMENT CANNOT BE CHANGED"},
        {QStringLiteral("XE8"), "ELEMENT CANNOT BE CHANGED"},
        {QStringLiteral("FA117-1234567890"), "CHECK SEGMENT ASSOCIATION"},
        {QStringLiteral("OS S"), "INVALID FORMAT"},
        {QStringLiteral(";;;"), "INVALID FORMAT"},
        {QStringLiteral("RMX/P0"), "CHECK PASSENGER ASSOCIATION"},
        {QStringLiteral("RMX/S1"), "CHECK SEGMENT ASSOCIATION"},
        {QStringLiteral("RMX/S3-999"), "CHECK SEGMENT ASSOCIATION"},
        {QStringLiteral("QE/STOSK0001/C2"), "INVALID QUEUE"},
        {QStringLiteral("BTX"), "INVALID FORMAT"},
        {QStringLiteral("RMFOO/S3/S4"), "CHECK SEGMENT ASSOCIATION"},
        {QStringLiteral("RMFOO/S3/P1"), "CHECK SEGMENT ASSOCIATION"},
        {QStringLiteral("RMFOO/P1/P2"), "CHECK PASSENGER ASSOCIATION"},
        {QStringLiteral("RMA/S3,3"), "CHECK SEGMENT ASSOCIATION"},
        {QStringLiteral("RMA/P1-2,2"), "CHECK PASSENGER ASSOCIATION"},
        {QStringLiteral("12/NEW TEXT/S9"), "CHECK SEGMENT ASSOCIATION"},
        {QStringLiteral("12/NEW TEXT/P3"), "CHECK PASSENGER ASSOCIATION"},
        {QStringLiteral("BTR/P9"), "CHECK PASSENGER ASSOCIATION"},
        {QStringLiteral("BTR/S9"), "CHECK SEGMENT ASSOCIATION"},
        {QStringLiteral("OP32MAR/X"), "INVALID FORMAT"},
        {QStringLiteral("OPTOMORROW/X"), "INVALID FORMAT"},
        {QStringLiteral("OP17MAR"), "INVALID FORMAT"},
        {QStringLiteral("OP17MAR/"), "INVALID FORMAT"},
        {QStringLiteral("7/XX"), "INVALID FORMAT"},
        {QStringLiteral("7/TL"), "INVALID FORMAT"},
        {QStringLiteral("7/TL31APR"), "INVALID FORMAT"},
        {QStringLiteral("7/OK/"), "INVALID FORMAT"},
        {QStringLiteral("TKOK"), "TK ELEMENT EXISTS"},
        {QStringLiteral("12/FOO;RMBAR/S9"), "CHECK SEGMENT ASSOCIATION"},
        {QStringLiteral("12/FOO;XE3"), "ELEMENT CANNOT BE CHANGED"},
        {QStringLiteral("TTU/T1/FIF/FASEK1/EQ/TXSEK1"), "INVALID FORMAT"},
        {QStringLiteral("TTU/T1/FIF/FASEK1/EQ/TXSEK1Y"), "INVALID FORMAT"},
    };
    for (const Case& c : cases) {
        const HostAnswer answer = central.answer(c.entry);
        // left(40) keeps a failure message readable for the rows with several hundred characters.
        EXPECT_EQ(answer.display, QString::fromLatin1(c.display)) << c.entry.left(40).toStdString();
        EXPECT_FALSE(answer.carriedOut) << c.entry.left(40).toStdString();
    }
    // Compared once at the end: if this fails, some row changed the state, and halving the table
    // is the way to find it.
    EXPECT_EQ(central.dump(), before) << "a rejection changes nothing";
}

// Element numbers are positions in the current display and not fixed names, so an entry prepared
// before a deletion may point to another element after it.
TEST(SimulatedCentralSystem, RenumbersTheDisplayAfterEveryChange)
{
    SimulatedCentralSystem central(written(kSmall));
    // Takes out the AP element at 3; the two remarks move up from 4 and 5 to 3 and 4.
    EXPECT_TRUE(central.answer(QStringLiteral("XE3")).carriedOut);
    // Compared as a whole, so column widths, the header and the absence of a line break at the end
    // are pinned too.
    EXPECT_EQ(central.answer(QStringLiteral("RT")).display,
              QStringLiteral("RP/STOXX2100/STOXX2100                  ABC123\n"
                             "  1.SMITH/JOHN MR\n"
                             "  2  SK 403 Y 16MAR ARNCPH HK1\n"
                             "  3 RM FIRST\n"
                             "  4 RM SECOND"));
    // Number 4 now means RM SECOND, which was 5 before the deletion. The change keeps the
    // element's code and replaces its text.
    EXPECT_TRUE(central.answer(QStringLiteral("4/LAST")).display.endsWith(QLatin1String("  4 RM LAST")));
}

// Three starting points are compared: a booking that is stored, one that was never ended, and none
// at all.
TEST(SimulatedCentralSystem, IgnoreAndRetrieveThrowsTheWorkingCopyAway)
{
    SimulatedCentralSystem central(shipped("demo"));
    central.answer(QStringLiteral("RMTO BE THROWN AWAY"));
    // The dump has this section when the working copy and the stored booking differ, so its
    // presence proves that the remark was written and is not yet stored. Without this check the
    // test could pass with a remark that never arrived.
    ASSERT_TRUE(central.dump().contains(QLatin1String("== STORED BOOKING")));
    const HostAnswer retrieved = central.answer(QStringLiteral("IR"));
    EXPECT_TRUE(retrieved.carriedOut);
    EXPECT_FALSE(retrieved.display.contains(QLatin1String("THROWN AWAY")));
    // The section is gone because both copies are equal again.
    EXPECT_FALSE(central.dump().contains(QLatin1String("== STORED BOOKING")));

    // This booking has no record locator yet, so there is nothing IR could fetch it by. It is
    // refused until ET has stored the booking.
    SimulatedCentralSystem never(shipped("not-ended"));
    EXPECT_EQ(never.answer(QStringLiteral("IR")).display, QStringLiteral("NO RECORD LOCATOR"));
    EXPECT_FALSE(never.answer(QStringLiteral("IR")).carriedOut);
    // ET gives the booking its locator, TR0001, at the end of the first line; section cuts that
    // line out of the longer answer.
    EXPECT_TRUE(
        never.answer(QStringLiteral("ET")).display.section(QLatin1Char('\n'), 0, 0).endsWith(QLatin1String("TR0001")));
    EXPECT_EQ(never.recordLocator(), QStringLiteral("TR0001"));
    // The same entry that was refused twice above now succeeds, the locator being the difference.
    EXPECT_TRUE(never.answer(QStringLiteral("IR")).carriedOut);

    // A default Scenario holds no booking, which has a message of its own, different from a
    // booking without a locator.
    SimulatedCentralSystem none(Scenario{});
    EXPECT_EQ(none.answer(QStringLiteral("IR")).display, QStringLiteral("NO ACTIVE PNR"));
    EXPECT_FALSE(none.activePnr().has_value());
}

// The schedule counts IR entries, not time, so the test needs no waiting.
TEST(SimulatedCentralSystem, TheDocumentArrivesCentrallyAtTheScheduledRetrieval)
{
    SimulatedCentralSystem central(shipped("waiting-for-fa"));
    // The empty string says that the MCO segment exists and has no document yet; a lost segment
    // would give faNumber's other text and fail here.
    for (int retrieval = 1; retrieval <= 2; ++retrieval) {
        central.answer(QStringLiteral("IR"));
        EXPECT_EQ(faNumber(central), QString()) << "retrieval " << retrieval;
    }
    // The third retrieval, the one the scenario names for the document.
    central.answer(QStringLiteral("IR"));
    EXPECT_EQ(faNumber(central), QStringLiteral("117-9876543210"));
    // One retrieval further, the document must still be there, so it was put into the stored
    // booking and not just into the copy shown at IR 3.
    central.answer(QStringLiteral("IR"));
    EXPECT_EQ(faNumber(central), QStringLiteral("117-9876543210"));
}

// Covers the case where a person is faster than the schedule: the later automatic step must not
// overwrite the number.
TEST(SimulatedCentralSystem, ADocumentIssuedAtTheTerminalSurvivesTheNextRetrieval)
{
    SimulatedCentralSystem central(shipped("waiting-for-fa"));
    // S4 is the number of the MCO segment in the display. No ET follows, and still the document
    // outlives the next IR, unlike the remark in the ignore test.
    EXPECT_TRUE(central.answer(QStringLiteral("FA117-5555555555/S4")).carriedOut);
    central.answer(QStringLiteral("IR"));
    EXPECT_EQ(faNumber(central), QStringLiteral("117-5555555555"));
    // The scheduled one finds the segment complete and changes nothing.
    central.answer(QStringLiteral("IR"));
    // This is the third IR, at which the scenario would have issued 117-9876543210.
    central.answer(QStringLiteral("IR"));
    EXPECT_EQ(faNumber(central), QStringLiteral("117-5555555555"));
}

// A person may issue a document before the central side does: each retrieval says what
// the central side did and how long is left for each document it still plans to issue.
TEST(SimulatedCentralSystem, EachRetrievalTellsHowLongIsLeftBeforeTheCentralSideIssuesTheDocument)
{
    // Builds the expected note. The seconds are the retrievals still to come times 5: planned for
    // IR 3 and seen at IR 1, that is 2 times 5, so 10. The document fills both places marked %1.
    const auto planned = [](const char* document, int retrieval, int seconds, int segment) {
        return QStringLiteral("the central side issues document %1 itself at IR %2, about %3 s from now (the script "
                              "retrieves every 5 s while it waits); to issue it yourself first, type FA%1/S%4")
            .arg(QLatin1String(document))
            .arg(retrieval)
            .arg(seconds)
            .arg(segment);
    };
    // notesPerRetrieval holds one list for each IR sent, and an empty list means that the answer
    // must carry no notes. typedFirst may be empty, and then nothing is sent before the
    // retrievals.
    struct Case {
        const char* scenario;
        QString typedFirst;
        QList<QStringList> notesPerRetrieval;
    };
    const QList<Case> cases{
        {"waiting-for-fa",
         QString(),
         {{planned("117-9876543210", 3, 10, 4)},
          {planned("117-9876543210", 3, 5, 4)},
          {QStringLiteral("the central side carried out at IR 3: FA 1 117-9876543210")},
          {}}},
        {"waiting-for-fa", QStringLiteral("FA117-5555555555/S4"), {{}, {}, {}}},
        // The first document is there until it is voided at the second retrieval.
        {"losing-fa",
         QString(),
         {{planned("117-1234567894", 4, 15, 5)},
          {QStringLiteral("the central side carried out at IR 2: CANCEL FA 1"), planned("117-1234567893", 4, 10, 4),
           planned("117-1234567894", 4, 10, 5)},
          {planned("117-1234567893", 4, 5, 4), planned("117-1234567894", 4, 5, 5)},
          {QStringLiteral("the central side carried out at IR 4: FA 1 117-1234567893"),
           QStringLiteral("the central side carried out at IR 4: FA 2 117-1234567894")}}},
    };
    for (const Case& c : cases) {
        // A new object for each row, since the retrieval count starts with it.
        SimulatedCentralSystem central(shipped(c.scenario));
        if (!c.typedFirst.isEmpty()) {
            // Notes come with retrievals; typing the document gives none.
            EXPECT_TRUE(central.answer(c.typedFirst).notes.isEmpty());
        }
        for (qsizetype i = 0; i < c.notesPerRetrieval.size(); ++i) {
            EXPECT_EQ(central.answer(QStringLiteral("IR")).notes, c.notesPerRetrieval.at(i))
                << c.scenario << " " << c.typedFirst.toStdString() << ", IR " << i + 1;
        }
    }
}

TEST(SimulatedCentralSystem, RejectsByPatternOnceOrEveryTime)
{
    // In a pattern "?" stands for one character and "*" for the rest of the entry. The text after
    // => replaces the standard rejection, which the other two lines leave as it is.
    SimulatedCentralSystem central(written("office X\nname A/B\nreject once RT => SYSTEM BUSY\n"
                                           "reject always OS *\nreject always TQ?\n"));
    // Typed in small letters and still matched by RT, so entries are put in capitals before the
    // pattern is tried.
    EXPECT_EQ(central.answer(QStringLiteral("rt")).display, QStringLiteral("SYSTEM BUSY"));
    // The once rule was used up by the entry above, so the same entry now goes through.
    EXPECT_TRUE(central.answer(QStringLiteral("RT")).carriedOut);
    // Two rounds show that an always rule is not used up.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(central.answer(QStringLiteral("OS SK PTA")).display, QStringLiteral("TRANSACTION REJECTED"));
        EXPECT_EQ(central.answer(QStringLiteral("TQM")).display, QStringLiteral("TRANSACTION REJECTED"));
    }
    // TQ? must fit the whole entry: TQM has three characters and is rejected, TQTP has four and is
    // answered normally.
    EXPECT_EQ(central.answer(QStringLiteral("TQTP")).display, QStringLiteral("TST PANEL\nNO TST RECORD EXISTS"));
}

TEST(SimulatedCentralSystem, RejectsTheKthEntryWhateverItIsAndCarriesOutTheOthers)
{
    // The second row leaves out the display, which then falls back to the standard rejection text.
    for (const auto& [line, display] : {std::pair{"reject-entry 2 => TST LOCKED", "TST LOCKED"},
                                        std::pair{"reject-entry 2", "TRANSACTION REJECTED"}}) {
        SimulatedCentralSystem central(written((std::string("office X\nname A/B\n") + line + "\n").c_str()));
        EXPECT_TRUE(central.answer(QStringLiteral("RM FIRST")).carriedOut);
        const HostAnswer second = central.answer(QStringLiteral("RM SECOND"));
        EXPECT_FALSE(second.carriedOut) << line;
        EXPECT_EQ(second.display, QLatin1String(display)) << line;
        // Repeats the rejected text exactly, which shows that the rule goes by position and not by
        // what the entry says.
        EXPECT_TRUE(central.answer(QStringLiteral("RM SECOND")).carriedOut) << "only the second entry";
        const QString dump = central.dump();
        EXPECT_TRUE(dump.contains(QLatin1String("RM FIRST")));
        // One occurrence, from the third entry. Two would mean that the second had been written in
        // spite of its rejection.
        EXPECT_EQ(dump.count(QLatin1String("RM SECOND")), 1) << "the rejected entry wrote nothing";
    }
}

// The delay and the drop are values in the answer for the caller to act on, so the test itself
// runs without waiting.
TEST(SimulatedCentralSystem, DelaysEveryAnswerAndDropsTheConnectionAfterEntryK)
{
    // drop-after 2 lets two entries pass and marks the third.
    SimulatedCentralSystem central(written("office X\ndelay 250\ndrop-after 2\n"));
    for (int entry = 1; entry <= 2; ++entry) {
        const HostAnswer answer = central.answer(QStringLiteral("PV"));
        EXPECT_EQ(answer.delayMs, 250);
        EXPECT_FALSE(answer.dropConnection) << "entry " << entry;
    }
    EXPECT_TRUE(central.answer(QStringLiteral("PV")).dropConnection);
    // The drop happens once. With the fourth entry the count is past the point and answers are
    // normal again, as after a new connection.
    EXPECT_FALSE(central.answer(QStringLiteral("PV")).dropConnection);
}

// The point is named by the entry sent there: the day's office check before it, or a
// person's entry, moves it not.
TEST(SimulatedCentralSystem, DropsTheConnectionAtTheNamedMatchOfAnEntryWhateverCameBefore)
{
    // breaksAt is an index into entries. In the first row PV does not match, so the second IR is
    // at index 2; without PV, in the next row, it is at 1. In the third row " ir " counts as a
    // match despite its blanks and small letters. The last row has two matches where three are
    // needed, hence -1.
    const struct {
        const char* scenario;
        QStringList entries;
        int breaksAt; // from 0; -1 for never
    } cases[] = {
        {"drop-at 2 IR", {QStringLiteral("PV"), QStringLiteral("IR"), QStringLiteral("IR"), QStringLiteral("IR")}, 2},
        {"drop-at 2 IR", {QStringLiteral("IR"), QStringLiteral("IR"), QStringLiteral("IR")}, 1},
        {"drop-at 2 IR", {QStringLiteral("IR"), QStringLiteral("RT"), QStringLiteral(" ir "), QStringLiteral("IR")}, 2},
        {"drop-at 1 TTU/*", {QStringLiteral("PV"), QStringLiteral("TTU/T1/PTA"), QStringLiteral("TTU/T1")}, 1},
        {"drop-at 3 IR", {QStringLiteral("IR"), QStringLiteral("IR"), QStringLiteral("RT")}, -1},
    };
    for (const auto& c : cases) {
        SimulatedCentralSystem central(
            written((QByteArray("office X\nlocator ABC123\nname A/B\n") + c.scenario + "\n").constData()));
        // Every entry is compared, those after the break too, so a third IR that broke the
        // connection again would fail.
        for (int i = 0; i < c.entries.size(); ++i)
            EXPECT_EQ(central.answer(c.entries.at(i)).dropConnection, i == c.breaksAt)
                << c.scenario << ", entry " << i << " of " << c.entries.join(QLatin1Char(' ')).toStdString();
    }
}

TEST(SimulatedCentralSystem, TheDumpShowsTheStoredBookingWhereItDiffers)
{
    SimulatedCentralSystem central(shipped("demo"));
    // Changes the working copy without an ET, so the two bookings in the dump now differ.
    central.answer(QStringLiteral("TTU/T1/PTA/FIF/FASEK5000/EQ/TX/NVA16MAR"));
    // Something sent to a printer appears in its own section at the end of the dump.
    central.answer(QStringLiteral("PRT/RT"));
    const QString dump = central.dump();
    const qsizetype stored = dump.indexOf(QLatin1String("== STORED BOOKING"));
    // Fatal because the position splits the text below. indexOf gives -1 for a missing section,
    // and left(-1) would return the whole dump, making the next check meaningless.
    ASSERT_GT(stored, 0);
    // Before the heading stands the working copy with the update; after it, the stored booking
    // must be without it.
    EXPECT_TRUE(dump.left(stored).contains(QLatin1String("PTA     FIF/FASEK5000/EQ/TX/NVA16MAR")));
    EXPECT_FALSE(dump.mid(stored).contains(QLatin1String("PTA     FIF")));
    EXPECT_TRUE(dump.endsWith(QLatin1String("== SENT\nPRINT RT\n")));
}

TEST(SimulatedCentralSystem, ReadsChangesAndAssociationsAsAHostDoes)
{
    SimulatedCentralSystem central(shipped("demo"));
    // Sends the entry, reports a refusal with its display, and returns the display for the caller
    // to search. The object is captured by reference, so changes add up from line to line and the
    // steps below cannot be reordered freely.
    const auto display = [&](const char* entry) {
        const HostAnswer answer = central.answer(QString::fromLatin1(entry));
        EXPECT_TRUE(answer.carriedOut) << entry << ": " << answer.display.toStdString();
        return answer.display;
    };
    // A change replaces the text; a passenger type or association written replaces the
    // element's own, one not written stays.
    EXPECT_TRUE(display("FPPAX CHECK/P1-2").contains(QLatin1String(" 13 FP PAX CHECK/P1-2")));
    // No association is written here, so the P1-2 given when the element was made stays.
    EXPECT_TRUE(display("13/PAX CHECK").contains(QLatin1String(" 13 FP PAX CHECK/P1-2")));
    // Here both are written, and INF and P1 take the place of PAX and P1-2.
    EXPECT_TRUE(display("13/INF CASH/P1").contains(QLatin1String(" 13 FP INF CASH/P1")));
    // The remark's own S3-4 is kept while its text is replaced.
    EXPECT_TRUE(display("12/PWCT SK AT CPH").contains(QLatin1String(" 12 RM PWCT SK AT CPH/S3-4")));
    // The slash in "A/P BEFORE" is part of the text although a P follows it; only the "/S3" at the
    // end is read as an association. The line break in the expected text makes sure nothing comes
    // after it.
    EXPECT_TRUE(display("12/PWCT SK AT ARN A/P BEFORE DEPARTURE/S3")
                    .contains(QLatin1String(" 12 RM PWCT SK AT ARN A/P BEFORE DEPARTURE/S3\n")));
    EXPECT_TRUE(display("7/OK/CPHSK0001/Q").contains(QLatin1String("  7 TK OK/CPHSK0001/Q")));
    // Accepted because the date has no year, so 29FEB may exist, whereas 31APR is refused in the
    // rejection table.
    EXPECT_TRUE(display("7/TL29FEB").contains(QLatin1String("  7 TK TL29FEB")));
    EXPECT_TRUE(display("OP17MAR/CHECK PTA").contains(QLatin1String("OP 17MAR/CHECK PTA")));
    EXPECT_TRUE(display("RMA/S3+4").contains(QLatin1String("RM A/S3+4")));

    // ";" ends a change the way it ends any element: the rest is entries of its own.
    const QString joined = display("12/SHORT;RMADDED/P1;XE13");
    // The S3 comes from the change two remarks above and not from this entry, which wrote none.
    EXPECT_TRUE(joined.contains(QLatin1String(" 12 RM SHORT/S3")));
    EXPECT_TRUE(joined.contains(QLatin1String("RM ADDED/P1")));
    // XE13 still meets the FP element: had the added remark been put in front of it, 13 would name
    // something else and this text would remain.
    EXPECT_FALSE(joined.contains(QLatin1String("FP INF CASH")));
}

// The total is worked out from the update itself, not taken from what the stored fare showed
// before.
TEST(SimulatedCentralSystem, ATSTUpdateShowsTheTotalOfWhatItSets)
{
    SimulatedCentralSystem central(shipped("demo"));
    // Worked through: 5000 + 200 + 100.50 gives 5300.5, without the closing zero. With a fare in
    // USD and an EQ amount the total is in the EQ currency, 5000 + 300. The line break after each
    // amount is needed, as "SEK5300" alone would also be found in "SEK5300.5".
    const struct {
        const char* entry;
        const char* total;
    } cases[] = {
        {"TTU/T1/FIF/FASEK1/EQ/TX", "TOTAL   SEK1\n"},
        {"TTU/T1/FIF/FASEK5000/EQ/TXSEK200YQ,SEK100.50SE", "TOTAL   SEK5300.5\n"},
        {"TTU/T1/PTA/FIF/FAUSD500/EQSEK5000/TXSEK300YQ", "TOTAL   SEK5300\n"},
        {"TTU/T1/PTA/FIF/FASEK5000/EQ/TXSEK250XSGO", "TOTAL   SEK5250\n"},
    };
    // The rows update the same tst one after another, so they also show that an update replaces
    // the taxes: the 300.50 of the second row is not in the third row's total.
    for (const auto& c : cases) {
        const HostAnswer answer = central.answer(QString::fromLatin1(c.entry));
        EXPECT_TRUE(answer.display.contains(QString::fromLatin1(c.total))) << c.entry << "\n"
                                                                           << answer.display.toStdString();
    }
}

// Covers the long tax code XSGO on both ways in, from the scenario text and from a typed update.
TEST(SimulatedCentralSystem, ShowsLongTaxCodesAListedFormOfPaymentAndAListOfOne)
{
    // The elements are numbered 1 for the name, 2 for the flight and 3 for the form of payment.
    // listfop stands without a value, and tst-list always makes TQT answer with a list although
    // there is a single tst. The total fits the parts: 1800 + 250 = 2050.
    SimulatedCentralSystem central(parseScenario(R"(office STOXX2100
tst-list always
name SMITH/JOHN MR
air SK 1471 Y 02MAY ARN GOT
element FP CASH TST=1
tst 1
  pax 1
  seg 2
  listfop
  fare SEK1800
  tax SEK250XSGO
  total SEK2050
)",
                                                 QStringLiteral("t.scn")));
    // The FOP column is expected blank. The 34 blanks run from column 6 to 39, so the segment
    // number lands at 40, under the S of SEGMENTS.
    EXPECT_EQ(central.answer(QStringLiteral("TQT")).display,
              QStringLiteral("TST  P        FOP                       SEGMENTS\n1    1") + QString(34, QLatin1Char(' '))
                  + QStringLiteral("2"));
    // Naming the tst gets the full display instead of the list.
    const QString display = central.answer(QStringLiteral("TQT/T1")).display;
    EXPECT_TRUE(display.contains(QStringLiteral("\nTAX     SEK250XSGO\n"))) << display.toStdString();
    EXPECT_TRUE(display.contains(QStringLiteral("\nFP        3 CASH"))) << "the display keeps the FP element";
    // Sends the same tax back as an entry, so a reader that cut the code to two letters would show
    // in the next check.
    central.answer(QStringLiteral("TTU/T1/PTA/FIF/FASEK1800/EQ/TXSEK250XSGO"));
    EXPECT_TRUE(central.answer(QStringLiteral("TQT/T1")).display.contains(QStringLiteral("\nTAX     SEK250XSGO\n")));
}
