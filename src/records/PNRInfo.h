#pragma once

#include <QString>

// What the run learns from the active booking, and the remark texts the agent confirms.
struct PNRInfo {
    QString strFP2;
    QString strFP1;
    bool blnFPExists = false;
    bool blnLH = false;
    QString strDestination;
    QString strOrigin;
    QString strResponsibleOffice;
    QString strTicketingText;
    QString strTicketingAction;
    QString strRMBORInfo;
    QString strRMPWCTAction;
    QString strRMPTATotal;
    QString strTKElementNumber;
    QString strRMPWCTNumber;
    bool blnFMExists = false;
    bool blnFVExists = false;
};
