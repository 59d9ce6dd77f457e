#pragma once

#include <QString>

// Facts of the trip, each taken from the first TST read that carries it.
struct TSTGeneral {
    bool blnMultipleFP = false;
    QString strSegAsso;
    QString strOriginCity;
    QString strNotValidAfterDate;
    QString strFirstFlightNo;
    QString strFirstTravelDate;
    QString strOriginAirport;
};
