#pragma once

#include "ui/FieldInput.h"

#include <QChar>
#include <QString>

#include <optional>

// What a text field of the PTA dialog takes from the keyboard.
enum class KeyRule {
    AnyUpperCase,  // every character, letters upper-cased
    QueueCategory, // digits, C and D, upper-cased first
    CityCode,      // A to Z, upper-cased first
    Commission,    // digits and A, upper-cased first
    IATANumber,    // digits
};

// The character a field enters for a typed one, or nothing when it refuses it (the
// computer then beeps). Backspace always passes.
std::optional<QChar> acceptedCharacter(KeyRule rule, QChar typed);
// The rule as the field input takes it, for typing and pasting alike.
CharacterRule characterRuleOf(KeyRule rule);

// How short a required field's text may be before it is marked as still to fill.
enum class RequiredRule { NotEmpty, ThreeCharacters, EightCharacters };
bool stillToFill(RequiredRule rule, const QString& text);

// What the queue field becomes when the office field changes.
struct OfficeChange {
    bool updateOKButton; // a complete office may make OK available
    bool queueEnabled;
    QString queueText; // the queue field's new text
};
OfficeChange officeChanged(const QString& officeText);

// The fields that decide whether OK may be pressed.
struct RequiredFields {
    QString mcoNumber;
    QString carrier;
    QString cityCode;
    QString ptaRemark;
    QString pwctRemark;
    QString commission;
    QString formOfPayment;
    QString iataNumber;
    QString office;
    QString queue;
};
// The required fields, in the order the agent meets them in the dialog.
enum class RequiredField {
    PTARemark,
    PWCTRemark,
    Queue,
    MCONumber,
    Carrier,
    CityCode,
    Commission,
    IATANumber,
    FormOfPayment
};
// The first required field, in that order, that OK still waits for; none when OK may be
// pressed. The queue is required only beside an office.
std::optional<RequiredField> firstEmptyRequiredField(const RequiredFields& fields);
bool okMayBePressed(const RequiredFields& fields);
