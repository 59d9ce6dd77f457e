/*
 * Checks the verification of office, IATA number, city code and carrier on two levels. The plain
 * tests pass a VerifiedFields value to firstInvalidField and look at the fault it returns, if
 * there is one. The dialog tests fill the real fields and call VerifyWindowFields, which on a
 * fault returns false, shows one message box and moves the focus. The rules run in the order named
 * above and the first broken one decides the message, so a test of a later rule must keep the
 * earlier fields valid.
 */
#include "DialogFixture.h"

#include "dialog/FieldVerification.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

struct OfficeCase {
    const char* office;
    bool valid;
};

class OfficeRule : public ::testing::TestWithParam<OfficeCase> {};

// A set without a fault; its first member, the office, may be empty. Tests copy it and spoil one
// field, so the fault they find can only come from that field.
const VerifiedFields kValid{QString(), QStringLiteral("80246878"), QStringLiteral("STO"), QStringLiteral("SK")};

} // namespace

TEST_P(OfficeRule, TakesNineCharactersOfTheOfficePattern)
{
    VerifiedFields fields = kValid;
    fields.office = QString::fromUtf8(GetParam().office);
    const std::optional<FieldFault> fault = firstInvalidField(fields);
    if (GetParam().valid) {
        EXPECT_FALSE(fault.has_value());
    } else {
        // Ends the test when no fault came back, since the lines below read through the optional.
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->field, VerifiedField::Office);
        EXPECT_EQ(fault->message, QStringLiteral("Invalid Airline Office ID !"));
    }
}

// Nine characters are needed, so CPHSK001 with eight and CPHSK00010 with ten both fail. STO-/12..
// passes because signs may stand among the first five places, and 1 and 2 fall on the 6th and 7th.
// Lower case is refused, not converted. The last case has the right length and its digits in
// place, so only its first letter can fail it.
INSTANTIATE_TEST_SUITE_P(Offices, OfficeRule,
                         ::testing::Values(OfficeCase{"", true}, OfficeCase{"CPHSK0001", true},
                                           OfficeCase{"STO-/12..", true}, OfficeCase{"cphsk0001", false},
                                           OfficeCase{"CPHSK001", false}, OfficeCase{"CPHSK00010", false},
                                           OfficeCase{" CPHSK001", false},
                                           // the digits stand 6th and 7th; what follows is free
                                           OfficeCase{"CPHSK00AB", true}, OfficeCase{"CPHSKAB01", false},
                                           OfficeCase{"\u00c5PHSK0001", false}));

TEST(FirstInvalidField, TheIATANumberIsEightDigits)
{
    // 8024 878 has the right length and still fails, because a blank is no digit; a trailing blank
    // is not trimmed away either. The last entry is eight Arabic-Indic digits, so counting Unicode
    // digits would not be enough.
    for (const char* iata : {"8024687", "802468781", "8024687X", "8024 878", "80246878 ",
                             "\u0668\u0660\u0662\u0664\u0666\u0668\u0667\u0668"}) {
        SCOPED_TRACE(iata);
        VerifiedFields fields = kValid;
        fields.iataNumber = QString::fromUtf8(iata);
        const std::optional<FieldFault> fault = firstInvalidField(fields);
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->field, VerifiedField::IATANumber);
    }
    EXPECT_FALSE(firstInvalidField(kValid).has_value());
}

TEST(FirstInvalidField, AppliesTheRulesInOrderAndCountsBlanks)
{
    // Three faults stand behind a valid office. Each repair lets the next rule speak, which shows
    // both the order and that only the first fault is reported.
    VerifiedFields fields{QStringLiteral("CPHSK0001"), QStringLiteral("8024687"), QStringLiteral("ST"),
                          QStringLiteral("S")};
    EXPECT_EQ(firstInvalidField(fields)->message, QStringLiteral("Invalid IATA Number, must be 8 digits !"));
    fields.iataNumber = QStringLiteral("80246878");
    EXPECT_EQ(firstInvalidField(fields)->message, QStringLiteral("Invalid City Code, must be three letters !"));
    // Two letters and a blank make three characters, which is enough for this rule: the next
    // message is already about the carrier.
    fields.cityCode = QStringLiteral("ST ");
    EXPECT_EQ(firstInvalidField(fields)->message, QStringLiteral("Invalid Airline Code, must be two letters !"));
    fields.carrier = QStringLiteral("SK");
    EXPECT_FALSE(firstInvalidField(fields).has_value());
}

class VerifyInDialog : public DialogFixture {};

TEST_F(VerifyInDialog, PutsTheFocusOnTheFaultyFieldWithItsTextSelected)
{
    struct Case {
        QString office, iata, city;
        QString message;
    };
    const QList<Case> cases{
        {QStringLiteral("CPHSK001"), QStringLiteral("80246878"), QStringLiteral("STO"),
         QStringLiteral("Invalid Airline Office ID !")},
        {QStringLiteral("CPHSK0001"), QStringLiteral("8024687"), QStringLiteral("ST"),
         QStringLiteral("Invalid IATA Number, must be 8 digits !")},
        {QString(), QStringLiteral("80246878"), QStringLiteral("ST"),
         QStringLiteral("Invalid City Code, must be three letters !")},
    };
    // The field at index i is the one that case i must blame, so both lists have to keep the same
    // order and length.
    const QList<QLineEdit*> fields{form->txtQueueingOfficeID, form->txtIATANumber, form->txtCityCode};
    focusOn(form->txtPWCT);
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Case& c = cases.at(i);
        form->txtQueueingOfficeID->setText(c.office);
        form->txtIATANumber->setText(c.iata);
        form->txtCityCode->setText(c.city);
        form->txtCarrier->setText(QStringLiteral("SK"));
        // Moves the focus away from the fields under test; finding it on the faulty one afterwards
        // then proves that the verification put it there.
        form->txtPWCT->setFocus();
        // The prompt keeps the boxes of earlier rounds, so the count before the call is needed to
        // see that exactly one was added.
        const qsizetype shownBefore = harness.prompt.shown().size();

        EXPECT_FALSE(VerifyWindowFields(*run));

        ASSERT_EQ(harness.prompt.shown().size(), shownBefore + 1);
        const PromptRequest& box = harness.prompt.shown().last();
        EXPECT_EQ(box.title, QStringLiteral("Invalid Field !"));
        EXPECT_EQ(box.style, MessageStyle::Information);
        EXPECT_EQ(box.text, c.message);
        QLineEdit* field = fields.at(i);
        EXPECT_EQ(form->focusWidget(), field) << c.message.toStdString();
        EXPECT_EQ(field->selectedText(), field->text());
    }
}

TEST_F(VerifyInDialog, AnInvalidAirlineSendsTheFocusToTheFirstFieldTheAgentCanChange)
{
    form->txtPTA->setPlainText(QStringLiteral("PTA TOTAL SEK2000"));
    form->txtIATANumber->setText(QStringLiteral("80246878"));
    form->txtCityCode->setText(QStringLiteral("STO"));
    form->txtCarrier->setText(QStringLiteral("S"));
    // A disabled field cannot take the focus, so the faulty carrier cannot receive it. The focus
    // must go to the remark instead, without selecting its text.
    form->txtCarrier->setEnabled(false);
    focusOn(form->txtCityCode);

    EXPECT_FALSE(VerifyWindowFields(*run));

    EXPECT_EQ(harness.prompt.shown().last().text, QStringLiteral("Invalid Airline Code, must be two letters !"));
    EXPECT_EQ(form->focusWidget(), form->txtPTA);
    EXPECT_FALSE(form->txtPTA->textCursor().hasSelection());
    EXPECT_TRUE(form->txtCityCode->selectedText().isEmpty());
}

TEST_F(VerifyInDialog, ValidFieldsShowNothing)
{
    form->txtIATANumber->setText(QStringLiteral("80246878"));
    form->txtCityCode->setText(QStringLiteral("STO"));
    form->txtCarrier->setText(QStringLiteral("SK"));
    form->txtQueueingOfficeID->setText(QStringLiteral("CPHSK0001"));
    EXPECT_TRUE(VerifyWindowFields(*run));
    EXPECT_TRUE(harness.prompt.shown().isEmpty());
}
