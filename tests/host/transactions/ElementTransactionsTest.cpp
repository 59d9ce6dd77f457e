/*
 * Sends the entries that the transaction classes build to an in-process central system and reads
 * the booking back to see what they did. A test fills a parameter list, lets a class turn it into
 * entry text, sends that through the host session, then checks both the reply and the stored
 * element. New elements in the demo scenario are numbered from 13, so tables of cases load a new
 * host for each case to keep that number fixed. The remark splitter's pieces are joined with
 * semicolons and sent as one entry, while its length bound is checked on the strings alone,
 * without a host.
 */
#include "HostFixture.h"
#include "QtPrinters.h"

#include "host/ScriptUtil.h"
#include "host/transactions/RMStringSplitter.h"
#include "host/transactions/TransElementChange.h"
#include "host/transactions/TransFM.h"
#include "host/transactions/TransFO.h"
#include "host/transactions/TransFP.h"
#include "host/transactions/TransFV.h"
#include "host/transactions/TransOP.h"
#include "host/transactions/TransRM.h"
#include "link/TransactionKeys.h"

#include <QJsonArray>

#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

// Lets a case write its items as one braced list, since they go into a ParamList through Add. The
// order given here does not decide the order in the entry: the FO cases list strKeyIATANumber
// before strKeyCity, and the entry has STO before 12345678.
ParamList keys(std::initializer_list<std::pair<QString, ParamValue>> values)
{
    ParamList list;
    for (const auto& [key, value] : values)
        list.Add(key, value);
    return list;
}

// Takes the reader by its base class, so one class can judge the reply to another's entry; the
// tests below use TransRM and TransElementChange for all replies. A refusal such as CHECK
// PASSENGER ASSOCIATION comes out as false, not as an exception.
bool accepted(const ElementTransaction& reader, const QString& response)
{
    return ScriptUtil::ItemToFlag(reader.ParseResponse(response).Item(TransactionKeys::blnKeyPNRFound));
}

// The element's text as the terminal's copy holds it, by element number.
QString element(HostFixture& host, int number)
{
    // A missing or non-numeric "nr" reads as 0, so it cannot match the numbers asked for here,
    // which start at 1.
    for (const auto& value : host.session->ActivePNR().value(QLatin1String("elements")).toArray())
        if (value.toObject().value(QLatin1String("nr")).toInt() == number)
            return value.toObject().value(QLatin1String("code")).toString() + QLatin1Char(' ')
                   + value.toObject().value(QLatin1String("text")).toString();
    // No element has this number. Tests rely on the empty result to show that nothing was added.
    return QString();
}

// The list carries only the element's number and its new value, not its code. With "7" and "OK",
// TransElementChange builds 7/OK.
ParamList change(const char* number, const char* value)
{
    return keys({{TransactionKeys::strKeyElementNr, QString::fromLatin1(number)},
                 {TransactionKeys::strKeyNewValue, QString::fromLatin1(value)}});
}

} // namespace

TEST(NewElements, EachClassBuildsAnEntryTheCentralSystemAddsToTheBooking)
{
    struct Case {
        const char* name;
        // A function, not a finished string, because each class is a different type and takes its
        // own set of keys.
        std::function<QString()> build;
        const char* entry;
        // What the booking holds afterwards is shorter than the entry: associations and a leading
        // passenger type are not part of the element's text. FVPAX SK/P1-2/S3 is stored as FV SK.
        const char* added;
    };
    const Case cases[] = {
        {"FO",
         [] {
             // With an empty strKeyPasID the number follows FO directly. The next case gives INF,
             // which is written before the number with a blank between them.
             return TransFO().BuildEntry(keys({{TransactionKeys::strKeyPasID, QString()},
                                               {TransactionKeys::strKeyMPDNumber, QStringLiteral("117-1234567890")},
                                               {TransactionKeys::strKeyIATANumber, QStringLiteral("12345678")},
                                               {TransactionKeys::strKeyCity, QStringLiteral("STO")},
                                               {TransactionKeys::strKeyPasAsso, QStringLiteral("1-2")},
                                               {TransactionKeys::strKeySegAsso, QStringLiteral("3-4")}}));
         },
         "FO117-1234567890/STO/12345678/P1-2/S3-4", "FO 117-1234567890/STO/12345678"},
        {"FO infant",
         [] {
             // An empty association leaves out its whole part, slash and letter included: the
             // entry ends at /P1 with no bare /S behind it.
             return TransFO().BuildEntry(keys({{TransactionKeys::strKeyPasID, QStringLiteral("INF")},
                                               {TransactionKeys::strKeyMPDNumber, QStringLiteral("117-1234567890")},
                                               {TransactionKeys::strKeyIATANumber, QStringLiteral("12345678")},
                                               {TransactionKeys::strKeyCity, QStringLiteral("STO")},
                                               {TransactionKeys::strKeyPasAsso, QStringLiteral("1")},
                                               {TransactionKeys::strKeySegAsso, QString()}}));
         },
         "FOINF 117-1234567890/STO/12345678/P1", "FO 117-1234567890/STO/12345678"},
        {"FP for the PTA at an LH office",
         [] {
             // With both flags on, CASH becomes O/PT/CASHAGT. The next case has both off and its
             // text goes out unchanged.
             return TransFP().BuildEntry(keys({{TransactionKeys::strKeyPasID, QStringLiteral("PAX")},
                                               {TransactionKeys::strKeyText, QStringLiteral("CASH")},
                                               {TransactionKeys::strKeyPasAsso, QStringLiteral("1,2")},
                                               {TransactionKeys::strKeySegAsso, QString()},
                                               {TransactionKeys::blnKeyPTA, true},
                                               {TransactionKeys::blnKeyLH, true}}));
         },
         "FPPAX O/PT/CASHAGT/P1,2", "FP O/PT/CASHAGT"},
        {"FP",
         [] {
             // The association keys are absent here, not empty, and the entry must still end after
             // the text.
             return TransFP().BuildEntry(keys({{TransactionKeys::strKeyPasID, QString()},
                                               {TransactionKeys::strKeyText, QStringLiteral("CASH+CHECK")},
                                               {TransactionKeys::blnKeyPTA, false},
                                               {TransactionKeys::blnKeyLH, false}}));
         },
         "FPCASH+CHECK", "FP CASH+CHECK"},
        {"FV",
         [] {
             return TransFV().BuildEntry(keys({{TransactionKeys::strKeyPasID, QStringLiteral("PAX")},
                                               {TransactionKeys::strKeyText, QStringLiteral("SK")},
                                               {TransactionKeys::strKeyPasAsso, QStringLiteral("1-2")},
                                               {TransactionKeys::strKeySegAsso, QStringLiteral("3")}}));
         },
         "FVPAX SK/P1-2/S3", "FV SK"},
        {"FM",
         [] {
             return TransFM().BuildEntry(keys({{TransactionKeys::strKeyPasID, QString()},
                                               {TransactionKeys::strKeyText, QStringLiteral("250A")},
                                               {TransactionKeys::strKeyPasAsso, QStringLiteral("2")},
                                               {TransactionKeys::strKeySegAsso, QString()}}));
         },
         "FM250A/P2", "FM 250A"},
        {"RM",
         [] {
             // The star is part of the remark's text and is stored with it; only the associations
             // are taken off.
             return TransRM().BuildEntry(
                 keys({{TransactionKeys::strKeyText, QStringLiteral("*PTA TTL SEK10600 + SEK150XP")},
                       {TransactionKeys::strKeyPasAsso, QStringLiteral("1-2")},
                       {TransactionKeys::strKeySegAsso, QStringLiteral("3-4")}}));
         },
         "RM*PTA TTL SEK10600 + SEK150XP/P1-2/S3-4", "RM *PTA TTL SEK10600 + SEK150XP"},
        {"RM beginning like a passenger type",
         [] {
             // PAX is the remark's own first word here, so it must stay in the stored text, unlike
             // the PAX of the FP and FV cases, which is taken off.
             return TransRM().BuildEntry(keys({{TransactionKeys::strKeyText, QStringLiteral("PAX WILL COLLECT AT ARN")},
                                               {TransactionKeys::strKeyPasAsso, QString()},
                                               {TransactionKeys::strKeySegAsso, QString()}}));
         },
         "RMPAX WILL COLLECT AT ARN", "RM PAX WILL COLLECT AT ARN"},
        {"OP",
         [] {
             // The date goes before the text in the entry, although the list gives it second.
             return TransOP().BuildEntry(keys({{TransactionKeys::strKeyText, QStringLiteral("CHECK PTA")},
                                               {TransactionKeys::strKeyDate, QStringLiteral("17MAR")}}));
         },
         "OP17MAR/CHECK PTA", "OP 17MAR/CHECK PTA"},
    };
    for (const Case& c : cases) {
        HostFixture host = HostFixture::shipped("demo");
        const QString entry = c.build();
        EXPECT_EQ(entry, QString::fromLatin1(c.entry)) << c.name;
        EXPECT_TRUE(accepted(TransRM(), host.session->SendEntryEx(entry))) << c.name;
        // Also proves that the entry made an element at all, since a number not in use reads as an
        // empty string.
        EXPECT_EQ(element(host, 13), QString::fromLatin1(c.added)) << c.name;
    }
}

TEST(NewElements, JoinedEntriesGoInTogetherOrNotAtAll)
{
    HostFixture host = HostFixture::shipped("demo");
    const QString good = QStringLiteral("FPPAX O/PT/CASH/P1-2;FVSK;RM*FARE:2600,TAX:200,PTA:100;");
    // The three pieces become elements 13, 14 and 15 in the order written, so finding the remark
    // at 15 shows that the two before it went in as well. The semicolon at the end adds no fourth
    // piece.
    EXPECT_TRUE(accepted(TransRM(), host.session->SendEntryEx(good)));
    EXPECT_EQ(element(host, 15), QStringLiteral("RM *FARE:2600,TAX:200,PTA:100"));

    // The first piece could stand alone; the second names passenger 7 and is refused. The same
    // host is used on purpose: 16 is the next free number, where the FM would appear if the pieces
    // were taken one by one.
    const QString bad = QStringLiteral("FMPAX 4;RMPWCT SK/P7;");
    const QString response = host.session->SendEntryEx(bad);
    EXPECT_EQ(response, QStringLiteral("CHECK PASSENGER ASSOCIATION"));
    EXPECT_FALSE(accepted(TransRM(), response));
    EXPECT_EQ(element(host, 16), QString()) << "the good piece of a refused entry is not added";
}

TEST(RMStringSplitter, CutsALongRemarkIntoRemarksTheCentralSystemTakes)
{
    const QString words = QStringLiteral("WORD ").repeated(60).trimmed(); // 299 characters
    const QStringList pieces =
        RMStringSplitter().SplitEntry(QStringLiteral("RM*") + words + QStringLiteral("/P1-2/S3"));
    // The star is repeated in each piece and counts towards the 124 characters, which leaves 123
    // for words. That holds 24 words (24 * 5 - 1 = 119), so 60 words need three pieces.
    ASSERT_EQ(pieces.size(), 3);
    for (const QString& piece : pieces) {
        EXPECT_TRUE(piece.startsWith(QLatin1String("RM*"))) << piece.toStdString();
        EXPECT_TRUE(piece.endsWith(QLatin1String("/P1-2/S3"))) << piece.toStdString();
        // Takes off the 2 characters of RM and the 8 of /P1-2/S3, leaving the text that the limit
        // of 124 applies to.
        EXPECT_LE(piece.size() - 2 - 8, 124) << piece.toStdString();
    }
    HostFixture host = HostFixture::shipped("demo");
    // The uncut remark has 300 characters with its star. Its refusal must add nothing, or the
    // pieces sent next would not start at 13.
    EXPECT_EQ(host.session->SendEntryEx(QStringLiteral("RM*") + words), QStringLiteral("REMARK TOO LONG"));
    EXPECT_TRUE(accepted(TransRM(), host.session->SendEntryEx(pieces.join(QLatin1Char(';')))));
    QString rejoined;
    // Skips "RM " and puts one blank between pieces. A cut inside a word would therefore show as
    // an extra blank and fail the comparison.
    for (int number = 13; number <= 15; ++number)
        rejoined += element(host, number).mid(3) + QLatin1Char(' ');
    EXPECT_EQ(rejoined.remove(QLatin1Char('*')).simplified(), words);
}

TEST(RMStringSplitter, EveryPieceOfAnAwkwardRemarkIsTaken)
{
    // Each text is just over 124 characters or has its blanks around that point: 124 + 3 = 127,
    // 123 + 4 + 20 = 147 and 120 + 9 = 129.
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"blanks left over behind the last cut", QString(124, QLatin1Char('X')) + QStringLiteral("   ")},
        {"a run of blanks at the cut",
         QString(123, QLatin1Char('X')) + QStringLiteral("    ") + QString(20, QLatin1Char('Y'))},
        {"a piece that begins with a passenger type", QString(120, QLatin1Char('X')) + QStringLiteral(" INF BABY")},
    };
    for (const auto& c : cases) {
        HostFixture host = HostFixture::shipped("demo");
        const QStringList pieces = RMStringSplitter().SplitEntry(QStringLiteral("RM") + c.text + QStringLiteral("/S3"));
        ASSERT_FALSE(pieces.isEmpty()) << c.name;
        EXPECT_TRUE(accepted(TransRM(), host.session->SendEntryEx(pieces.join(QLatin1Char(';'))))) << c.name;
        QString rejoined;
        // The number of pieces differs between the cases, so the range follows it. If a piece were
        // not stored as its own element, its text would be missing below.
        for (int number = 13; number < 13 + pieces.size(); ++number)
            rejoined += element(host, number).mid(3) + QLatin1Char(' ');
        // Both sides are simplified because blanks at a cut may be lost and a run of them counts
        // as one; the words and their order must survive.
        EXPECT_EQ(rejoined.simplified(), c.text.simplified()) << c.name;
    }
}

TEST(RMStringSplitter, KeepsShortAndOtherEntriesAndCutsHardWithoutBlanks)
{
    const RMStringSplitter splitter;
    EXPECT_EQ(splitter.SplitEntry(QStringLiteral("RMSHORT/S3")), QStringList{QStringLiteral("RMSHORT/S3")});
    EXPECT_EQ(splitter.SplitEntry(QStringLiteral("FPCASH")), QStringList{QStringLiteral("FPCASH")});
    EXPECT_TRUE(splitter.SplitEntry(QString()).isEmpty());
    // One character over the limit and no blank to cut at: 124 go into the first piece and the
    // last X gets a remark of its own.
    const QStringList hard = splitter.SplitEntry(QStringLiteral("RM") + QString(125, QLatin1Char('X')));
    ASSERT_EQ(hard.size(), 2);
    EXPECT_EQ(hard.at(0).size(), 2 + 124);
    EXPECT_EQ(hard.at(1), QStringLiteral("RMX"));
}

// A remark's pieces go out together in one entry: the text the room allows must fit
// whatever its shape, and the room must not be thrown away on a shape that never comes.
TEST(RMStringSplitter, TheLongestTextWithinAnEntryFitsItHoweverItsBlanksFall)
{
    const auto repeated = [](const QString& unit) {
        // Captures unit by value, as the returned function outlives the call that made it. Repeats
        // the unit past the length and trims: "WORD " at length 7 gives "WORD WO".
        return [unit](qsizetype length) {
            QString text;
            while (text.size() < length)
                text += unit;
            return text.left(length);
        };
    };
    // "A " and this word make 125 characters, one too many for a piece, so they cannot share one.
    // With a star in front, 123 still fills a piece exactly.
    const QString longWord(123, QLatin1Char('W'));
    const struct {
        const char* name;
        std::function<QString(qsizetype)> text;
    } shapes[] = {
        {"words of four letters", repeated(QStringLiteral("WORD "))},
        {"no blank at all", repeated(QStringLiteral("X"))},
        // Each cut falls behind the short word: two pieces for every 126 characters.
        {"a short word before each long one", repeated(QStringLiteral("A ") + longWord + QLatin1Char(' '))},
        {"a short word behind each hard cut", repeated(QStringLiteral("A ") + longWord + QStringLiteral("WW"))},
        {"runs of blanks", repeated(QStringLiteral("XXXX     "))},
    };
    for (const auto& shape : shapes) {
        for (const bool backOffice : {false, true}) {
            for (const QString& associations : {QString(), QStringLiteral("/P1-2/S3-4")}) {
                for (const qsizetype entryLength : {qsizetype{239}, qsizetype{511}}) {
                    SCOPED_TRACE(::testing::Message()
                                 << shape.name << (backOffice ? ", back office" : "") << ", associations "
                                 << associations.toStdString() << ", entry " << entryLength);
                    // The bound is worked out from lengths and the back office flag without seeing
                    // the text, so it has to hold for the worst of the shapes.
                    const qsizetype longest =
                        RMStringSplitter::longestTextWithin(entryLength, associations.size(), backOffice);
                    qsizetype longestJoined = 0;
                    // Tries each length, not just the longest, because one more character can move
                    // a cut and change the number of pieces. The star counts as part of the
                    // length, so the shape gets one character less with it.
                    for (qsizetype length = 1; length <= longest; ++length) {
                        const QString text =
                            (backOffice ? QStringLiteral("*") : QString()) + shape.text(length - (backOffice ? 1 : 0));
                        const QString joined =
                            RMStringSplitter().SplitEntry(QStringLiteral("RM") + text + associations).join(u';');
                        longestJoined = std::max(longestJoined, joined.size());
                        ASSERT_LE(joined.size(), entryLength) << "a text of " << length << " characters";
                    }
                    // Compares as std::string because two char pointers would compare addresses.
                    // The check keeps the bound from being too small: for an entry of 239 with 10
                    // characters of associations, the longest joined text must exceed 239 - 2 * (4
                    // + 10) = 211. It also fails if the loop above never ran.
                    if (shape.name == std::string("a short word before each long one")) {
                        // Within two pieces of what the worst shape needs.
                        EXPECT_GT(longestJoined,
                                  entryLength - 2 * (QStringLiteral("RM;*").size() + associations.size()));
                    }
                }
            }
        }
    }
}

TEST(ElementChanges, EachChangeableClassChangesTheElementItIsGiven)
{
    struct Case {
        const char* name;
        std::function<QString(const ParamList&)> build;
        ParamList input;
        // Must match the number inside input: one says which element to change, the other which
        // one to read back.
        int number;
        const char* changed;
    };
    const Case cases[] = {
        {"TK",
         [](const ParamList& l) { return TransElementChange().BuildChangeEntry(l) + QStringLiteral("/STOSK0001/Q"); },
         change("7", "OK"), 7, "TK OK/STOSK0001/Q"},
        {"FP", [](const ParamList& l) { return TransFP().BuildChangeEntry(l); }, change("9", "O/PT/CASHAGT"), 9,
         "FP O/PT/CASHAGT"},
        {"FV", [](const ParamList& l) { return TransFV().BuildChangeEntry(l); }, change("11", "AY"), 11, "FV AY"},
        {"FM", [](const ParamList& l) { return TransFM().BuildChangeEntry(l); }, change("10", "250A"), 10, "FM 250A"},
        {"RM", [](const ParamList& l) { return TransRM().BuildChangeEntry(l); }, change("12", "PWCT LH AT FRA"), 12,
         "RM PWCT LH AT FRA"},
    };
    // The expected texts start with the element's code, so a change sent to the wrong number shows
    // up even when its value is right.
    for (const Case& c : cases) {
        HostFixture host = HostFixture::shipped("demo");
        EXPECT_TRUE(accepted(TransElementChange(), host.session->SendEntry(c.build(c.input)))) << c.name;
        EXPECT_EQ(element(host, c.number), QString::fromLatin1(c.changed)) << c.name;
    }
}

TEST(ElementChanges, TheTicketingChangeIsItsOwnEntryAndRejectionsReadAsNotFound)
{
    // The entry ends after the new value; the /STOSK0001/Q in the TK case above is added by the
    // test itself.
    EXPECT_EQ(TransElementChange().BuildEntry(change("7", "OK")), QStringLiteral("7/OK"));
    HostFixture host = HostFixture::shipped("demo");
    // In turn: a number beyond the demo booking's elements, a change to the name, a change with no
    // new value, and text that does not begin with an element number.
    for (const char* entry : {"40/CASH", "1/SMITH/JOHN MRS", "12/", "XYZ"}) {
        const QString response = host.session->SendEntry(QString::fromLatin1(entry));
        EXPECT_FALSE(accepted(TransElementChange(), response)) << entry;
    }
    // The reply alone would not show whether the name had been changed all the same.
    EXPECT_EQ(element(host, 1), QStringLiteral("NM SMITH/JOHN MR"));
}
