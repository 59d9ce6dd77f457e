#pragma once

#include <QString>

// One TST as read from its display; amounts are for one passenger.
struct TSTInfo {
    QString strFareBasis;
    QString strNames;
    qint16 intNoNames = 0;
    QString strTaxList; // each tax followed by ";"
    QString strPasAsso;
    QString strFMElementNumber;
    QString strFMElementValue;
    QString strFPElementNumber;
    QString strFVElementNumber;
    QString strFVElementValue;
    QString strXFTax;
    QString strFareIndicator;
    QString strFareCalc;
    QString strTotalFare;
    QString strEquivalentFare;
    QString strFPElementValue;
    QString strTSTNum;
    bool blnInf = false;
    QString strFare; // or "NOFARE"
};
