#pragma once

#include <QString>

// Everything the PTA elements on the MCO document are built from. Amounts are host
// texts: a three-letter currency code followed by the amount with "." as decimal point.
struct MCOInfo {
    QString strTaxList; // summed taxes joined by ";", no ";" at the end
    QString strFlightInfo;
    bool blnInf = false;
    bool blnReissue = false;
    QString strSegAsso;
    QString strINFPasAsso;
    QString strPasAsso;
    QString strCurrency;
    QString strAirlineCode;
    QString strCommission;
    QString strItinerary;
    QString strFormOfPayment;
    double dblMCOFee = 0;
    QString strXFTax;
    QString strTotalFare;
    QString strEquivalentFare;
    QString strTourCode;
    QString strSellingFare;
    QString strNetFare;
    QString strFare;
    QString strMCONumber; // airline prefix, "-", serial number
    bool blnMultTST = false;
};
