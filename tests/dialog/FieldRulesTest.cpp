/*
 * Checks the dialog's field rules as plain function calls, without a window. Tables feed a KeyRule
 * and some characters to acceptedCharacter and acceptedPaste. The tests of the required fields
 * start from a RequiredFields value with all that is needed in place, copy it, empty chosen
 * members and ask okMayBePressed or firstEmptyRequiredField for the verdict. The copy matters,
 * because a case may differ from the filled value only in what it clears. The tests share no
 * changing state and can run in any order.
 */
#include "QtPrinters.h"

#include "dialog/FieldRules.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One key under one rule. An empty entered means that the key is refused; otherwise it holds the
// character that reaches the field, which can differ from the typed one.
struct CharacterCase {
    KeyRule rule;
    char16_t typed;
    std::optional<char16_t> entered;
};

class AcceptedCharacter : public ::testing::TestWithParam<CharacterCase> {};

} // namespace

TEST_P(AcceptedCharacter, EntersTheUpperCaseFormOrRefuses)
{
    const CharacterCase& c = GetParam();
    const std::optional<QChar> entered = acceptedCharacter(c.rule, QChar(c.typed));
    // Stops the test when only one side holds a value, so that the comparison below never reads an
    // empty c.entered.
    ASSERT_EQ(entered.has_value(), c.entered.has_value());
    if (entered) {
        EXPECT_EQ(entered->unicode(), *c.entered);
    }
}

// U+00E5 becomes U+00C5 under AnyUpperCase but is refused for a city code, so that rule takes
// fewer letters than Unicode knows. Code 8 is Backspace, which the filters must let through
// unchanged or the agent could not correct a field. U+0663 is an Arabic-Indic digit: a bare test
// for a Unicode digit would accept it, and IATANumber must not.
INSTANTIATE_TEST_SUITE_P(Fields, AcceptedCharacter,
                         ::testing::Values(CharacterCase{KeyRule::AnyUpperCase, u'\u00e5', u'\u00c5'},
                                           CharacterCase{KeyRule::AnyUpperCase, u'/', u'/'},
                                           CharacterCase{KeyRule::CityCode, u'\u00e5', std::nullopt},
                                           CharacterCase{KeyRule::CityCode, u' ', std::nullopt},
                                           CharacterCase{KeyRule::CityCode, 8, char16_t(8)},
                                           CharacterCase{KeyRule::IATANumber, u'\u0663', std::nullopt},
                                           CharacterCase{KeyRule::IATANumber, 8, char16_t(8)},
                                           CharacterCase{KeyRule::Commission, u'a', u'A'},
                                           CharacterCase{KeyRule::Commission, u'b', std::nullopt},
                                           CharacterCase{KeyRule::QueueCategory, u'e', std::nullopt}));

TEST(AcceptedPaste, TakesEachCharacterAsTypedAndCutsToTheRoomLeft)
{
    // room is how many characters the field can still take, and refused is true once anything
    // pasted is left out, by the rule or for want of room. With room 8, 802468789 gives 80246878
    // and counts as refused; sto with room 3 only changes case, so it does not. An unfit character
    // is skipped and does not end the paste: AB1X gives 1. Backspace passes as a typed key but is
    // dropped from pasted text, so 1\b2 gives 12.
    const struct {
        KeyRule rule;
        const char* pasted;
        qsizetype room;
        const char* entered;
        bool refused;
    } cases[] = {
        {KeyRule::IATANumber, "AB1X", 8, "1", true},
        {KeyRule::IATANumber, "80246878", 8, "80246878", false},
        {KeyRule::IATANumber, "802468789", 8, "80246878", true},
        {KeyRule::IATANumber, "1234", 2, "12", true},
        {KeyRule::IATANumber, "1\b2", 8, "12", true},
        {KeyRule::CityCode, "sto", 3, "STO", false},
        {KeyRule::CityCode, "s t\no", 3, "STO", true},
        {KeyRule::Commission, "4.5a", 100, "45A", true},
        {KeyRule::QueueCategory, "80c2", 100, "80C2", false},
        {KeyRule::AnyUpperCase, "sk at arn\r\n", 100, "SK AT ARN", true},
        {KeyRule::AnyUpperCase, "tab\there", 100, "TABHERE", true},
        {KeyRule::AnyUpperCase, "", 100, "", false},
        {KeyRule::AnyUpperCase, "x", 0, "", true},
    };
    for (const auto& c : cases) {
        const PastedText accepted = acceptedPaste(characterRuleOf(c.rule), QString::fromLatin1(c.pasted), c.room);
        EXPECT_EQ(accepted.entered, QString::fromLatin1(c.entered)) << c.pasted;
        EXPECT_EQ(accepted.refused, c.refused) << c.pasted;
    }
}

TEST(OkMayBePressed, NeedsEveryRequiredFieldAndAQueueForAnOffice)
{
    // Office and queue, the last two members, stay empty: without an office no queue is needed,
    // and OK may still be pressed.
    const RequiredFields filled{QStringLiteral("1234567890"),
                                QStringLiteral("SK"),
                                QStringLiteral("STO"),
                                QStringLiteral("PTA"),
                                QStringLiteral("PWCT"),
                                QStringLiteral("4"),
                                QStringLiteral("CASH"),
                                QStringLiteral("80246878"),
                                QString(),
                                QString()};
    EXPECT_TRUE(okMayBePressed(filled));

    // One entry for each field that is needed whatever the office holds. The loop tests only what
    // is listed, so a new required field needs its own entry here.
    const std::vector<std::function<void(RequiredFields&)>> emptied{
        [](RequiredFields& f) { f.mcoNumber.clear(); },     [](RequiredFields& f) { f.carrier.clear(); },
        [](RequiredFields& f) { f.cityCode.clear(); },      [](RequiredFields& f) { f.ptaRemark.clear(); },
        [](RequiredFields& f) { f.pwctRemark.clear(); },    [](RequiredFields& f) { f.commission.clear(); },
        [](RequiredFields& f) { f.formOfPayment.clear(); }, [](RequiredFields& f) { f.iataNumber.clear(); }};
    for (std::size_t i = 0; i < emptied.size(); ++i) {
        // A fresh copy in each round leaves exactly one field empty, so a refusal can come from
        // that field alone.
        RequiredFields fields = filled;
        emptied[i](fields);
        EXPECT_FALSE(okMayBePressed(fields)) << "required field " << i << " empty";
    }

    // A single letter already counts as an office and makes the queue required; the form of the ID
    // plays no part in this decision.
    RequiredFields withOffice = filled;
    withOffice.office = QStringLiteral("C");
    EXPECT_FALSE(okMayBePressed(withOffice));
    withOffice.queue = QStringLiteral("80");
    EXPECT_TRUE(okMayBePressed(withOffice));
}

// The first in the order the dialog shows them: the remarks, the queue beside an office,
// then the document fields.
TEST(FirstEmptyRequiredField, IsTheFirstInTheDialogsOrder)
{
    // Office and queue are filled here as well, so that emptying the queue leaves a required field
    // empty.
    const RequiredFields filled{QStringLiteral("1234567890"), QStringLiteral("SK"),       QStringLiteral("STO"),
                                QStringLiteral("PTA"),        QStringLiteral("PWCT"),     QStringLiteral("4"),
                                QStringLiteral("CASH"),       QStringLiteral("80246878"), QStringLiteral("CPHSK0001"),
                                QStringLiteral("80")};
    EXPECT_EQ(firstEmptyRequiredField(filled), std::nullopt);
    // Apart from the first, each case empties a field together with one that comes later in the
    // order, and the earlier one must win. The list climbs from the form of payment, last in the
    // order, to the PTA remark, which comes first.
    const struct {
        std::function<void(RequiredFields&)> empty;
        RequiredField first;
    } cases[] = {
        {[](RequiredFields& f) { f.formOfPayment.clear(); }, RequiredField::FormOfPayment},
        {[](RequiredFields& f) {
             f.formOfPayment.clear();
             f.iataNumber.clear();
         },
         RequiredField::IATANumber},
        {[](RequiredFields& f) {
             f.iataNumber.clear();
             f.commission.clear();
         },
         RequiredField::Commission},
        {[](RequiredFields& f) {
             f.commission.clear();
             f.cityCode.clear();
         },
         RequiredField::CityCode},
        {[](RequiredFields& f) {
             f.cityCode.clear();
             f.carrier.clear();
         },
         RequiredField::Carrier},
        {[](RequiredFields& f) {
             f.carrier.clear();
             f.mcoNumber.clear();
         },
         RequiredField::MCONumber},
        {[](RequiredFields& f) {
             f.mcoNumber.clear();
             f.queue.clear();
         },
         RequiredField::Queue},
        {[](RequiredFields& f) {
             // With the office gone the empty queue is no longer required, so the MCO number is
             // named, although the queue ranks before it.
             f.queue.clear();
             f.office.clear();
             f.mcoNumber.clear();
         },
         RequiredField::MCONumber},
        {[](RequiredFields& f) {
             f.queue.clear();
             f.pwctRemark.clear();
         },
         RequiredField::PWCTRemark},
        {[](RequiredFields& f) {
             f.pwctRemark.clear();
             f.ptaRemark.clear();
         },
         RequiredField::PTARemark},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        RequiredFields fields = filled;
        cases[i].empty(fields);
        EXPECT_EQ(firstEmptyRequiredField(fields), cases[i].first) << "case " << i;
    }
}

TEST(OfficeChanged, EmptiesTheQueueForNoOfficeAndProposes80ForAnyOther)
{
    const OfficeChange cleared = officeChanged(QString());
    EXPECT_FALSE(cleared.queueEnabled);
    EXPECT_EQ(cleared.queueText, QString());

    // Three letters are enough to enable the queue and propose 80, but not to ask for an update of
    // the OK button; the nine characters of CPHSK0001 do ask for it.
    const OfficeChange typing = officeChanged(QStringLiteral("CPH"));
    EXPECT_TRUE(typing.queueEnabled);
    EXPECT_EQ(typing.queueText, QStringLiteral("80"));
    EXPECT_FALSE(typing.updateOKButton);
    EXPECT_TRUE(officeChanged(QStringLiteral("CPHSK0001")).updateOKButton);
}
