/*
 * Checks the print request and the back-office transmission by comparing the entry sent with what
 * the simulated host records as transmitted. SendBT composes its entry from BT, an R when the
 * booking is to stay active, and the associations when blnAddPasSegAsso is set. A host refusal
 * comes back as the step's own warning.
 */
#include "BrokenLink.h"
#include "UpdateRun.h"

#include <QFile>

#include "records/Settings.h"
#include "update/PrintAndBackOffice.h"

namespace {

class PrintAndBackOffice : public UpdateRun {
protected:
    void SetUp() override
    {
        UpdateRun::SetUp();
        fillDemo();
    }

    // The rule may be any scenario line, so it can drop the connection as well as refuse an entry.
    // The scenario is loaded anew, hence the second fillDemo.
    void withRejection(const char* rule)
    {
        loadShippedWith("demo", rule);
        fillDemo();
    }
};

TEST_F(PrintAndBackOffice, ThePrintAsksForTheBookingDisplayAndARefusalIsTheWarning)
{
    SendPrintPNR(*run);
    EXPECT_EQ(sentTexts(), QStringList{QStringLiteral("PRT/RT")});
    EXPECT_EQ(central->transmissions(), QStringList{QStringLiteral("PRINT RT")});

    withRejection("reject once PRT/* => PRINTER NOT ASSIGNED");
    expectScriptError([&] { SendPrintPNR(*run); }, Err::PrintPNR.rejected());
}

struct BTCase {
    bool retain;
    bool associations;
    const char* entry;
    const char* transmission;
};

class BackOfficeTransmission : public PrintAndBackOffice, public ::testing::WithParamInterface<BTCase> {};

TEST_P(BackOfficeTransmission, CarriesTheAssociationsOnlyWhenTheOptionSaysSo)
{
    run->settings->blnAddPasSegAsso = GetParam().associations;

    SendBT(*run, GetParam().retain);

    EXPECT_EQ(sentTexts(), QStringList{QString::fromLatin1(GetParam().entry)});
    EXPECT_EQ(central->transmissions(), QStringList{QString::fromLatin1(GetParam().transmission)});
    EXPECT_EQ(central->activePnr().has_value(), GetParam().retain) << "a retained booking stays active";
}

// The R changes the entry and keeps the booking active but is not passed on: BT and BTR both
// transmit BT ABC123.
INSTANTIATE_TEST_SUITE_P(Cases, BackOfficeTransmission,
                         ::testing::Values(BTCase{false, false, "BT", "BT ABC123"},
                                           BTCase{true, false, "BTR", "BT ABC123"},
                                           BTCase{true, true, "BTR/P1-2/S3-4", "BT ABC123/P1-2/S3-4"},
                                           BTCase{false, true, "BT/P1-2/S3-4", "BT ABC123/P1-2/S3-4"}));

TEST_F(PrintAndBackOffice, ARefusedTransmissionIsTheWarningWithTheHostRejection)
{
    withRejection("reject once BT* => BACK OFFICE NOT REACHABLE");

    expectScriptError([&] { SendBT(*run, true); }, Err::SendBT.rejected());
    EXPECT_TRUE(central->transmissions().isEmpty());
}

TEST_F(PrintAndBackOffice, ADroppedConnectionPassesTheTransmissionUntouched)
{
    // With drop-after 0 the first entry already loses the connection, so there is no host reply
    // for SendBT to turn into its warning.
    withRejection("drop-after 0");

    expectBrokenLink([&] { SendBT(*run, false); }, *run->scriptUI);
}

} // namespace
