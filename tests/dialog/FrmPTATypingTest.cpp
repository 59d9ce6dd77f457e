/*
 * Drives the dialog as an agent would, with keys, pastes, menus and clicks, and checks field
 * texts, colours, enabled states, the OK button, the status bar and message boxes. The form, the
 * run and the harness come from DialogFixture. A test gives a control the focus, sends it events
 * and reads the widgets afterwards. Message boxes are recorded in harness.prompt and add up during
 * a test, so the tests compare counts or look at the last one. The focus has to be set before the
 * keys, because selection and status text follow it.
 */
#include "DialogFixture.h"

#include "dialog/HelpTexts.h"
#include "host/HostSession.h"

#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>

namespace {

// Whatever is not a QLineEdit is taken for a QPlainTextEdit without a check, so pass only these
// two kinds of field.
QString textOf(QWidget* field)
{
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return line->text();
    return static_cast<QPlainTextEdit*>(field)->toPlainText();
}

// The palette answers for the field's present state, so a disabled field gives its disabled colour
// here.
QColor baseOf(QWidget* field)
{
    return field->palette().color(QPalette::Base);
}

const QColor kYellow(255, 255, 0);

// Taken from the application's palette, so that the tests hold under a theme whose fields are not
// white.
QColor windowColour()
{
    return QApplication::palette().color(QPalette::Base);
}

} // namespace

class Typing : public DialogFixture {};

TEST_F(Typing, EachFieldTakesOnlyItsKeysUpperCased)
{
    // beeps is the number of keyRefused signals that the typed text must raise.
    struct Case {
        QWidget* field;
        const char* typed;
        QString entered;
        int beeps;
    };
    form->txtQueueingOfficeID->setText(QStringLiteral("CPHSK0001")); // enables the queue field
    // A refused key is dropped and typing goes on: 4.5 leaves 45 and raises one signal. The last
    // letter of stoc raises none, because it passes the rule and only the field's maximum of three
    // stops it.
    const QList<Case> cases{
        {form->txtCityCode, "sto", QStringLiteral("STO"), 0},
        {form->txtCityCode, "s1", QStringLiteral("S"), 1},
        {form->txtCityCode, "stoc", QStringLiteral("STO"), 0},
        {form->txtIATANumber, "8024a", QStringLiteral("8024"), 1},
        {form->txtCommission, "250a", QStringLiteral("250A"), 0},
        {form->txtCommission, "4", QStringLiteral("4"), 0},
        {form->txtCommission, "4.5", QStringLiteral("45"), 1},
        {form->txtQueueCat, "80c2", QStringLiteral("80C2"), 0},
        {form->txtQueueCat, "80d", QStringLiteral("80D"), 0},
        {form->txtQueueCat, "80x", QStringLiteral("80"), 1},
        {form->txtPWCT, "sk at arn", QStringLiteral("SK AT ARN"), 0},
        {form->txtPTA, "pta total", QStringLiteral("PTA TOTAL"), 0},
        {form->txtOPText, "80c2/check", QStringLiteral("80C2/CHECK"), 0},
        {form->txtRMBORInfo, "info", QStringLiteral("INFO"), 0},
    };
    for (const Case& c : cases) {
        // Several cases use the same field, and text left from the one before would spoil the
        // result.
        if (auto* line = qobject_cast<QLineEdit*>(c.field))
            line->clear();
        else
            static_cast<QPlainTextEdit*>(c.field)->clear();
        focusOn(c.field);
        // Set up after clearing and focusing, so that it counts only signals raised by the typed
        // keys.
        QSignalSpy refused(form, &FrmPTA::keyRefused);
        QTest::keyClicks(c.field, QString::fromLatin1(c.typed));
        EXPECT_EQ(textOf(c.field), c.entered) << c.field->objectName().toStdString() << " " << c.typed;
        EXPECT_EQ(refused.count(), c.beeps) << c.field->objectName().toStdString() << " " << c.typed;
    }
}

// Pasting is typing many keys at once: the same rules, and no more than the field holds.
TEST_F(Typing, PastedTextGoesThroughTheFieldsRule)
{
    struct Case {
        QWidget* field;
        const char* before;
        const char* pasted;
        QString entered;
    };
    // An office enables the queue field, which could not take the paste otherwise.
    form->txtQueueingOfficeID->setText(QStringLiteral("CPHSK0001"));
    // Unfit characters are skipped before the room is counted: s1tox drops the 1, S, T and O fill
    // the three places, and x finds none left. A line break is dropped without leaving a blank, so
    // the two words of the RM text join.
    const QList<Case> cases{
        {form->txtIATANumber, "", "AB1X", QStringLiteral("1")},
        {form->txtIATANumber, "", "802468781234", QStringLiteral("80246878")},
        {form->txtCityCode, "", "sto", QStringLiteral("STO")},
        {form->txtCityCode, "", "s1tox", QStringLiteral("STO")},
        {form->txtCommission, "", "4.5", QStringLiteral("45")},
        {form->txtQueueCat, "", "80c2", QStringLiteral("80C2")},
        {form->txtRMBORInfo, "", "info\nmore", QStringLiteral("INFOMORE")},
        {form->txtPTA, "", "pta total", QStringLiteral("PTA TOTAL")},
    };
    for (const Case& c : cases) {
        // Both usual key combinations must take the same path. The text is set anew for each, or
        // the second paste would meet the result of the first.
        for (const QKeyCombination paste :
             {QKeyCombination(Qt::CTRL, Qt::Key_V), QKeyCombination(Qt::SHIFT, Qt::Key_Insert)}) {
            if (auto* line = qobject_cast<QLineEdit*>(c.field))
                line->setText(QString::fromLatin1(c.before));
            else
                static_cast<QPlainTextEdit*>(c.field)->setPlainText(QString::fromLatin1(c.before));
            focusOn(c.field);
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
            QTest::keyClick(c.field, paste.key(), paste.keyboardModifiers());
            EXPECT_EQ(textOf(c.field), c.entered) << c.field->objectName().toStdString() << " " << c.pasted;
        }
    }
    // Where a field holds some text already, only the room left is filled.
    form->txtIATANumber->setText(QStringLiteral("802"));
    focusOn(form->txtIATANumber);
    // Puts the cursor behind 802 with nothing selected, since a paste would replace a selection.
    // Five of the eight places are left, so 46878 goes in and 1234 is cut off.
    form->txtIATANumber->end(false);
    QGuiApplication::clipboard()->setText(QStringLiteral("468781234"));
    QTest::keyClick(form->txtIATANumber, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->txtIATANumber->text(), QStringLiteral("80246878"));
}

// The field's context menu pastes the same way.
TEST_F(Typing, TheContextMenusPasteGoesThroughTheFieldsRuleToo)
{
    const struct {
        QWidget* field;
        QWidget* clicked; // the remark takes its clicks in its viewport
        QString pasted;
        QString entered;
    } cases[] = {
        {form->txtIATANumber, form->txtIATANumber, QStringLiteral("AB1X2"), QStringLiteral("12")},
        {form->txtPTA, form->txtPTA->viewport(), QStringLiteral("pta\ntotal"), QStringLiteral("PTATOTAL")},
    };
    for (const auto& c : cases) {
        focusOn(c.field);
        QGuiApplication::clipboard()->setText(c.pasted);
        bool pasted = false;
        // The timer must be set before the event is sent: the check of pasted comes right after
        // sendEvent, so the menu has to be opened, used and closed within that call. If no menu
        // appears, the ASSERT only leaves this function, and pasted stays false and fails the test
        // outside.
        QTimer::singleShot(50, form, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            // Compares only the start of the text, because Qt may add the shortcut behind the
            // word.
            for (QAction* action : menu->actions())
                if (action->text().startsWith(QLatin1String("&Paste"))) {
                    action->trigger();
                    pasted = true;
                }
            menu->close();
        });
        // The position is given twice, within the clicked widget and on the screen, as a real
        // mouse event would carry it.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), c.clicked->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(c.clicked, &event);
        EXPECT_TRUE(pasted) << c.field->objectName().toStdString();
        EXPECT_EQ(textOf(c.field), c.entered) << c.field->objectName().toStdString();
    }
}

TEST_F(Typing, BackspaceAndTypingOverASelectionWorkInFilteredFields)
{
    focusOn(form->txtIATANumber);
    QTest::keyClicks(form->txtIATANumber, QStringLiteral("123"));
    // Backspace goes through the same key filter as the digits, and a filter that let only digits
    // pass would block it.
    QTest::keyClick(form->txtIATANumber, Qt::Key_Backspace);
    EXPECT_EQ(form->txtIATANumber->text(), QStringLiteral("12"));

    form->txtCityCode->setText(QStringLiteral("GOT"));
    focusOn(form->txtCityCode); // selects the whole text
    // The field already holds its three letters, so the key can enter only because it replaces the
    // selection. A check of the room that ignored the selection would refuse it.
    QTest::keyClicks(form->txtCityCode, QStringLiteral("s"));
    EXPECT_EQ(form->txtCityCode->text(), QStringLiteral("S"));
}

TEST_F(Typing, RequiredFieldsAreYellowUntilFilled)
{
    // Some text is not enough to clear the yellow here: the city code needs its third letter and
    // the IATA number its eighth digit. The remark further down needs only one character.
    focusOn(form->txtCityCode);
    QTest::keyClicks(form->txtCityCode, QStringLiteral("st"));
    EXPECT_EQ(baseOf(form->txtCityCode), kYellow);
    QTest::keyClicks(form->txtCityCode, QStringLiteral("o"));
    EXPECT_EQ(baseOf(form->txtCityCode), windowColour());

    focusOn(form->txtIATANumber);
    QTest::keyClicks(form->txtIATANumber, QStringLiteral("8024687"));
    EXPECT_EQ(baseOf(form->txtIATANumber), kYellow);
    QTest::keyClicks(form->txtIATANumber, QStringLiteral("8"));
    EXPECT_EQ(baseOf(form->txtIATANumber), windowColour());

    focusOn(form->txtPTA);
    QTest::keyClicks(form->txtPTA, QStringLiteral("x"));
    EXPECT_EQ(baseOf(form->txtPTA), windowColour());
    QTest::keyClick(form->txtPTA, Qt::Key_Backspace);
    EXPECT_EQ(baseOf(form->txtPTA), kYellow);

    // The commission starts empty without yellow and turns yellow only after text was typed and
    // removed, so its colour depends on a change and not on being empty alone.
    EXPECT_NE(baseOf(form->txtCommission), kYellow) << "not marked until emptied";
    focusOn(form->txtCommission);
    QTest::keyClicks(form->txtCommission, QStringLiteral("4"));
    QTest::keyClick(form->txtCommission, Qt::Key_Backspace);
    EXPECT_EQ(baseOf(form->txtCommission), kYellow);
}

TEST_F(Typing, TheOfficeDecidesTheQueueField)
{
    focusOn(form->txtQueueingOfficeID);
    QTest::keyClicks(form->txtQueueingOfficeID, QStringLiteral("c"));
    EXPECT_TRUE(form->txtQueueCat->isEnabled());
    EXPECT_TRUE(form->lblQueuecatnumber->isEnabled());
    EXPECT_EQ(form->txtQueueCat->text(), QStringLiteral("80"));

    // Stands for a category the agent chose; the next key in the office field must replace it with
    // 80.
    form->txtQueueCat->setText(QStringLiteral("81C2"));
    QTest::keyClicks(form->txtQueueingOfficeID, QStringLiteral("ph"));
    EXPECT_EQ(form->txtQueueingOfficeID->text(), QStringLiteral("CPH"));
    EXPECT_EQ(form->txtQueueCat->text(), QStringLiteral("80")) << "every keystroke proposes 80 again";

    form->txtQueueCat->setText(QStringLiteral("81C2"));
    // Selecting everything lets one Backspace empty the office, which must clear the queue and
    // disable it together with its label.
    form->txtQueueingOfficeID->selectAll();
    QTest::keyClick(form->txtQueueingOfficeID, Qt::Key_Backspace);
    EXPECT_EQ(form->txtQueueCat->text(), QString());
    EXPECT_FALSE(form->txtQueueCat->isEnabled());
    EXPECT_FALSE(form->lblQueuecatnumber->isEnabled());
}

TEST_F(Typing, BackOfficeAndOptionBoxesEnableTheirFields)
{
    // Both values differ from what the dialog starts with, so the checks below show that switching
    // the box off disables its fields without resetting them.
    form->txtRMBORInfo->setText(QStringLiteral("KEEP"));
    form->chkPasSegAsso->setChecked(false);
    focusOn(form->chkBOR);
    QTest::keyClick(form->chkBOR, Qt::Key_Space);
    EXPECT_FALSE(form->chkBOR->isChecked());
    EXPECT_FALSE(form->txtRMBORInfo->isEnabled());
    EXPECT_FALSE(form->chkPasSegAsso->isEnabled());
    EXPECT_FALSE(form->lblRMStar->isEnabled());
    EXPECT_EQ(form->txtRMBORInfo->text(), QStringLiteral("KEEP"));
    EXPECT_FALSE(form->chkPasSegAsso->isChecked());

    QTest::keyClick(form->chkBOR, Qt::Key_Space);
    EXPECT_TRUE(form->txtRMBORInfo->isEnabled());
    EXPECT_TRUE(form->chkPasSegAsso->isEnabled());
    EXPECT_TRUE(form->lblRMStar->isEnabled());
    // Switching the box on again also moves the focus to the field it has just enabled; chkOP does
    // the same for its text below.
    EXPECT_EQ(form->focusWidget(), form->txtRMBORInfo);

    focusOn(form->chkOP);
    QTest::keyClick(form->chkOP, Qt::Key_Space);
    EXPECT_FALSE(form->txtOPText->isEnabled());
    EXPECT_FALSE(form->lblOPText->isEnabled());
    QTest::keyClick(form->chkOP, Qt::Key_Space);
    EXPECT_TRUE(form->txtOPText->isEnabled());
    EXPECT_TRUE(form->lblOPText->isEnabled());
    EXPECT_EQ(form->focusWidget(), form->txtOPText);
}

TEST_F(Typing, OkIsEnabledAndDefaultExactlyWhenTheRequiredFieldsAreFilled)
{
    fillRequiredFields();
    EXPECT_TRUE(form->cmdOK->isEnabled());
    EXPECT_TRUE(form->cmdOK->isDefault());

    // One letter makes the queue required, but the 80 proposed at the same moment fills it, so OK
    // never goes off here.
    focusOn(form->txtQueueingOfficeID);
    QTest::keyClicks(form->txtQueueingOfficeID, QStringLiteral("c"));
    EXPECT_TRUE(form->cmdOK->isEnabled()) << "the queue field was given 80";
    focusOn(form->txtQueueCat);
    // One Backspace empties the field because the focus selected its whole text. The single 8
    // typed afterwards turns OK on again: the button asks only whether the field is filled, not
    // whether its content is valid.
    QTest::keyClick(form->txtQueueCat, Qt::Key_Backspace);
    EXPECT_FALSE(form->cmdOK->isEnabled());
    EXPECT_FALSE(form->cmdOK->isDefault());
    QTest::keyClicks(form->txtQueueCat, QStringLiteral("8"));
    EXPECT_TRUE(form->cmdOK->isEnabled());

    focusOn(form->txtCommission);
    QTest::keyClick(form->txtCommission, Qt::Key_Backspace);
    EXPECT_EQ(form->txtCommission->text(), QString());
    EXPECT_FALSE(form->cmdOK->isEnabled());

    focusOn(form->chkPasSegAsso);
    // OK stands between this box and Cancel in the tab order but is disabled, so the focus skips
    // it.
    QTest::keyClick(form->chkPasSegAsso, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form->cmdCancel);
    // Qt can pass the default mark between buttons as the focus moves, so leaving Cancel is a
    // moment when a disabled OK might get it back.
    QTest::keyClick(form->cmdCancel, Qt::Key_Tab);
    EXPECT_FALSE(form->cmdOK->isDefault()) << "tabbing past Cancel leaves a disabled OK as it was";
}

// A required field that is empty and disabled shows no yellow: while OK is off, the
// status bar names the first required field still empty (in the order the dialog shows
// them), beside the focused control's own status text.
TEST_F(Typing, WhileOkIsOffTheStatusBarNamesTheFirstRequiredFieldStillEmpty)
{
    fillRequiredFields();
    EXPECT_FALSE(form->lblRequiredEmpty->isVisibleTo(form));
    // Two required fields are empty now. The commission comes first in the order and is named;
    // once it is filled, the note must go on to the form of payment, even though that field is
    // disabled.
    form->txtFormOfPayment->clear();
    form->txtFormOfPayment->setEnabled(false);
    form->txtCommission->clear();
    focusOn(form->txtCityCode);
    EXPECT_EQ(form->staStatusText->currentMessage(),
              QStringLiteral("Enter your three letter IATA city code, e.g. STO"));
    EXPECT_TRUE(form->lblRequiredEmpty->isVisible());
    EXPECT_EQ(form->lblRequiredEmpty->text(), QStringLiteral("Still empty: Commission"));

    focusOn(form->txtCommission);
    QTest::keyClicks(form->txtCommission, QStringLiteral("4"));
    EXPECT_EQ(form->lblRequiredEmpty->text(), QStringLiteral("Still empty: Form of Payment"));
    EXPECT_EQ(form->staStatusText->currentMessage(),
              QStringLiteral("Enter commission percentage, eg. 4 or amount, eg. 250A"));
    // The note is drawn whole inside the bar, right of the control's text.
    QApplication::processEvents();
    // Read only after the pending events have run, because until then the bar may not have made
    // room for the new text.
    const QRect note = form->lblRequiredEmpty->geometry();
    EXPECT_TRUE(form->staStatusText->rect().contains(note));
    EXPECT_GE(note.width(), form->lblRequiredEmpty->sizeHint().width());
    // Every control's status text is drawn whole beside it, the longest in two lines.
    const QRect room = form->staStatusText->messageRect();
    EXPECT_LT(room.right(), note.left());
    for (QWidget* control : form->findChildren<QWidget*>()) {
        const QString status = helpFor(control->objectName()).statusText;
        // Measures the text as it would be wrapped within the room beside the note. One that needs
        // more lines than fit gives a rectangle that reaches beyond the room, and the check fails.
        const QRect drawn = form->staStatusText->fontMetrics().boundingRect(
            room, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextWordWrap, status);
        EXPECT_TRUE(room.contains(drawn)) << control->objectName().toStdString();
    }

    focusOn(form->txtQueueingOfficeID);
    QTest::keyClicks(form->txtQueueingOfficeID, QStringLiteral("c"));
    // The form of payment is still empty as well, so naming the queue shows that it ranks higher.
    // The text is cleared by code and not by a key, and the note must follow that too.
    form->txtQueueCat->clear();
    EXPECT_EQ(form->lblRequiredEmpty->text(), QStringLiteral("Still empty: Number/Category"));
    // The form of payment comes from the booking and has no handling of its own.
    form->txtFormOfPayment->setText(QStringLiteral("CASH"));
    form->txtQueueCat->setText(QStringLiteral("80"));
    EXPECT_TRUE(form->cmdOK->isEnabled());
    EXPECT_FALSE(form->lblRequiredEmpty->isVisible()) << "nothing is said once OK may be pressed";
    EXPECT_EQ(form->staStatusText->currentMessage(),
              QStringLiteral("Enter the Office ID where the passenger will collect the ticket, Eg. CPHSK0001."));
}

TEST_F(Typing, EnterPressesOkFromAFieldAndFromTheRemark)
{
    fillRequiredFields();
    form->txtIATANumber->setText(QStringLiteral("8024687")); // filled, but OK's check refuses it
    // The casts give the list a single element type, which the compiler could not work out from
    // two different pointer types. The remark is included because Return would normally start a
    // new line in it.
    for (QWidget* field : {static_cast<QWidget*>(form->txtPWCT), static_cast<QWidget*>(form->txtPTA)}) {
        focusOn(field);
        const qsizetype shownBefore = harness.prompt.shown().size();
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_EQ(harness.prompt.shown().size(), shownBefore + 1) << field->objectName().toStdString();
        EXPECT_EQ(harness.prompt.shown().last().text, QStringLiteral("Invalid IATA Number, must be 8 digits !"));
    }
    EXPECT_EQ(form->txtPTA->toPlainText(), QStringLiteral("PTA TOTAL SEK2000")) << "no line break";
}

TEST_F(Typing, EscCancelsTheRunWherever)
{
    QStringList released;
    // Collects the names in the order of their release, as the working window has to go before the
    // dialog.
    QObject::connect(run, &RunContext::released, [&](const QString& name) { released.append(name); });
    focusOn(form->txtCityCode);
    QTest::keyClicks(form->txtCityCode, QStringLiteral("sto"));
    QTest::keyClick(form->txtCityCode, Qt::Key_Escape);

    // From here on only the run and the recorded names are read, as the run has let go of the
    // dialog. Esc counts as an orderly end, unlike closing the window.
    EXPECT_TRUE(run->isEnded());
    EXPECT_TRUE(run->endedInOrder());
    EXPECT_TRUE(harness.prompt.shown().isEmpty());
    ASSERT_GE(released.size(), 2);
    EXPECT_EQ(released.at(0), QStringLiteral("frmWorking"));
    EXPECT_EQ(released.at(1), QStringLiteral("frmPTA"));
    EXPECT_FALSE(run->frmPTA);
}

TEST_F(Typing, F1ShowsTheControlsHelpWhereItHasOne)
{
    // Without an office the queue field would be disabled and could not receive the focus or the
    // key.
    form->txtQueueingOfficeID->setText(QStringLiteral("CPHSK0001"));
    const QList<QWidget*> withHelp{form->txtPTA,        form->txtPWCT,        form->txtQueueingOfficeID,
                                   form->txtQueueCat,   form->txtCityCode,    form->txtCommission,
                                   form->txtIATANumber, form->txtOPText,      form->chkOP,
                                   form->chkTKNoUpdate, form->chkTSTNoUpdate, form->chkPrintPNR};
    for (QWidget* control : withHelp) {
        focusOn(control);
        const qsizetype shownBefore = harness.prompt.shown().size();
        // Press and release are sent apart, because the help must not appear before the key is let
        // go.
        QTest::keyPress(control, Qt::Key_F1);
        EXPECT_EQ(harness.prompt.shown().size(), shownBefore) << "shown on release, not press";
        QTest::keyRelease(control, Qt::Key_F1);
        ASSERT_EQ(harness.prompt.shown().size(), shownBefore + 1) << control->objectName().toStdString();
        const PromptRequest& box = harness.prompt.shown().last();
        EXPECT_EQ(box.title, QStringLiteral("  PTA Script "));
        EXPECT_EQ(box.style, MessageStyle::OkOnly);
        EXPECT_EQ(box.text, helpFor(control->objectName()).f1Text);
        EXPECT_FALSE(box.text.isEmpty());
    }
    // Index 2 is the office field, third in withHelp; this works because no box was shown before
    // the loop and each control adds exactly one. Changing the order of that list means changing
    // this index.
    EXPECT_TRUE(harness.prompt.shown().at(2).text.startsWith(
        QStringLiteral("Enter the Office ID where the passenger will collect the ticket, Eg. "
                       "CPHSK0001.\r\rThis is the airline's Office ID")));

    // These controls have no help of their own, so F1 on them must leave the count as it is.
    const qsizetype shown = harness.prompt.shown().size();
    for (QWidget* control : {static_cast<QWidget*>(form->txtRMBORInfo), static_cast<QWidget*>(form->chkBOR),
                             static_cast<QWidget*>(form->chkPasSegAsso), static_cast<QWidget*>(form->chkPanelMode),
                             static_cast<QWidget*>(form->cmdOK), static_cast<QWidget*>(form->cmdCancel)}) {
        focusOn(control);
        QTest::keyClick(control, Qt::Key_F1);
    }
    EXPECT_EQ(harness.prompt.shown().size(), shown);
}

TEST_F(Typing, TheStatusBarSaysWhatTheFocusedControlWants)
{
    focusOn(form->txtCommission);
    EXPECT_EQ(form->staStatusText->currentMessage(),
              QStringLiteral("Enter commission percentage, eg. 4 or amount, eg. 250A"));
    focusOn(form->chkPasSegAsso);
    EXPECT_EQ(form->staStatusText->currentMessage(),
              QStringLiteral("Mark if you want to add Pasenger and Segment association to the BT "
                             "transaction."));
    focusOn(form->txtFormOfPayment);
    EXPECT_TRUE(form->staStatusText->currentMessage().isEmpty()) << "a control without help clears it";
}

// A message box takes the focus from the dialog; the field the dialog then puts the
// focus into speaks in the status bar at once, before (and whether or not) the window
// manager gives the dialog the active window back.
TEST_F(Typing, TheStatusTextFollowsTheFocusBackFromAMessageBox)
{
    // Runs while the harness shows a message, and opens a real box so that the dialog really loses
    // the active window. The timer has to start before exec, which returns only once the box is
    // closed.
    harness.prompt.whileShown = [] {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Invalid Field !"), QStringLiteral("x"));
        QTimer::singleShot(100, &box, &QMessageBox::accept);
        box.exec();
    };
    fillRequiredFields();
    form->txtIATANumber->setText(QStringLiteral("8024687"));
    focusOn(form->cmdOK);
    // The IATA number has only seven digits, so OK's check fails, shows the box and sends the
    // focus to that field.
    QTest::mouseClick(form->cmdOK, Qt::LeftButton);
    // Asks the form and not the application, since the form remembers its focused field even while
    // its window is not active.
    EXPECT_EQ(form->focusWidget(), form->txtIATANumber);
    EXPECT_EQ(form->staStatusText->currentMessage(), helpFor(QStringLiteral("txtIATANumber")).statusText);

    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    focusOn(form->txtCityCode);
    // F1 brings up a box again, this time without any fault. The focus and the status text must
    // then stay with the city code.
    QTest::keyClick(form->txtCityCode, Qt::Key_F1);
    EXPECT_EQ(form->focusWidget(), form->txtCityCode);
    EXPECT_EQ(form->staStatusText->currentMessage(), helpFor(QStringLiteral("txtCityCode")).statusText);
}

TEST_F(Typing, F2ShowsTheProgramTheSessionAndTheOffice)
{
    run->strTerminalOfficeID = QStringLiteral("STOXX2100");
    focusOn(form->txtCommission);
    QTest::keyClick(form->txtCommission, Qt::Key_F2);
    ASSERT_EQ(harness.prompt.shown().size(), 1);
    const QString text = harness.prompt.shown().first().text;
    // Looks only for the parts that matter, so the wording around them can change without breaking
    // the test.
    EXPECT_TRUE(text.contains(QStringLiteral("test-session")));
    EXPECT_TRUE(text.contains(QStringLiteral("STOXX2100")));
    EXPECT_TRUE(text.contains(QCoreApplication::applicationName()));
}

TEST_F(Typing, ClosingTheWindowEndsTheProgramWithoutUpdates)
{
    // Puts a session in place, so that the empty pointer after the close shows that it was
    // released.
    run->hostSession = std::make_unique<HostSession>(nullptr);
    focusOn(form->txtPWCT);
    // Closing ends the run just as Esc does, but not in order, and without any message to the
    // agent.
    form->close();
    EXPECT_TRUE(run->isEnded());
    EXPECT_FALSE(run->endedInOrder());
    EXPECT_FALSE(run->hostSession) << "the unload released the session";
    EXPECT_TRUE(harness.prompt.shown().isEmpty());
}
