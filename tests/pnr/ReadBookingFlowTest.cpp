/*
 * Runs the program's start-up against small scenario texts and checks what it takes from the
 * booking, which entries it sends and which message stops it. Most tests take the booking of
 * oneMCOBooking(), change, remove or add lines and hand it to start(), then look at the run's
 * records, the boxes shown and the entries sent. Settings and the link wrapper are put in place
 * before start(), because the run meets them while start() is under way. Tests that loop over
 * cases call again() at the top of each round, ahead of the settings. Where a test goes on to read
 * the form or the booking record, it first asserts that the run has not ended.
 */
#include "BookingRun.h"
#include "BrokenLink.h"

#include "context/ErrorDefinitions.h"
#include "dialog/FrmPTA.h"
#include "records/MCOInfo.h"
#include "records/PNRInfo.h"

#include <QLineEdit>

namespace {

using ReadBooking = BookingRun;

// Entries are compared with this text whole, so an entry with anything added before or after it
// does not count as this one.
const QString kOSIEntry = QStringLiteral("OS SK PTA");

} // namespace

TEST_F(ReadBooking, NoActiveBookingStopsTheRunBeforeAnythingIsRead)
{
    // The scenario names an office and no booking, so the office check can be answered while the
    // read of the booking finds nothing.
    RunContext& run = start("office STOXX2100\n");

    ASSERT_EQ(prompt().shown().size(), 1);
    EXPECT_EQ(prompt().shown().first().text, Err::RetrievePNR.text);
    EXPECT_EQ(prompt().shown().first().style, MessageStyle::Warning);
    // PV alone shows the order: the office is asked for first, and the missing booking stops the
    // run before the next entry.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("PV")});
    EXPECT_TRUE(run.endedInOrder());
}

TEST_F(ReadBooking, ABookingNeverEndedStopsAtTheLocatorBeforeAnythingElseIsAsked)
{
    // With XX demanded as well, a check for mandatory elements made before the one for the locator
    // would have a message of its own to show. The single box about the locator therefore fixes
    // the order of the two checks.
    setIni(QStringLiteral("STOXX2100"), QStringLiteral("MandatoryElements"), QStringLiteral("AP,XX"));
    RunContext& run = start(without(oneMCOBooking(), "locator ABC123"));

    ASSERT_EQ(prompt().shown().size(), 1);
    EXPECT_EQ(prompt().shown().first().text, Err::RecordLocatorMissing.text);
    EXPECT_EQ(prompt().shown().first().style, MessageStyle::Warning);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("PV")});
    EXPECT_TRUE(run.endedInOrder());
}

TEST_F(ReadBooking, MissingMandatoryElementsAreNamedInTheirOrderAsWritten)
{
    struct Case {
        const char* setting;
        QByteArray booking;
        QString missing;
    };
    // The missing codes are joined by a comma and a blank in the order of the setting: with AP and
    // FP taken out, "AP,TK,FP" gives "AP, FP". The setting itself is split at the comma alone, so
    // "AP, TK" asks for "AP" and " TK", and the second is not found although the booking has a TK
    // element.
    const Case cases[] = {
        {"AP,TK,FP", without(without(oneMCOBooking(), "element AP STO 08-123456"), "element FP CASH TST=1"),
         QStringLiteral("AP, FP")},
        // The codes are taken as written: the blank after the comma is searched too.
        {"AP, TK", oneMCOBooking(), QStringLiteral(" TK")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // The check for exactly one box is meant per round, so it relies on the box of the round
        // before being gone.
        again();
        setIni(QStringLiteral("STOXX2100"), QStringLiteral("MandatoryElements"), QString::fromLatin1(c.setting));
        RunContext& run = start(c.booking);

        ASSERT_EQ(prompt().shown().size(), 1);
        EXPECT_EQ(prompt().shown().first().text, Err::MandatoryMissing.text + c.missing);
        EXPECT_EQ(prompt().shown().first().style, MessageStyle::Warning);
        EXPECT_TRUE(run.isEnded());
    }
}

TEST_F(ReadBooking, ABookingWithoutTicketingElementIsRefused)
{
    // TK is left out of the mandatory list on purpose: the refusal must come from the check for
    // the ticketing element itself, with its own message, whatever the setting demands.
    setIni(QStringLiteral("STOXX2100"), QStringLiteral("MandatoryElements"), QStringLiteral("AP"));
    start(without(oneMCOBooking(), "element TK TL20MAR/STOXX2100"));

    EXPECT_EQ(messages(), QStringList{Err::TKMissing.text});
    EXPECT_EQ(entries(), QStringList{QStringLiteral("PV")});
}

TEST_F(ReadBooking, TheFirstTicketingElementAndTheResponsibleOfficeAreKept)
{
    QByteArray booking = oneMCOBooking();
    // The ticketing text goes on naming STOXX2100, so CPHXX0001 can reach the record only from the
    // line of the responsible office.
    booking.replace("responsible STOXX2100", "responsible CPHXX0001");
    // A second ticketing element, placed after the first. Code that kept the last one found would
    // report the action OK and a later element number.
    booking += "element TK OK\n";
    RunContext& run = start(booking);

    ASSERT_FALSE(run.isEnded()) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(run.pnrInfo->strTKElementNumber, QStringLiteral("5"));
    // The action is the two letters the ticketing text starts with, TL of "TL20MAR/STOXX2100"; the
    // text keeps them too.
    EXPECT_EQ(run.pnrInfo->strTicketingAction, QStringLiteral("TL"));
    EXPECT_EQ(run.pnrInfo->strTicketingText, QStringLiteral("TL20MAR/STOXX2100"));
    EXPECT_EQ(run.pnrInfo->strResponsibleOffice, QStringLiteral("CPHXX0001"));
    EXPECT_TRUE(run.pnrInfo->blnFPExists);
}

TEST_F(ReadBooking, TheJourneyStartsAtTheFirstSegmentFlown)
{
    struct Case {
        const char* segments;
        const char* origin;
        const char* destination;
    };
    // Origin and destination come from one and the same segment, the first with a flight. In the
    // first case the open ARN CPH is passed over and CPH LHR is taken; in the second the
    // destination is CPH, the end of the first flight, and not LHR, where the journey ends.
    const Case cases[] = {
        {"open SK Y ARN CPH\nair SK 404 Y 23MAR CPH LHR HK1\n", "CPH", "LHR"},
        {"air SK 403 Y 16MAR ARN CPH HK1\nair SK 404 Y 23MAR CPH LHR HK1\n", "ARN", "CPH"},
        // Every segment open: the first one's cities.
        {"open SK Y ARN CPH\nopen SK Y CPH LHR\n", "ARN", "CPH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segments);
        again();
        QByteArray booking = oneMCOBooking();
        booking.replace("air SK 403 Y 16MAR ARN CPH HK1\n", c.segments);
        // One segment has become two, so what belonged to segment 2 now covers 2-3 and what
        // belonged to 3 belongs to 4. The second replacement leaves the result of the first alone,
        // since "  seg 2-3" does not contain "  seg 3".
        booking.replace("  seg 2\n", "  seg 2-3\n").replace("  seg 3\n", "  seg 4\n");
        RunContext& run = start(booking);

        ASSERT_FALSE(run.isEnded()) << messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(run.pnrInfo->strOrigin, QLatin1String(c.origin));
        EXPECT_EQ(run.pnrInfo->strDestination, QLatin1String(c.destination));
    }
}

TEST_F(ReadBooking, TheAirlineIsReplacedByItsExceptionAndThenCheckedAgainstTheNotValidList)
{
    struct Case {
        const char* name;
        // Each entry is section, key and value, in the order setIni() takes them.
        QList<std::array<QString, 3>> ini;
        QString carrier; // empty: the run ends with the not-valid message
    };
    const QString office = QStringLiteral("STOXX2100");
    // An exception stands either in the office's section under FVException plus the airline code,
    // or in the shared section FVException under the code alone. The list is applied to the code
    // after replacement: SK becomes LH, and LH on the list ends the run. An office list takes the
    // place of the shared one instead of adding to it, so with AY in the office's list SK passes
    // although the shared list names it.
    const Case cases[] = {
        {"no exception", {}, QStringLiteral("SK")},
        {"office exception", {{office, QStringLiteral("FVExceptionSK"), QStringLiteral("LH")}}, QStringLiteral("LH")},
        {"shared exception",
         {{QStringLiteral("FVException"), QStringLiteral("SK"), QStringLiteral("AY")}},
         QStringLiteral("AY")},
        {"exception not valid",
         {{office, QStringLiteral("FVExceptionSK"), QStringLiteral("LH")},
          {office, QStringLiteral("AirlinesNotValid"), QStringLiteral("LH")}},
         QString()},
        {"office list wins",
         {{office, QStringLiteral("AirlinesNotValid"), QStringLiteral("AY")},
          {QStringLiteral("Airlines"), QStringLiteral("NotValid"), QStringLiteral("SK")}},
         QStringLiteral("SK")},
        {"shared list", {{QStringLiteral("Airlines"), QStringLiteral("NotValid"), QStringLiteral("SK,LH")}}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        again();
        for (const auto& value : c.ini)
            setIni(value[0], value[1], value[2]);
        RunContext& run = start(oneMCOBooking());

        if (c.carrier.isEmpty()) {
            ASSERT_EQ(prompt().shown().size(), 1);
            EXPECT_EQ(prompt().shown().first().text, Err::AirlineNotValid.text);
            EXPECT_EQ(prompt().shown().first().style, MessageStyle::Warning);
            // This booking would otherwise get the entry, as the case "absent" of the test for
            // that element shows, so its absence places the airline check before it.
            EXPECT_FALSE(entries().contains(kOSIEntry)) << "nothing is written to the booking";
        } else {
            ASSERT_FALSE(run.isEnded()) << messages().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(ptaForm(run).txtCarrier->text(), c.carrier);
        }
    }
}

TEST_F(ReadBooking, TheDocumentFieldsAreFilledFromTheMCOSegmentAndCannotBeChanged)
{
    QByteArray booking = oneMCOBooking();
    booking.replace("FM=4 FP=CASH", "FM=*M*7 FP=CC");
    RunContext& run = start(booking);

    ASSERT_FALSE(run.isEnded()) << messages().join(QLatin1Char('|')).toStdString();
    const FrmPTA& form = ptaForm(run);
    EXPECT_EQ(form.txtAirlinePrefix->text(), QStringLiteral("117"));
    EXPECT_EQ(form.txtMCONumber->text(), QStringLiteral("1234567890"));
    EXPECT_EQ(form.txtCarrier->text(), QStringLiteral("SK"));
    EXPECT_EQ(form.txtFormOfPayment->text(), QStringLiteral("CC"));
    for (const QLineEdit* field : {form.txtAirlinePrefix, form.txtMCONumber, form.txtCarrier, form.txtFormOfPayment})
        EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();
    // Only the figure is kept: "*M*7" gives 7, both on the form and in the record.
    EXPECT_EQ(form.txtCommission->text(), QStringLiteral("7"));
    EXPECT_EQ(run.mcoInfo->strCommission, QStringLiteral("7"));
    EXPECT_EQ(form.txtMCOFee->text(), QStringLiteral("150"));
}

TEST_F(ReadBooking, TheSKOtherServiceElementIsAddedOnceWhenA117DocumentHasNone)
{
    struct Case {
        const char* name;
        QByteArray extra;
        const char* document;
        bool sent;
    };
    // Two conditions decide: the document number begins with 117, and no OS element for SK with a
    // text is there. An OS element of LH, or one of SK without text, does not count as present.
    const Case cases[] = {
        {"present", "element OS SK PTA\n", "117-1234567890", false},
        {"absent", "", "117-1234567890", true},
        {"other airline only", "element OS LH PTA\n", "117-1234567890", true},
        {"SK without text", "element OS SK\n", "117-1234567890", true},
        {"not a 117 document", "", "057-1234567890", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        again();
        QByteArray booking = oneMCOBooking() + c.extra;
        // Only the last case changes the number; the others put the same text back.
        booking.replace("117-1234567890", c.document);
        RunContext& run = start(booking);

        ASSERT_FALSE(run.isEnded()) << messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(entries().count(kOSIEntry), c.sent ? 1 : 0);
    }
}

TEST_F(ReadBooking, ARefusedOSIEntryDoesNotStopTheRun)
{
    RunContext& run = start(oneMCOBooking() + "reject always OS SK*\n");

    EXPECT_FALSE(run.isEnded()) << messages().join(QLatin1Char('|')).toStdString();
    // The count of one shows that the entry was tried and, once refused, not sent again.
    EXPECT_EQ(entries().count(kOSIEntry), 1);
}

// The wait re-reads the booking from the central system, which throws away what the
// agent changed and did not end: what start-up read before must not outlive that.
TEST_F(ReadBooking, ElementNumbersAreThoseOfTheBookingAsTheWaitLeftIt)
{
    QByteArray booking = oneMCOBooking();
    booking.replace("element TK", "element RM CALL BEFORE TICKETING\nelement TK");
    // Loading apart from starting leaves room to change the terminal's copy before the run begins;
    // start() without a booking then runs on what was loaded.
    SimulatedCentralSystem& central = load(booking);
    // The agent cancelled the remark and did not end the transaction, so the ticketing
    // element moved up from 6 to 5 in the terminal's copy only.
    ASSERT_TRUE(central.answer(QStringLiteral("XE5")).carriedOut);
    RunContext& run = start();

    ASSERT_FALSE(run.isEnded()) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(entries().contains(QStringLiteral("IR")));
    // The central copy still has the remark at 5, so the retrieval puts the ticketing element back
    // at 6. A number kept from before the wait would be 5 and would point at the remark.
    EXPECT_EQ(run.pnrInfo->strTKElementNumber, QStringLiteral("6"));
}

TEST_F(ReadBooking, AMandatoryElementThatOnlyTheDiscardedChangesHeldIsMissing)
{
    SimulatedCentralSystem& central = load(without(oneMCOBooking(), "element AP STO 08-123456"));
    // This AP element exists in the terminal's copy only. A check made before the retrieval would
    // find it, so the message below must come from a check made after it.
    ASSERT_TRUE(central.answer(QStringLiteral("AP STO 08-999999")).carriedOut);
    start();

    EXPECT_EQ(messages(), QStringList{Err::MandatoryMissing.text + QStringLiteral("AP")});
    EXPECT_FALSE(entries().contains(QStringLiteral("TQM"))) << "the run stopped right after the wait";
}

namespace {

// The terminal's copy of the booking cannot be read after the given number of reads:
// the link broke there, as a terminal that hangs up breaks it.
class LinkBreakingAtRead final : public HostLink {
public:
    LinkBreakingAtRead(std::unique_ptr<HostLink> inner, int breakingRead)
        : m_inner(std::move(inner)), m_breakingRead(breakingRead)
    {
    }
    HostReply send(SendMode mode, const QString& entry) override { return m_inner->send(mode, entry); }
    std::optional<QJsonObject> activePnr() override
    {
        // Reads are counted from 1: with 2, the first passes and the second throws. Throwing is
        // what sets a broken link apart from an empty result, which means that no booking is
        // active.
        if (++m_reads == m_breakingRead)
            throw HostLinkError("the connection to the terminal session was lost");
        return m_inner->activePnr();
    }

private:
    std::unique_ptr<HostLink> m_inner;
    int m_breakingRead;
    int m_reads = 0;
};

} // namespace

// A booking read that fails because the link broke is no missing booking and no
// unreadable one: the link's own message is shown once, and nothing is sent after it.
TEST_F(ReadBooking, ALinkThatBreaksWhileTheBookingIsReadIsShownAsTheLinksOwnFailure)
{
    // The first read is the retrieval of the active booking, the second the locator.
    for (const int breakingRead : {1, 2}) {
        SCOPED_TRACE(breakingRead);
        again();
        wrapLink = [breakingRead](std::unique_ptr<HostLink> link) -> std::unique_ptr<HostLink> {
            return std::make_unique<LinkBreakingAtRead>(std::move(link), breakingRead);
        };
        RunContext& run = start(oneMCOBooking());

        // One message only: a break at read 1 must not add the notice of a missing booking, nor a
        // break at read 2 that of a missing locator.
        EXPECT_EQ(messages(), QStringList{kConnectionLost});
        EXPECT_EQ(entries(), QStringList{QStringLiteral("PV")});
        expectEndedByBrokenLink(run);
    }
}
