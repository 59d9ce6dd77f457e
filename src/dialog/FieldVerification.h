#pragma once

#include <QString>

#include <optional>

class RunContext;

// The length of a valid collection office (CPHSK0001).
constexpr int kOfficeIDLength = 9;

// The fields whose form the later steps rely on, as the dialog holds them.
struct VerifiedFields {
    QString office;
    QString iataNumber;
    QString cityCode;
    QString carrier;
};

enum class VerifiedField { Office, IATANumber, CityCode, Carrier };

struct FieldFault {
    VerifiedField field;
    QString message;
};

// The first field that breaks its rule, in the order office, IATA number, city code,
// airline; nothing when all four are valid.
std::optional<FieldFault> firstInvalidField(const VerifiedFields& fields);

// Checks the PTA dialog's fields before anything is written. On the first invalid one
// it tells the agent, puts the focus there with its text selected and answers false.
bool VerifyWindowFields(RunContext& run);
