#pragma once

#include <QString>

// Working area for the TST being read: its amounts for all its passengers, until they
// are added into MCOInfo. Only the two total-fare splits keep meaning across TSTs.
struct TSTTotals {
    QString strXFTax;
    QString strTotalFareLastTSTs;
    QString strTotalFareFirstTST;
    QString strTotalFare;
    QString strTaxList; // each tax followed by ";"
    QString strEquivalentFare;
    QString strTourCode;
    QString strSellingFare;
    QString strNetFare;
    QString strFare;
};
