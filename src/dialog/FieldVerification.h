#pragma once

#include <QString>

#include <optional>

class RunContext;

// The lengths the verification holds its fields to: a collection office (CPHSK0001),
// an IATA number with its check digit, a city code, an airline code.
constexpr int kOfficeIDLength = 9;
constexpr int kIATANumberLength = 8;
constexpr int kCityCodeLength = 3;
constexpr int kAirlineCodeLength = 2;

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
