#pragma once

#include <QString>
#include <QVector>

// The TSM list of the booking and the TSM the run works on. The list columns hold one
// entry per TSM, in the host's order; assigning a column replaces it with a copy.
struct TSMInfo {
    QVector<qint16> arrIntM;      // TSM number
    QVector<qint16> arrIntP;      // passenger column
    QVector<double> arrDblAmount; // amount
    QVector<QString> arrStrR;     // R column
    QVector<QString> arrStrL;     // segments the TSM covers
    QVector<QString> arrStrName;  // passenger name
    QVector<QString> arrStrCurrency;
    QVector<QString> arrStrFOP; // form of payment

    double dblMCOFee = 0;
    qint16 intNoTSM = 0;
    bool blnTSMFound = false;
    bool blnMCOFeeFound = false;
    QString strErrResponse;
    qint16 intSelectedMCO = 0;
    qint16 intSelectedMCOIndex = 0;
};
