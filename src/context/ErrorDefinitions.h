#pragma once

#include <QString>

#include <vector>

class RunContext;

// One row of the script error table: the index n of number 0x80040000 + n, the text
// the agent sees and the style it is raised with by the procedure's trap.
struct ErrorDef {
    int index;
    QString text;
    int style;

    qint32 number() const { return static_cast<qint32>(0x80040000u + static_cast<quint32>(index)); }
    ErrorDef withText(QString other) const { return {index, std::move(other), style}; }
    // The check form of a host rejection: warning style, the step's text followed by
    // the host-rejection paragraph.
    ErrorDef rejected() const;
};

inline const QString kScriptTitle = QStringLiteral("  PTA Script ");
inline const QString kHostRejection =
    QStringLiteral("\r\rNorvex Central System gave an incorrect response to the last transaction.\r"
                   "Please verify the response given and correct if possible, or contact your help desk. \r"
                   "The program can not continue.");

namespace Err {
inline const ErrorDef InvalidFields{1, QStringLiteral("Invalid fields!"), 16};
inline const ErrorDef DisplayForm{2, QStringLiteral("Error displaying the PTA form!"), 16};
inline const ErrorDef InitForm{3, QStringLiteral("Error initializing the form!"), 16};
inline const ErrorDef IniFileMissing{10, QStringLiteral("The ini file does not exist! \rContact Help Desk."), 48};
inline const ErrorDef GetIniFile{10, QStringLiteral("Error when getting the ini file!"), 16};
inline const ErrorDef CalcTotalFare{20, QStringLiteral("Error when calculating the total fare!"), 16};
inline const ErrorDef AddTSTValues{21, QStringLiteral("Error adding TST values!"), 16};
inline const ErrorDef VerifyWindowFields{22, QStringLiteral("Error when verifying the Window Fields!"), 16};
inline const ErrorDef PTATotalRemark{23, QStringLiteral("Error when calculating the PTA Total Remarks!"), 16};
inline const ErrorDef MultiplyTotals{25, QStringLiteral("Error multiply values!"), 16};
inline const ErrorDef MultiplyValues{26, QStringLiteral("Error when multiplying values!"), 16};
inline const ErrorDef AddDay{27, QStringLiteral("Error adding day!"), 16};
inline const ErrorDef UpdateSettings{28, QStringLiteral("Error when updating the settings!"), 16};
inline const ErrorDef GetSettings{29, QStringLiteral("Error when getting the settings!"), 16};
inline const ErrorDef RecordLocatorMissing{
    30, QStringLiteral("PNR Record Locator missing. \rPlease do End Transaction and restart the script."), 48};
inline const ErrorDef TKMissing{30, QStringLiteral("TK-element missing !\rPlease add and restart the script."), 48};
inline const ErrorDef ReadPNRInfo{30, QStringLiteral("Error when getting the PNR information!"), 16};
inline const ErrorDef NameInfo{31, QStringLiteral("Error when getting the name info!"), 16};
inline const ErrorDef PWCTInfo{32, QStringLiteral("Error when getting the PWCT info!"), 16};
inline const ErrorDef FareInfo{33, QStringLiteral("Error when getting the fare info!"), 16};
inline const ErrorDef OptionInfo{34, QStringLiteral("Error when getting the Option info!"), 16};
inline const ErrorDef RetrievePNR{
    36, QStringLiteral("Unable to retrieve the PNR.\rMake sure there is an active PNR.\rThe program will terminate."),
    48};
inline const ErrorDef MandatoryMissing{
    37,
    QStringLiteral(
        "Mandatory element(s) missing!\rPlease add elements and restart the script.\r\rMissing elements are: "),
    48};
inline const ErrorDef AirlineNotValid{38, QStringLiteral("Airline is not valid for MCO. The script will terminate."),
                                      48};
inline const ErrorDef StartupStamp{40, QStringLiteral("Error when searching for INI-file parameters"), 16};
inline const ErrorDef UpdateTST{40, QStringLiteral("Error when updating the TST Record!"), 16};
inline const ErrorDef NoActiveTST{
    41,
    QStringLiteral(
        "The PNR contains no active TST.\rMake sure there is a TST record available and restart the script."),
    48};
inline const ErrorDef VerifyTQT{41, QStringLiteral("Error when verifying the TQT Response!"), 16};
inline const ErrorDef ReadTQT{42, QStringLiteral("Error when reading the current TQT Response!"), 16};
inline const ErrorDef SelectTST{43, QStringLiteral("Error when selecting TST from the TST list!"), 16};
inline const ErrorDef TSTData{44, QStringLiteral("Error when retrieving data from the TST record!"), 16};
inline const ErrorDef TQTPPanel{45, QStringLiteral("Error when sending the TST from the TQTP transaction!"), 16};
inline const ErrorDef InitiatingScript{51, QStringLiteral("Error initiating script!"), 16};
inline const ErrorDef PerformingUpdates{52, QStringLiteral("Error when performing the updates!"), 16};
inline const ErrorDef UpdatePNR{60, QStringLiteral("Error when updating the PNR!"), 16};
inline const ErrorDef UpdateTK{61, QStringLiteral("Error when updating the Ticketing Element!"), 16};
inline const ErrorDef UpdateFP{62, QStringLiteral("Error when updating the FP Element!"), 16};
inline const ErrorDef UpdateFV{63, QStringLiteral("Error when updating the FV Element!"), 16};
inline const ErrorDef UpdatePWCT{64, QStringLiteral("Error when updating the RM PWCT Element!"), 16};
inline const ErrorDef UpdateFM{65, QStringLiteral("Error when updating the FM Element!"), 16};
inline const ErrorDef EnterElements{66, QStringLiteral("Error when entering the PNR elements!"), 16};
inline const ErrorDef CreateFO{67, QStringLiteral("Error when creating the FO element!"), 16};
inline const ErrorDef CreateFV{68, QStringLiteral("Error when creating the FV element!"), 16};
inline const ErrorDef CreateFM{69, QStringLiteral("Error when creating the FM element!"), 16};
inline const ErrorDef CreateRM{70, QStringLiteral("Error when creating a RM element!"), 16};
inline const ErrorDef CreateOP{71, QStringLiteral("Error when creating the OP element!"), 16};
inline const ErrorDef SplitRM{72, QStringLiteral("Error when deviding an RM string!"), 16};
inline const ErrorDef PrintPNR{74, QStringLiteral("Error when sending the print PNR command!"), 16};
inline const ErrorDef SendBT{75, QStringLiteral("Error when sending the BT command!"), 16};
inline const ErrorDef CreateFP{77, QStringLiteral("Error when creating the FP element!"), 16};
// Raised through ReRaise, which gives no style.
inline const ErrorDef RMStar{78, QStringLiteral("Error when creating the RM* Element!"), 0};
inline const ErrorDef SendQE{80, QStringLiteral("Error when sending the QE transaction."), 16};
inline const ErrorDef ReadMCOInfo{90, QStringLiteral("Error when getting the MCO info!"), 16};
inline const ErrorDef MCOCount{91, QStringLiteral("Error when getting the number of MCO elements!"), 16};
inline const ErrorDef ConnectSession{
    99, QStringLiteral("Failed to connect to Vismo session.\r\rVerify that there is a Vismo session started."), 16};
inline const ErrorDef SendTQT{100, QStringLiteral("Error sending TQT Transaction!"), 16};
inline const ErrorDef SendTQM{110, QStringLiteral("Error sending TQM Transaction!"), 16};
inline const ErrorDef MCOFeeMissing{110, QStringLiteral("Error MCOFee was not found in the MCO"), 16};
inline const ErrorDef TSMList{110, QStringLiteral("Error Error in list of TSM's!"), 16};
inline const ErrorDef SendPV{110, QStringLiteral("Error when sending the PV transaction."), 16};
inline const ErrorDef OSIInfo{112, QStringLiteral("Error when getting the OSI info!"), 16};
} // namespace Err

// Every row of the table, in its order.
const std::vector<ErrorDef>& allErrorDefinitions();

// Shows the pending error once, with the details behind it when there are any, and
// ends the run in order.
[[noreturn]] void ShowErrorAndEnd(RunContext& run, const QString& details = QString());
