#pragma once

#include <QString>

// The texts of the PTA dialog's fields, as start-up proposes them and as the agent
// confirms them with OK.
struct PTATexts {
    QString strPTATotal;
    QString strPWCT;

    QString strOfficeID;
    QString strQueueCat;

    QString strAirlinePrefix;
    QString strMCONumber;
    QString strCarrier;
    QString strCityCode;
    QString strCommission;
    QString strIATANumber;
    QString strFormOfPayment;

    QString strOPText;
};
