/*
 * Checks the PTA dialog's life from loading through display to OK or Cancel. Form_Init() leaves it
 * hidden with the settings read, Form_Display() fills it from the run's records and proposals and
 * may warn, and the buttons end the run or refuse. The display tests set records and proposals
 * directly, while the button tests go through showSettings() and fillRequiredFields() first.
 * Whether something was saved is judged by comparing the INI file with the bytes written in
 * SetUp().
 */
#include "DialogFixture.h"
#include "FileBytes.h"

#include "dialog/DialogRecords.h"
#include "dialog/PTAForm.h"
#include "flow/PerformUpdates.h"
#include "records/MCOInfo.h"
#include "records/Settings.h"
#include "records/TSTCollection.h"
#include "records/TSTGeneral.h"
#include "records/TSTInfo.h"
#include "settings/FileHandeling.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// PrintPNR=Yes is the value the button tests change, so that there is something to save. Their
// comparisons cover the whole file, so a rewrite with another order or spacing would fail too.
const QByteArray kIni = "[Settings]\n"
                        "IATANumber=80246878\n"
                        "CityCode=STO\n"
                        "PrintPNR=Yes\n"
                        "OPElement=Yes\n"
                        "OPText=CHECK TICKET\n"
                        "PanelMode=No\n"
                        "B.O.R.=Yes\n"
                        "PassengerSegmentAsso=No\n";

// Leave a value empty for a TST without that element; the warning tests rely on such a TST not
// counting as a deviation.
TSTInfo tstWith(const QString& fv, const QString& fm)
{
    TSTInfo tst;
    tst.strFVElementValue = fv;
    tst.strFMElementValue = fm;
    return tst;
}

} // namespace

class PTAForm : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        iniPath = directory.filePath(QStringLiteral("Mirtal.ini"));
        writeBytes(iniPath, kIni);
        // Just sets the path. The settings are read when a test calls showSettings() or
        // Form_Init(), so a display test can supply its own.
        run->strIniPath = iniPath;
        run->strTerminalOfficeID = QStringLiteral("STOXX2100");
    }

    // The settings read and shown in the dialog, as the dialog shows them once displayed.
    void showSettings()
    {
        GetSettings(*run);
        showProposals(*form, run->ptaProposals);
    }

    QString iniPath;
};

TEST_F(PTAForm, InitLoadsTheDialogHiddenWithTheSettingsAndTheHourglass)
{
    // Removes the dialog the fixture made, so that the one found afterwards must come from
    // Form_Init(). The fixture's form is gone with it, which is why this test works with loaded.
    harness.run->frmPTA.reset();
    Form_Init(*run, PerformUpdates);
    ASSERT_TRUE(run->frmPTA);
    FrmPTA& loaded = ptaForm(*run);
    EXPECT_FALSE(loaded.isVisible());
    EXPECT_FALSE(loaded.cmdOK->isEnabled());
    EXPECT_EQ(loaded.cursor().shape(), Qt::WaitCursor);
    ASSERT_TRUE(run->ptaProposals.settings);
    EXPECT_EQ(run->ptaProposals.settings->strIATANumber, QStringLiteral("80246878"));
    // "No" in the file has to arrive as false, for the panel mode and for the association setting
    // below.
    EXPECT_FALSE(run->ptaProposals.settings->blnPanelMode);
    EXPECT_FALSE(run->ptaProposals.settings->blnAddPasSegAsso);
}

TEST_F(PTAForm, DisplayShowsTheFeeAsPlainNumberAndPlacesTheFocus)
{
    struct Case {
        double fee;
        QString pwct, office;
        QString shownFee;
        QWidget* focus;
    };
    // The focus goes to the first gap: PWCT if it is empty, else the office ID, else the PTA
    // total. The fee is shown without decimals or a thousands separator, so 1250 gives "1250", and
    // zero gives "0" and not an empty field.
    const QList<Case> cases{
        {150, QString(), QString(), QStringLiteral("150"), form->txtPWCT},
        {0, QStringLiteral("SK AT ARN"), QString(), QStringLiteral("0"), form->txtQueueingOfficeID},
        {1250, QStringLiteral("SK AT ARN"), QStringLiteral("CPHSK0001"), QStringLiteral("1250"), form->txtPTA},
    };
    for (const Case& c : cases) {
        run->mcoInfo->dblMCOFee = c.fee;
        run->ptaProposals.strPWCT = c.pwct;
        run->ptaProposals.strOfficeID = c.office;
        Form_Display(*run);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->txtMCOFee->text(), c.shownFee);
        // Asks the form and not QApplication, since a form knows its focus child even while its
        // window is not active.
        EXPECT_EQ(form->focusWidget(), c.focus) << c.fee;
    }
    EXPECT_TRUE(harness.prompt.shown().isEmpty());
}

TEST_F(PTAForm, DisplayShowsALongValueFromItsStart)
{
    // Also where the option step has disabled the OP text: the agent reads it, from its start.
    for (const bool enabled : {true, false}) {
        Settings stored;
        stored.blnAddOP = enabled;
        stored.strOPText = QStringLiteral("CHECK IF TICKET HAS BEEN ISSUED AND SEND IT TO THE CUSTOMER");
        run->ptaProposals.settings = stored;
        Form_Display(*run);
        EXPECT_EQ(form->txtOPText->isEnabled(), enabled);
        // Setting a text leaves a line edit's cursor at the end, so a long value would show its
        // tail. Position 0 brings the start into view.
        EXPECT_EQ(form->txtOPText->cursorPosition(), 0) << (enabled ? "enabled" : "disabled");
    }
}

TEST_F(PTAForm, DisplayWarnsOnceAboutAnotherTicketingAirline)
{
    run->tstGeneral->strFirstFlightNo = QStringLiteral("SK1415");
    run->mcoInfo->strCommission = QStringLiteral("4");
    // Neither TST deviates: one has the airline of flight SK1415 and no commission, the other the
    // MCO's commission and no airline.
    run->tstCollection().add(tstWith(QStringLiteral("SK"), QString()), QStringLiteral("1"));
    run->tstCollection().add(tstWith(QString(), QStringLiteral("4")), QStringLiteral("2"));
    Form_Display(*run);
    EXPECT_TRUE(harness.prompt.shown().isEmpty()) << "matching airline and commission, or none";

    // Two deviating airlines, LH and AY, must still give a single warning.
    run->tstCollection().add(tstWith(QStringLiteral("LH"), QString()), QStringLiteral("3"));
    run->tstCollection().add(tstWith(QStringLiteral("AY"), QString()), QStringLiteral("4"));
    run->ptaProposals.strCarrier = QStringLiteral("SK");
    Form_Display(*run);
    ASSERT_EQ(harness.prompt.shown().size(), 1);
    EXPECT_EQ(harness.prompt.shown().first().text,
              QStringLiteral("Warning: The Ticketing Airline varies in the TST's and/or does not "
                             "match first Airline in the TST(s) selected !"));
    EXPECT_EQ(harness.prompt.shown().first().title, QStringLiteral("  PTA Script "));
    EXPECT_EQ(harness.prompt.shown().first().style, MessageStyle::OkOnly);
    // The airline is left selected, so the agent can type over it at once.
    EXPECT_EQ(form->txtCarrier->selectedText(), QStringLiteral("SK"));
}

TEST_F(PTAForm, DisplayWarnsAboutAnotherCommissionAndOpensTheField)
{
    run->mcoInfo->strCommission = QStringLiteral("4");
    run->tstCollection().add(tstWith(QString(), QStringLiteral("5")), QStringLiteral("1"));
    run->ptaProposals.strCommission = QStringLiteral("4");
    // Closed beforehand, so that the check below shows the warning itself opening the field.
    form->txtCommission->setEnabled(false);
    Form_Display(*run);
    ASSERT_EQ(harness.prompt.shown().size(), 1);
    EXPECT_EQ(harness.prompt.shown().first().text,
              QStringLiteral("Warning: The Commission varies in the TST's selected ! Only one "
                             "commission is valid."));
    EXPECT_TRUE(form->txtCommission->isEnabled());
    EXPECT_EQ(form->txtCommission->selectedText(), QStringLiteral("4"));
}

TEST_F(PTAForm, OkWithAnInvalidFieldSavesNothing)
{
    showSettings();
    fillRequiredFields();
    form->txtCityCode->setText(QStringLiteral("ST"));
    // Gives OK a change to save. Without it the file would stay the same even if the invalid city
    // code did not stop the saving.
    form->chkPrintPNR->setChecked(false);
    form->cmdOK->click();

    ASSERT_EQ(harness.prompt.shown().size(), 1);
    EXPECT_EQ(harness.prompt.shown().first().text, QStringLiteral("Invalid City Code, must be three letters !"));
    EXPECT_EQ(readBytes(iniPath), kIni);
    EXPECT_FALSE(run->isEnded());
}

TEST_F(PTAForm, AFailureDuringOkIsShownOnceAndTheRunEndsInOrder)
{
    showSettings();
    fillRequiredFields();
    form->chkPrintPNR->setChecked(false);
    // The unticked box forces a write, and the read-only file makes it fail. Without a changed
    // setting there might be nothing to write and no failure.
    ASSERT_TRUE(QFile::setPermissions(iniPath, QFile::ReadOwner | QFile::ReadGroup));
    form->cmdOK->click();

    ASSERT_EQ(harness.prompt.shown().size(), 1);
    EXPECT_EQ(harness.prompt.shown().first().text, QStringLiteral("Error when updating the settings!"));
    // The mask leaves out the low four bits, so the check covers the kind of message and not its
    // buttons.
    EXPECT_EQ(harness.prompt.shown().first().style & 0xF0, MessageStyle::Critical);
    EXPECT_TRUE(run->isEnded());
    // Unlike a refused field, a failed save does not leave the dialog open for another try: the
    // run is over after the one message.
    EXPECT_TRUE(run->endedInOrder());
    EXPECT_EQ(readBytes(iniPath), kIni);
}

TEST_F(PTAForm, CancelAfterEditingWritesNothing)
{
    showSettings();
    fillRequiredFields();
    // Both edits are valid changes that an OK could save, so the unchanged file shows that Cancel
    // drops them, and does so without asking.
    form->txtCityCode->setText(QStringLiteral("GOT"));
    form->chkPrintPNR->setChecked(false);
    form->cmdCancel->click();

    EXPECT_TRUE(run->isEnded());
    EXPECT_TRUE(run->endedInOrder());
    EXPECT_TRUE(harness.prompt.shown().isEmpty());
    EXPECT_EQ(readBytes(iniPath), kIni);
}
