/*
 * Keeps the script's errors in one macro table, so that a named constant and its entry in the full
 * list cannot drift apart. Each constant carries an index, a text and a style; number() turns the
 * index into a signed 32-bit error number, while withText() and rejected() give changed copies and
 * leave the constant alone. When an error is pending, ShowErrorAndEnd() shows it and ends the run
 * by an exception, so control does not come back to its caller. A new row needs an entry in the
 * macro and nothing else here.
 */
#pragma once

#include "host/Prompt.h"

#include <QString>

#include <vector>

// A forward declaration is enough, since the run is only passed by reference here; the source file
// includes the full class.
class RunContext;

// One row of the script error table: the index n of number 0x80040000 + n, the text
// the agent sees and the style it is raised with by the procedure's trap.
struct ErrorDef {
    // Not unique: 10, 30, 40, 41 and 110 each stand in more than one row, and 110 in four. A
    // number therefore does not identify a row, and telling such errors apart takes the text as
    // well. The order of the three fields matters too, because the table, withText() and
    // rejected() all fill them by position.
    int index;
    QString text;
    int style;

    // The sum is made unsigned because 0x80040000 does not fit a signed 32-bit integer; the cast
    // then keeps the bits and gives a negative number. Index 10 becomes 0x8004000A, which is
    // -2147221494. Code that compares or prints the result must expect the negative form, and the
    // index comes back by subtracting 0x80040000 in unsigned arithmetic.
    qint32 number() const { return static_cast<qint32>(0x80040000u + static_cast<quint32>(index)); }
    // Gives a copy with the same index and style, so the number stays the same while the wording
    // changes. It suits a row whose text needs a detail from the run: MandatoryMissing ends in
    // "Missing elements are: ", and a copy with names added to that text still has index 37 and
    // the warning style.
    ErrorDef withText(QString other) const { return {index, std::move(other), style}; }
    // The check form of a host rejection: warning style, the step's text followed by
    // the host-rejection paragraph.
    ErrorDef rejected() const;
};

// The blanks at both ends are part of the caption. FrmWorking::showWorking() writes the same
// caption out as a literal of its own, so a change here does not reach that window.
inline const QString kScriptTitle = QStringLiteral("  PTA Script ");
// Starts with two line breaks because rejected() appends it directly to the step's text, with no
// separator of its own; without them the paragraph would run on from the last word. For SendTQT
// the result is "Error sending TQT Transaction!", an empty line, then this paragraph, under the
// unchanged index 100 but as a warning instead of a critical error.
inline const QString kHostRejection =
    QStringLiteral("\r\rNorvex Central System gave an incorrect response to the last transaction.\r"
                   "Please verify the response given and correct if possible, or contact your help desk. \r"
                   "The program can not continue.");

// The script error table, once: each row is the constant's name, the index n of number
// 0x80040000 + n, the text the agent sees and the style its trap raises it with. The
// constants of Err and allErrorDefinitions() are both made from it.
#define PTA_SCRIPT_ERROR_TABLE(ROW)                                                                                    \
    ROW(InvalidFields, 1, "Invalid fields!", Critical)                                                                 \
    ROW(DisplayForm, 2, "Error displaying the PTA form!", Critical)                                                    \
    ROW(InitForm, 3, "Error initializing the form!", Critical)                                                         \
    ROW(IniFileMissing, 10, "The ini file does not exist! \rContact Help Desk.", Warning)                              \
    ROW(GetIniFile, 10, "Error when getting the ini file!", Critical)                                                  \
    ROW(CalcTotalFare, 20, "Error when calculating the total fare!", Critical)                                         \
    ROW(AddTSTValues, 21, "Error adding TST values!", Critical)                                                        \
    ROW(VerifyWindowFields, 22, "Error when verifying the Window Fields!", Critical)                                   \
    ROW(PTATotalRemark, 23, "Error when calculating the PTA Total Remarks!", Critical)                                 \
    ROW(MultiplyTotals, 25, "Error multiply values!", Critical)                                                        \
    ROW(MultiplyValues, 26, "Error when multiplying values!", Critical)                                                \
    ROW(AddDay, 27, "Error adding day!", Critical)                                                                     \
    ROW(UpdateSettings, 28, "Error when updating the settings!", Critical)                                             \
    ROW(GetSettings, 29, "Error when getting the settings!", Critical)                                                 \
    ROW(RecordLocatorMissing, 30, "PNR Record Locator missing. \rPlease do End Transaction and restart the script.",   \
        Warning)                                                                                                       \
    ROW(TKMissing, 30, "TK-element missing !\rPlease add and restart the script.", Warning)                            \
    ROW(ReadPNRInfo, 30, "Error when getting the PNR information!", Critical)                                          \
    ROW(NameInfo, 31, "Error when getting the name info!", Critical)                                                   \
    ROW(PWCTInfo, 32, "Error when getting the PWCT info!", Critical)                                                   \
    ROW(FareInfo, 33, "Error when getting the fare info!", Critical)                                                   \
    ROW(OptionInfo, 34, "Error when getting the Option info!", Critical)                                               \
    ROW(RetrievePNR, 36,                                                                                               \
        "Unable to retrieve the PNR.\rMake sure there is an active PNR.\rThe program will terminate.", Warning)        \
    ROW(MandatoryMissing, 37,                                                                                          \
        "Mandatory element(s) missing!\rPlease add elements and restart the script.\r\rMissing elements are: ",        \
        Warning)                                                                                                       \
    ROW(AirlineNotValid, 38, "Airline is not valid for MCO. The script will terminate.", Warning)                      \
    ROW(StartupStamp, 40, "Error when searching for INI-file parameters", Critical)                                    \
    ROW(UpdateTST, 40, "Error when updating the TST Record!", Critical)                                                \
    ROW(NoActiveTST, 41,                                                                                               \
        "The PNR contains no active TST.\rMake sure there is a TST record available and restart the script.", Warning) \
    ROW(VerifyTQT, 41, "Error when verifying the TQT Response!", Critical)                                             \
    ROW(ReadTQT, 42, "Error when reading the current TQT Response!", Critical)                                         \
    ROW(SelectTST, 43, "Error when selecting TST from the TST list!", Critical)                                        \
    ROW(TSTData, 44, "Error when retrieving data from the TST record!", Critical)                                      \
    ROW(TQTPPanel, 45, "Error when sending the TST from the TQTP transaction!", Critical)                              \
    ROW(InitiatingScript, 51, "Error initiating script!", Critical)                                                    \
    ROW(PerformingUpdates, 52, "Error when performing the updates!", Critical)                                         \
    ROW(UpdatePNR, 60, "Error when updating the PNR!", Critical)                                                       \
    ROW(UpdateTK, 61, "Error when updating the Ticketing Element!", Critical)                                          \
    ROW(UpdateFP, 62, "Error when updating the FP Element!", Critical)                                                 \
    ROW(UpdateFV, 63, "Error when updating the FV Element!", Critical)                                                 \
    ROW(UpdatePWCT, 64, "Error when updating the RM PWCT Element!", Critical)                                          \
    ROW(UpdateFM, 65, "Error when updating the FM Element!", Critical)                                                 \
    ROW(EnterElements, 66, "Error when entering the PNR elements!", Critical)                                          \
    ROW(CreateFO, 67, "Error when creating the FO element!", Critical)                                                 \
    ROW(CreateFV, 68, "Error when creating the FV element!", Critical)                                                 \
    ROW(CreateFM, 69, "Error when creating the FM element!", Critical)                                                 \
    ROW(CreateRM, 70, "Error when creating a RM element!", Critical)                                                   \
    ROW(CreateOP, 71, "Error when creating the OP element!", Critical)                                                 \
    ROW(SplitRM, 72, "Error when deviding an RM string!", Critical)                                                    \
    ROW(PrintPNR, 74, "Error when sending the print PNR command!", Critical)                                           \
    ROW(SendBT, 75, "Error when sending the BT command!", Critical)                                                    \
    ROW(CreateFP, 77, "Error when creating the FP element!", Critical)                                                 \
    /* Raised through ReRaise, which gives no style. */                                                                \
    ROW(RMStar, 78, "Error when creating the RM* Element!", OkOnly)                                                    \
    ROW(SendQE, 80, "Error when sending the QE transaction.", Critical)                                                \
    ROW(ReadMCOInfo, 90, "Error when getting the MCO info!", Critical)                                                 \
    ROW(MCOCount, 91, "Error when getting the number of MCO elements!", Critical)                                      \
    ROW(ConnectSession, 99, "Failed to connect to Vismo session.\r\rVerify that there is a Vismo session started.",    \
        Critical)                                                                                                      \
    ROW(SendTQT, 100, "Error sending TQT Transaction!", Critical)                                                      \
    ROW(SendTQM, 110, "Error sending TQM Transaction!", Critical)                                                      \
    ROW(MCOFeeMissing, 110, "Error MCOFee was not found in the MCO", Critical)                                         \
    ROW(TSMList, 110, "Error Error in list of TSM's!", Critical)                                                       \
    ROW(SendPV, 110, "Error when sending the PV transaction.", Critical)                                               \
    ROW(OSIInfo, 112, "Error when getting the OSI info!", Critical)

namespace Err {
// Turns the first row into a constant InvalidFields with index 1, its text as a QString and
// MessageStyle::Critical. The style in a row is thus a bare name that must exist in MessageStyle,
// and the text must be a string literal, as QStringLiteral takes nothing else. The constants are
// inline, so including this header in many sources still gives one object for each.
#define PTA_SCRIPT_ERROR_CONSTANT(name, index, text, style)                                                            \
    inline const ErrorDef name{index, QStringLiteral(text), MessageStyle::style};
// A name used twice in the table fails to compile here, while a repeated index passes unnoticed.
// The table macro stays defined after this, because the source file expands it again with a row
// macro that keeps only the name. Notes between the rows must use the block form of comment: after
// a line comment, the backslash at the end would draw the following rows into it.
PTA_SCRIPT_ERROR_TABLE(PTA_SCRIPT_ERROR_CONSTANT)
#undef PTA_SCRIPT_ERROR_CONSTANT
} // namespace Err

// Every row of the table, in its order.
const std::vector<ErrorDef>& allErrorDefinitions();

// Shows the pending error once, with the details behind it when there are any, and
// ends the run in order.
[[noreturn]] void ShowErrorAndEnd(RunContext& run, const QString& details = QString());
