/*
 * Clicks OK in the PTA dialog for the demo booking and compares the prompts shown, the bytes of
 * the INI file and the entries sent over an in-process link. A fixture builds records, settings
 * and dialog in prepare(); a test then edits fields, calls clickOK() and checks the outcome. A
 * refused click leaves the run going, so a test can correct the field and click again once
 * harness.prompt is replaced. An accepted click ends the run, so a further round has to load the
 * scenario and call prepare() anew. The last tests call entryTextFault() directly, without a
 * dialog.
 */
#include "BrokenLink.h"
#include "FileBytes.h"
#include "UpdateRun.h"

#include "dialog/DialogRecords.h"
#include "dialog/EntryTextCheck.h"
#include "dialog/FrmPTA.h"
#include "dialog/PTAForm.h"
#include "dialog/SentTexts.h"
#include "flow/PerformUpdates.h"
#include "records/PNRInfo.h"
#include "settings/FileHandeling.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

// Tests compare the file with these bytes, so an unwanted save shows up as a difference. Two
// values matter to them: PrintPNR=Yes makes unticking that box a change worth saving, and
// OPElement=No starts without the follow-up, which is why tests that need the OP text tick chkOP
// themselves.
const QByteArray kIni = "[Settings]\n"
                        "IATANumber=80246878\n"
                        "CityCode=STO\n"
                        "PrintPNR=Yes\n"
                        "OPElement=No\n"
                        "PanelMode=No\n"
                        "B.O.R.=Yes\n"
                        "PassengerSegmentAsso=No\n";

// The demo booking's records and dialog as start-up leaves them, with the settings of
// an INI file; the dialog shown.
class OKClick : public UpdateRun {
protected:
    void SetUp() override
    {
        UpdateRun::SetUp();
        iniPath = directory.filePath(QStringLiteral("Mirtal.ini"));
        writeBytes(iniPath, kIni);
        // The INI file has to be on disk by now, because prepare() reads the settings from it.
        prepare();
    }

    void prepare()
    {
        // The path must be set before GetSettings() reads from it. The office ID names the section
        // that receives changed settings, here [STOXX2100].
        run->strIniPath = iniPath;
        run->strTerminalOfficeID = QStringLiteral("STOXX2100");
        fillDemo();
        GetSettings(*run);
        propose();
        // Replaces the dialog of an earlier call, so a FrmPTA reference taken before prepare()
        // must not be used after it; fetch ptaForm(*run) again.
        run->frmPTA.reset(new FrmPTA(*run, PerformUpdates));
        run->showUpdatesIn(&ptaForm(*run));
        FrmPTA& form = ptaForm(*run);
        showProposals(form, run->ptaProposals);
        form.show();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // focus check in expectRefusedAt() depends on this activation and the wait. The assertion
        // leaves prepare() alone: after a failure in SetUp() GoogleTest skips the test body, but a
        // test that calls prepare() itself runs on.
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.txtPWCT->setFocus();
    }

    void clickOK()
    {
        FrmPTA& form = ptaForm(*run);
        // Tests change records and fields directly, so the button's state is worked out again
        // before the click. A click on a disabled button has no effect, and the checks after it
        // would then judge an OK that did not run.
        UpdateOKButton(form);
        ASSERT_TRUE(form.cmdOK->isEnabled());
        QTest::mouseClick(form.cmdOK, Qt::LeftButton);
    }

    QStringList messages() const
    {
        // Holds what harness.prompt has recorded since it was last replaced, so an empty list
        // means that the latest click passed without a prompt.
        QStringList texts;
        for (const PromptRequest& shown : harness.prompt.shown())
            texts.append(shown.text);
        return texts;
    }

    // Nothing was written, nothing sent, the dialog stays for the agent.
    void expectRefusedAt(QWidget* focus, const QString& message)
    {
        // Exactly one prompt is expected, which is why a test with a second click replaces
        // harness.prompt first. Stopping here on any other count also keeps first() below from
        // reading an empty list.
        ASSERT_EQ(harness.prompt.shown().size(), 1);
        EXPECT_EQ(harness.prompt.shown().first().title, QStringLiteral("Invalid Field !"));
        EXPECT_EQ(harness.prompt.shown().first().text, message);
        EXPECT_FALSE(run->isEnded());
        EXPECT_TRUE(ptaForm(*run).isVisible());
        EXPECT_TRUE(sent->isEmpty()) << sentTexts().join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(readBytes(iniPath), kIni);
        // Pass nullptr where the focus is not part of the check, for instance for a disabled
        // field, which cannot take the focus.
        if (focus) {
            EXPECT_EQ(QApplication::focusWidget(), focus);
        }
    }

    // Neither the MCO segment nor a chosen TST names a form of payment: the agent types
    // it into the open box, and it goes into the new FP element.
    void openFormOfPayment()
    {
        run->pnrInfo->blnFPExists = false;
        run->tstCollection().item(QStringLiteral("1")).strFPElementValue.clear();
        run->mcoInfo->strFormOfPayment.clear();
        run->strFormOfPaymentShown.clear();
        ptaForm(*run).txtFormOfPayment->setEnabled(true);
    }

    QTemporaryDir directory;
    QString iniPath;
};

// Unticking one box gives OK both jobs at once: a setting to save and a PTA to issue.
TEST_F(OKClick, SavesTheChangedSettingsThenIssuesThePTAAndEndsTheRun)
{
    ptaForm(*run).chkPrintPNR->setChecked(false);

    clickOK();

    EXPECT_TRUE(harness.prompt.shown().isEmpty());
    EXPECT_TRUE(run->isEnded());
    EXPECT_TRUE(run->endedInOrder());
    // The [Settings] section stays byte for byte as it was. The one changed value is appended
    // under the office's own section, and unchanged values are not repeated there.
    EXPECT_EQ(readBytes(iniPath), kIni + "\n[STOXX2100]\nPrintPNR=No\n");
    // Order matters here: changes to existing elements go first, then the new elements joined by
    // ";" in one entry, then TTU, BTR and the queue entry. The amounts agree with each other: 5375
    // is 5000 + 300 + 75, and doubled shares give the total's 10000, its taxes 400 + 200 and the
    // 150 XP.
    EXPECT_EQ(sentTexts(), (QStringList{QStringLiteral("7/OK/CPHSK0001"), QStringLiteral("9/O/PT/CASH"),
                                        QStringLiteral("FO117-1234567890/STO/80246878/P1-2/S3-4;"
                                                       "RMPTA TTL SEK10000/TAX SEK400YQ, SEK200SE + SEK150XP/P1-2/S3-4;"
                                                       "RM*FARE:5375,TAX:300,PTA:75/P1-2/S3-4;"),
                                        QStringLiteral("TTU/T1/PTA/FIF/FASEK5000/EQ/TXSEK200YQ,SEK100SE/NVA16MAR"),
                                        QStringLiteral("BTR"), QStringLiteral("QE/CPHSK0001/80")}));
}

// The link's own message, not the step's: the booking did not refuse anything.
TEST_F(OKClick, ADroppedConnectionDuringTheUpdatesShowsOneMessageAndKeepsTheSavedSettings)
{
    loadShippedWith("demo", "drop-after 2");
    // The booking was loaded anew with the dropping link, so records, settings and dialog are set
    // up again before the box is unticked.
    prepare();
    ptaForm(*run).chkPrintPNR->setChecked(false);

    clickOK();

    ASSERT_EQ(harness.prompt.shown().size(), 1);
    EXPECT_EQ(harness.prompt.shown().first().text, kConnectionLost);
    EXPECT_EQ(harness.prompt.shown().first().details,
              QStringLiteral(
                  "Carried out before the failure:\r- Changing the booking's elements\r"
                  "Under way when it failed: Entering the new elements (what it had carried out stays as well).\r\r"
                  "The booking's working copy holds these changes until you end or ignore the booking."));
    // With "drop-after 2" the two element changes, 7/ and 9/, get through, and the entry with the
    // new elements is the third. It counts as sent although the link broke on it, which matches
    // "Under way when it failed" above.
    EXPECT_EQ(sent->size(), 3);
    expectEndedByBrokenLink(*run);
    // Settings are saved ahead of the updates, so a link that breaks during the updates does not
    // undo the save.
    EXPECT_EQ(readBytes(iniPath), kIni + "\n[STOXX2100]\nPrintPNR=No\n");
}

// One text for one field, with the message that OK must show. The member pointer lets the table
// name a field before any dialog exists. The PTA total is a QPlainTextEdit and does not fit the
// pointer's type, hence the null value for it.
struct UnsafeCase {
    const char* name;
    QLineEdit* const FrmPTA::*field; // nullptr: the PTA total
    const char* text;
    const char* message;
};

class UnsafeText : public OKClick, public ::testing::WithParamInterface<UnsafeCase> {
protected:
    QWidget* widget()
    {
        FrmPTA& form = ptaForm(*run);
        // The cast gives both branches a common type; QLineEdit* and QPlainTextEdit* would not
        // combine in one conditional expression.
        return GetParam().field ? static_cast<QWidget*>(form.*GetParam().field) : form.txtPTA;
    }
    // Accented letters stand in the table as UTF-8 bytes, so decoding them as Latin-1 would turn
    // one letter into two.
    QString text() const { return QString::fromUtf8(GetParam().text); }
};

// Pasted, as the agent can with any field that takes the focus, past every key filter.
TEST_P(UnsafeText, PastedIsRefusedBeforeAnythingIsWritten)
{
    // The OP text goes out only with its follow-up element.
    if (GetParam().field == &FrmPTA::txtOPText)
        ptaForm(*run).chkOP->setChecked(true);
    QWidget* field = widget();
    if (!field->isEnabled()) {
        // The document fields come from the host or the INI file.
        qobject_cast<QLineEdit*>(field)->setText(text());
    } else {
        QApplication::clipboard()->setText(text());
        field->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(field)) {
            line->clear();
            line->paste();
            // Checks that the paste arrived whole. Had the field dropped or altered a character, a
            // refusal could have another cause than the one the case names.
            ASSERT_EQ(line->text(), text());
        } else {
            auto* plain = qobject_cast<QPlainTextEdit*>(field);
            plain->clear();
            plain->paste();
            ASSERT_EQ(plain->toPlainText(), text());
        }
    }

    clickOK();

    // A disabled field got its text through setText() and cannot hold the focus, so for it just
    // the message and the untouched state are checked.
    expectRefusedAt(field->isEnabled() ? field : nullptr, QString::fromLatin1(GetParam().message));
}

// The cases vary the position as well as the character: a trailing blank after "/s3+4" or lower
// case does not hide an association. "8024687\t" has eight characters but seven digits, so
// counting characters would let it through. The names become part of the test names, so they must
// be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnsafeText,
    ::testing::Values(
        UnsafeCase{"PTATotalSeparator", nullptr, "SEK10000;XE7", "Invalid PTA Total, it may not contain \";\" !"},
        UnsafeCase{"PTATotalLineBreak", nullptr, "SEK10000\nXE7", "Invalid PTA Total, it must be one line !"},
        UnsafeCase{"PWCTAssociation", &FrmPTA::txtPWCT, "SK AT ARN/P1-2",
                   "Invalid PWCT, it may not end in a passenger or segment association (/P or /S and numbers) !"},
        UnsafeCase{"PWCTSegmentsLowerCase", &FrmPTA::txtPWCT, "SK AT ARN/s3+4 ",
                   "Invalid PWCT, it may not end in a passenger or segment association (/P or /S and numbers) !"},
        UnsafeCase{"PWCTAccent", &FrmPTA::txtPWCT, "SK AT ARN \xc3\x89",
                   "Invalid PWCT, use letters, digits and signs without accents only !"},
        UnsafeCase{"OfficeSeparator", &FrmPTA::txtQueueingOfficeID, "CPH;K0001",
                   "Invalid Office ID, it may not contain \";\" !"},
        UnsafeCase{"QueueSeparator", &FrmPTA::txtQueueCat, "80;",
                   "Invalid Number/Category, it may not contain \";\" !"},
        UnsafeCase{"CommissionAssociation", &FrmPTA::txtCommission, "4/S3",
                   "Invalid Commission, it may not end in a passenger or segment association (/P or /S and numbers) !"},
        UnsafeCase{"CityCodeSeparator", &FrmPTA::txtCityCode, "ST;", "Invalid City Code, it may not contain \";\" !"},
        // The verification's eight digits refuse it first.
        UnsafeCase{"IATANumberTab", &FrmPTA::txtIATANumber, "8024687\t", "Invalid IATA Number, must be 8 digits !"},
        UnsafeCase{"RMInfoSeparator", &FrmPTA::txtRMBORInfo, "REF;XE7", "Invalid RM* Info, it may not contain \";\" !"},
        UnsafeCase{"OPTextAssociation", &FrmPTA::txtOPText, "CHECK/P1",
                   "Invalid OP Text, it may not end in a passenger or segment association (/P or /S and numbers) !"},
        UnsafeCase{"DocumentNumberSeparator", &FrmPTA::txtMCONumber, "12345;7890",
                   "Invalid MCO Number, it may not contain \";\" !"},
        UnsafeCase{
            "FormOfPaymentAssociation", &FrmPTA::txtFormOfPayment, "CASH/P1",
            "Invalid Form of Payment, it may not end in a passenger or segment association (/P or /S and numbers) !"},
        UnsafeCase{"CarrierAccent", &FrmPTA::txtCarrier, "S\xc3\x85",
                   "Invalid Airline, use letters, digits and signs without accents only !"}),
    [](const ::testing::TestParamInfo<UnsafeCase>& info) { return std::string(info.param.name); });

TEST_F(OKClick, TypedSeparatorsAndAccentsAreRefusedToo)
{
    FrmPTA& form = ptaForm(*run);
    form.txtPWCT->clear();
    form.txtPWCT->setFocus();
    QTest::keyClicks(form.txtPWCT, QStringLiteral("SK AT ARN;XE7"));
    // The field accepts ";" from the keyboard, so the refusal below comes from OK and not from a
    // key filter.
    ASSERT_EQ(form.txtPWCT->text(), QStringLiteral("SK AT ARN;XE7"));
    clickOK();
    expectRefusedAt(form.txtPWCT, QStringLiteral("Invalid PWCT, it may not contain \";\" !"));

    // Starts the second round on the same dialog. The PWCT is put right first, as its ";" would
    // otherwise be refused again, and the new ScriptedPrompt brings the count of prompts back to
    // zero.
    harness.prompt = ScriptedPrompt();
    form.txtPWCT->setText(QStringLiteral("SK AT ARN"));
    form.chkOP->click();
    // Ticking the option is what opens the OP text; a disabled field would ignore the key events
    // sent below.
    ASSERT_TRUE(form.txtOPText->isEnabled());
    form.txtOPText->setFocus();
    for (const QChar typed : QString::fromUtf8("v\xc3\xa4nta")) {
        // QTest types ASCII keys only; a key with a text is what a keyboard layout sends.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(typed));
        QApplication::sendEvent(form.txtOPText, &press);
    }
    // The field turns typed letters into capitals, so "vänta" arrives as "VÄNTA". The accent
    // survives that step and is left for OK to find.
    ASSERT_EQ(form.txtOPText->text(), QString::fromUtf8("V\xc3\x84NTA"));
    clickOK();
    expectRefusedAt(form.txtOPText,
                    QStringLiteral("Invalid OP Text, use letters, digits and signs without accents only !"));
}

TEST_F(OKClick, AFollowUpTheBookingAlreadyHoldsLeavesItsTextUncheckedAndUnsent)
{
    FrmPTA& form = ptaForm(*run);
    // As start-up leaves the option for a booking that holds its follow-up, beside the
    // office's own text, which the host would refuse.
    form.txtOPText->setText(QString::fromUtf8("V\xc3\x84NTA P\xc3\x85 BILJETT"));
    form.chkOP->setChecked(false);
    form.chkOP->setEnabled(false);
    form.txtOPText->setEnabled(false);

    clickOK();

    // The streamed text is evaluated on failure alone, so first() is not called on the empty list
    // of a passing run.
    EXPECT_TRUE(harness.prompt.shown().isEmpty()) << harness.prompt.shown().first().text.toStdString();
    EXPECT_TRUE(run->endedInOrder());
    // New elements travel joined by ";" in one entry, so an OP element may begin after a ";" as
    // well as at the start of an entry. Looking for "OP" anywhere would also hit other texts that
    // contain these letters.
    EXPECT_TRUE(sentTexts().filter(QRegularExpression(QStringLiteral("(^|;)OP"))).isEmpty());
    // The text in the closed field differs from the settings, yet it is not saved either.
    EXPECT_EQ(readBytes(iniPath), kIni);
}

// Each text against the room its element has on the host: one character more is
// refused before anything is written, the longest that fits is issued and the host
// takes it.
struct RoomCase {
    const char* name;
    QLineEdit* const FrmPTA::*field; // nullptr: the PTA total
    // When false, the PWCT goes out as a new remark, which may be cut into several pieces. That
    // gives it more room than the single element of a changed one: 416 characters against 119.
    bool bookingHoldsPWCT;
    // Counts the characters the agent may type, without the prefixes and associations that are put
    // around them.
    int room;
    const char* message;
};

// Puts a text of exact length into the case's field and sets the booking so that this text is
// sent.
class HostRoom : public OKClick, public ::testing::WithParamInterface<RoomCase> {
protected:
    void fill(int length)
    {
        FrmPTA& form = ptaForm(*run);
        // Words, as a remark is cut at blanks.
        QString text;
        while (text.size() < length)
            text += QStringLiteral("WORD ");
        // The closing X keeps the last character from being a blank, which could be trimmed and
        // spoil the count. Plain repetition cut at 120 would end in a blank; this way it ends in
        // "WORDX" and still has 120 characters.
        text = text.left(length - 1) + QLatin1Char('X');
        // Both values are emptied so that the booking no longer counts as holding a PWCT remark
        // that could be changed.
        if (!GetParam().bookingHoldsPWCT) {
            run->pnrInfo->strRMPWCTNumber.clear();
            run->pnrInfo->strRMPWCTAction.clear();
        }
        if (GetParam().field == &FrmPTA::txtOPText)
            form.chkOP->setChecked(true);
        if (GetParam().field == &FrmPTA::txtFormOfPayment)
            openFormOfPayment();
        if (GetParam().field)
            (form.*GetParam().field)->setText(text);
        else
            form.txtPTA->setPlainText(text);
    }
};

// Both rounds use one dialog and one run. This works because the refused text is tried first and
// leaves everything as it was; the other way round, the accepted text would already have ended the
// run.
TEST_P(HostRoom, OneCharacterMoreIsRefusedAndTheLongestThatFitsIsIssued)
{
    const RoomCase& c = GetParam();
    fill(c.room + 1);
    clickOK();
    ASSERT_FALSE(run->isEnded()) << messages().join(QLatin1Char('|')).toStdString();
    expectRefusedAt(nullptr, QString::fromLatin1(c.message));

    harness.prompt = ScriptedPrompt();
    fill(c.room);
    clickOK();
    EXPECT_EQ(messages(), QStringList());
    EXPECT_TRUE(run->endedInOrder());
    // Looks for four words instead of the whole text, because a long remark goes out in pieces and
    // does not stand unbroken in the entry.
    EXPECT_TRUE(sentTexts().join(QLatin1Char('\n')).contains(QStringLiteral("WORD WORD WORD WORD")))
        << "the text went out";
}

// How the rooms add up: seven pieces cost 7 x (2 + 10 + 1) = 91, and 512 - 91 = 421. Less the 5 of
// "PWCT " that is 416; less the 8 and 11 around the PTA total, 402. The form of payment loses 2 +
// 4 + 5 + 3 + 10 + 1 = 25, leaving 487. The OP text loses 4 signs and 7 for the date, leaving 501.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostRoom,
    ::testing::Values(
        // The booking's own remark is changed in one element: 124 with "PWCT ".
        RoomCase{"ChangedPWCT", &FrmPTA::txtPWCT, true, 119, "Invalid PWCT, it may be at most 119 characters long !"},
        // A new one is cut into remarks that go out together in one entry of at most
        // 512 with its ";": seven pieces at worst for 421 characters, each with "RM"
        // and the associations "/P1-2/S3-4", and the ";" between them; "PWCT " is part
        // of the text.
        RoomCase{"NewPWCT", &FrmPTA::txtPWCT, false, 416, "Invalid PWCT, it may be at most 416 characters long !"},
        // The same with "PTA TTL " and " + SEK150XP" around the total.
        RoomCase{"PTATotal", nullptr, true, 402, "Invalid PTA Total, it may be at most 402 characters long !"},
        // "OP", the longest date, "/" and ";".
        RoomCase{"OPText", &FrmPTA::txtOPText, true, 501, "Invalid OP Text, it may be at most 501 characters long !"},
        // "FP", the passenger type "PAX ", the PTA's "O/PT/", an LH office's "AGT", the
        // associations and ";".
        RoomCase{"FormOfPayment", &FrmPTA::txtFormOfPayment, true, 487,
                 "Invalid Form of Payment, it may be at most 487 characters long !"}),
    [](const ::testing::TestParamInfo<RoomCase>& info) { return std::string(info.param.name); });

// Every text the dialog may send, as the dialog lists them, so that a text added there
// is walked too: one character beyond its room is refused before anything is written,
// and at its room it goes out and no entry is refused for its length.
TEST_F(OKClick, EveryTextTheDialogMaySendHasARoomTheHostKeepsTo)
{
    // Every option that sends a text on, a new PWCT remark (the one that may be cut)
    // and new payment elements for the whole MCO, which carry the most.
    const auto everyTextSent = [this] {
        // Fetched on each call, since prepare() replaces the dialog in every round.
        FrmPTA& form = ptaForm(*run);
        run->pnrInfo->strRMPWCTNumber.clear();
        run->pnrInfo->strRMPWCTAction.clear();
        // With FV and FM marked as absent, these elements are entered as new ones too, which makes
        // the payment entry as full as it can get.
        run->pnrInfo->blnFVExists = run->pnrInfo->blnFMExists = false;
        openFormOfPayment();
        form.txtFormOfPayment->setText(QStringLiteral("CASH"));
        form.txtRMBORInfo->setText(QStringLiteral("REF 4711"));
        form.chkOP->setChecked(true);
        form.txtOPText->setText(QStringLiteral("CHECK PTA"));
    };
    const auto repeatedTo = [](const QString& text, int length) {
        QString repeated;
        // Needs a text that is not empty, or the loop would not end; the assertion on
        // sentText.text below sees to that. "CASH" brought to 6 characters grows to "CASHCASH" and
        // is cut to "CASHCA".
        while (repeated.size() < length)
            repeated += text;
        return repeated.left(length);
    };
    const auto setText = [](QWidget* field, const QString& text) {
        // A field that is no QLineEdit is taken for a QPlainTextEdit without a check. A listed
        // text in another kind of widget needs its own branch here.
        if (auto* line = qobject_cast<QLineEdit*>(field))
            line->setText(text);
        else
            static_cast<QPlainTextEdit*>(field)->setPlainText(text);
    };
    const auto tooLong = [this] {
        // The display kept with an entry ends in "TOO LONG" when the entry was refused for its
        // length.
        return std::any_of(sent->cbegin(), sent->cend(), [](const InProcessLink::SentEntry& entry) {
            return entry.display.endsWith(QLatin1String("TOO LONG"));
        });
    };

    everyTextSent();
    const std::size_t count = textsTheDialogMaySend(*run).size();
    // A listed text that this OK does not send would make its rounds below meaningless. If a new
    // text fails here, extend everyTextSent so that its option is switched on.
    ASSERT_EQ(textsThisOKSends(*run).size(), count) << "every text is sent in this state";
    for (std::size_t index = 0; index < count; ++index) {
        for (const int beyond : {1, 0}) {
            // Each round starts from a fresh booking, because a text at its room ends the run and
            // may change the INI file. The file is written before prepare() reads it, and
            // everyTextSent comes last because it works on the new records and dialog.
            load(QStringLiteral(PTA_SOURCE_DIR "/scenarios/demo.scn"));
            harness.prompt = ScriptedPrompt();
            writeBytes(iniPath, kIni);
            prepare();
            everyTextSent();
            // Read after everyTextSent, so that text and room belong to the state in which OK is
            // clicked.
            const SentText sentText = textsTheDialogMaySend(*run).at(index);
            SCOPED_TRACE(sentText.field->objectName().toStdString() + (beyond ? " beyond its room" : " at its room"));
            ASSERT_FALSE(sentText.text.isEmpty());
            const QString text = repeatedTo(sentText.text, sentText.room + beyond);
            setText(sentText.field, text);

            clickOK();

            // Does not use expectRefusedAt(), as the message differs from field to field and is
            // not listed here; the title identifies the refusal.
            if (beyond) {
                ASSERT_FALSE(run->isEnded()) << messages().join(QLatin1Char('|')).toStdString();
                ASSERT_EQ(harness.prompt.shown().size(), 1);
                EXPECT_EQ(harness.prompt.shown().first().title, QStringLiteral("Invalid Field !"));
                EXPECT_TRUE(sent->isEmpty()) << sentTexts().join(QLatin1Char('\n')).toStdString();
                continue;
            }
            // Other prompts are tolerated at this length; just a refusal of a field counts as a
            // failure.
            for (const PromptRequest& shown : harness.prompt.shown())
                EXPECT_NE(shown.title, QStringLiteral("Invalid Field !")) << shown.text.toStdString();
            // Compares the first 40 characters, as a long remark is cut further on, and without
            // outer blanks, which need not be sent.
            EXPECT_TRUE(sentTexts().join(QLatin1Char('\n')).contains(text.trimmed().left(40))) << "the text went out";
            EXPECT_FALSE(tooLong()) << sentTexts().join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(run->endedInOrder());
        }
    }
}

// Sets the two remarks that can be cut against the one that cannot. "SK AT ARN/P1 A/P" is refused
// in a new PWCT for its inner "/P1" but issued in a changed one, because its end, "/P" without a
// number, is no association.
TEST_F(OKClick, AnAssociationInsideARemarkThatMayBeCutIsRefused)
{
    struct Case {
        const char* name;
        bool bookingHoldsPWCT;
        const char* pwct;
        const char* total;
        const char* message; // nullptr: issued
    };
    const QList<Case> cases{
        {"in the PTA total", true, "SK AT ARN", "SEK10000/S3 TAX SEK400YQ",
         "Invalid PTA Total, it may not hold a passenger or segment association (/P or /S and numbers) !"},
        {"in a new PWCT remark", false, "SK AT ARN/P1 A/P", "SEK10000",
         "Invalid PWCT, it may not hold a passenger or segment association (/P or /S and numbers) !"},
        // A changed remark is one element, never cut: only its end is read.
        {"in the changed PWCT remark", true, "SK AT ARN/P1 A/P", "SEK10000", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case that is issued ends its run, so each case loads the booking again and does not
        // depend on its place in the list.
        load(QStringLiteral(PTA_SOURCE_DIR "/scenarios/demo.scn"));
        harness.prompt = ScriptedPrompt();
        writeBytes(iniPath, kIni);
        prepare();
        if (!c.bookingHoldsPWCT) {
            run->pnrInfo->strRMPWCTNumber.clear();
            run->pnrInfo->strRMPWCTAction.clear();
        }
        ptaForm(*run).txtPWCT->setText(QString::fromLatin1(c.pwct));
        ptaForm(*run).txtPTA->setPlainText(QString::fromLatin1(c.total));

        clickOK();

        if (c.message) {
            ASSERT_FALSE(run->isEnded()) << messages().join(QLatin1Char('|')).toStdString();
            expectRefusedAt(nullptr, QString::fromLatin1(c.message));
        } else {
            EXPECT_EQ(messages(), QStringList());
            EXPECT_TRUE(run->endedInOrder());
        }
    }
}

struct TextCase {
    const char* text;
    // An empty value means that the text is accepted.
    std::optional<EntryTextFault> fault;
};

class EntryText : public ::testing::TestWithParam<TextCase> {};

TEST_P(EntryText, IsJudgedAsTheHostWouldReadIt)
{
    // Called without the second argument, the function judges associations by the end of the text:
    // "SEK100/S3 LATER" has no fault here, but has one when passed as a text that may be cut.
    EXPECT_EQ(entryTextFault(QString::fromUtf8(GetParam().text)), GetParam().fault) << GetParam().text;
}

// An association needs a digit after /P or /S, so "A/P BEFORE" and "PAX/S" pass. It needs no blank
// behind it: "/S3WORD" counts. One at the very end keeps the plain Association fault even when the
// text may be cut.
TEST(EntryTextThatMayBeCut, IsRefusedForAnAssociationAnywhereInIt)
{
    const QList<TextCase> cases{
        {"SEK100/S3 LATER", EntryTextFault::InnerAssociation},
        {"A /p12,3 B", EntryTextFault::InnerAssociation},
        {"WORD/S3WORD", EntryTextFault::InnerAssociation},
        {"SK AT ARN A/P BEFORE DEPARTURE", std::nullopt},
        {"1/2 PAX/S", std::nullopt},
        {"X/P1", EntryTextFault::Association},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(entryTextFault(QString::fromLatin1(c.text), true), c.fault) << c.text;
    EXPECT_EQ(entryTextFault(QStringLiteral("SEK100/S3 LATER"), false), std::nullopt) << "one element is never cut";
}

// The line separator U+2028 counts as a line break like "\r". Its literal is split before "B"
// because a hex escape takes in every hex digit that follows, and B is one. The empty text has no
// fault, so a required field must be checked for being empty elsewhere.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryText,
    ::testing::Values(TextCase{"SK AT ARN A/P BEFORE DEPARTURE", std::nullopt}, TextCase{"FARE/P", std::nullopt},
                      TextCase{"1/2 PAX", std::nullopt}, TextCase{"SEK100/S3 LATER", std::nullopt},
                      TextCase{"", std::nullopt}, TextCase{"A;B", EntryTextFault::Separator},
                      TextCase{"A\rB", EntryTextFault::LineBreak},
                      TextCase{"A\xe2\x80\xa8"
                               "B",
                               EntryTextFault::LineBreak},
                      TextCase{"A\x01", EntryTextFault::Character}, TextCase{"\x7f", EntryTextFault::Character},
                      TextCase{"K\xc3\xb6", EntryTextFault::Character}, TextCase{"X/P1", EntryTextFault::Association},
                      TextCase{"X/P1-2,4", EntryTextFault::Association},
                      TextCase{"X/S3,4", EntryTextFault::Association}, TextCase{"X/S3+4", EntryTextFault::Association},
                      TextCase{"X/p1 ", EntryTextFault::Association}, TextCase{"/S9", EntryTextFault::Association}));

} // namespace
