#pragma once

#include <QString>

// The texts of the PTA dialog's fields, as start-up proposes them and as the agent
// confirms them with OK; the settings' texts go with the settings (records/Settings.h).
struct PTATexts {
    QString strPTATotal;
    QString strPWCT;

    QString strOfficeID;
    QString strQueueCat;

    QString strAirlinePrefix;
    QString strMCONumber;
    QString strCarrier;
    QString strCommission;
    QString strFormOfPayment;
};
