/*
 * Keeps the PTA dialog's help wording in one fixed table and looks it up by a control's object
 * name. The table is built the first time a lookup asks for it and stays unchanged until the
 * program ends, so lookups share no state that can vary. A caller gets its own copy of the pair of
 * texts, one for the status bar and one for the F1 box. A name outside the table gives two empty
 * texts and no error, so the caller must be ready for either text to be empty.
 */
#include "dialog/HelpTexts.h"

#include <QHash>

namespace {

// Builds the table inside the function, so it exists by the time the first lookup needs it,
// whatever order the program's other static objects start in. The language lets one thread build
// it while others wait, and after that each call only hands back the reference.
const QHash<QString, ControlHelp>& helpTable()
{
    // Each key must match the control's object name letter for letter, because nothing links the
    // table to the controls at compile time: after a renaming the lookup simply finds nothing. The
    // first text is the status line, the second the F1 text. Where an F1 text exists it opens with
    // the same words as the status line, typed out twice, so a change of wording belongs in both
    // places. An empty QString() as second text, as for cmdOK, means a status line without F1
    // help.
    static const QHash<QString, ControlHelp> table{
        {QStringLiteral("txtPTA"),
         {QStringLiteral("Enter/modify the PTA Total Remark"),
          QStringLiteral("Enter/modify the PTA Total Remark\r\rThe script collects the information "
                         "automatically from the TST(s) selected.\rYou may modify the text. ")}},
        {QStringLiteral("txtPWCT"),
         {QStringLiteral("Enter PWCT Remark, Eg. SK  AT ARN A/P BEFORE DEPARTURE"),
          QStringLiteral("Enter PWCT Remark, Eg. SK  AT ARN A/P BEFORE DEPARTURE\r\rIf the PWCT "
                         "information is present in the PNR, it is automatically added to this "
                         "field.\rIf not, the program will suggest a default text based on the "
                         "departure airport and airline. ")}},
        {QStringLiteral("txtQueueingOfficeID"),
         {QStringLiteral("Enter the Office ID where the passenger will collect the ticket, Eg. "
                         "CPHSK0001."),
          QStringLiteral("Enter the Office ID where the passenger will collect the ticket, Eg. "
                         "CPHSK0001.\r\rThis is the airline's Office ID where the ticket is to be "
                         "collected.\rThe PNR is automatically queued to this Office ID by the "
                         "program.\rIf you do not want the program to queue the PNR automatically, "
                         "you may leave the information empty. ")}},
        {QStringLiteral("txtQueueCat"),
         {QStringLiteral("Enter Queue Number/Category, eg. 80"),
          QStringLiteral("Enter Queue Number/Category, eg. 80\r\rDefault queue number is 80, but "
                         "this may be modified. ")}},
        {QStringLiteral("txtCityCode"),
         {QStringLiteral("Enter your three letter IATA city code, e.g. STO"),
          QStringLiteral("Enter your three letter IATA city code, e.g. STO\r\rThe first time you "
                         "start the PTA script you have to fill in your 'City Code'.\rThis "
                         "information is stored and automatically displayed every time the script "
                         "is used.")}},
        {QStringLiteral("txtCommission"),
         {QStringLiteral("Enter commission percentage, eg. 4 or amount, eg. 250A"),
          QStringLiteral("Enter commission percentage, eg. 4 or amount, eg. 250A\r\rThe commission "
                         "is automatically collected from the FM-element in the PNR if existing, or "
                         "you may add or modify it manually.")}},
        {QStringLiteral("txtIATANumber"),
         {QStringLiteral("Enter your IATA Number, Ex. 80246878. NB! Include check digit !"),
          QStringLiteral("Enter your IATA Number, Ex. 80246878. NB! Include check digit !\r\rThe "
                         "first time you start the PTA script you have to fill in your 'IATA "
                         "Number'.\rThis information is stored and automatically displayed every "
                         "time the script is used.")}},
        {QStringLiteral("chkBOR"), {QStringLiteral("Mark if you want to send B.O.R. to backoffice (BT)"), QString()}},
        {QStringLiteral("txtRMBORInfo"), {QStringLiteral("Enter information for backoffice (RM*). "), QString()}},
        {QStringLiteral("chkPasSegAsso"),
         {QStringLiteral("Mark if you want to add Pasenger and Segment association to the BT "
                         "transaction."),
          QString()}},
        {QStringLiteral("cmdOK"), {QStringLiteral("Press Enter to perform updates"), QString()}},
        {QStringLiteral("cmdCancel"), {QStringLiteral("Press Enter to exit without any updates"), QString()}},
        {QStringLiteral("txtOPText"),
         {QStringLiteral("Enter text to be added to the Option Element, eg. 'Check if ticket has "
                         "been issued.'"),
          QStringLiteral("Enter text to be added to the Option Element, eg. 'Check if ticket has "
                         "been issued.'\r\rThe text added to the OP-element may include a queue "
                         "and/or category number, eg. '80C2/Check if ticket OK.\rBy doing this, the "
                         "PNR will be queued to a specific queue and category.\rThe text will be "
                         "stored and automatically displayed the next time you use the program.")}},
        {QStringLiteral("chkOP"),
         {QStringLiteral("Mark if you want to add a Follow-Up(OP) Element to the PNR"),
          QStringLiteral("Mark if you want to add a Follow-Up(OP) Element to the PNR\r\rIn order to "
                         "do an automatic follow up if a ticket has been issued, you may mark to add "
                         "an OP-element to the PNR.\rDate of the option element will be the date "
                         "after the departure date.")}},
        {QStringLiteral("chkTKNoUpdate"),
         {QStringLiteral("Mark if you do not want to update the TK element"),
          QStringLiteral("Mark if you do not want to update the TK element")}},
        {QStringLiteral("chkPanelMode"),
         {QStringLiteral("Mark if you want to return to Panel Mode after completing the PTA. "), QString()}},
        {QStringLiteral("chkTSTNoUpdate"),
         {QStringLiteral("Mark if you do not want to update the TST(s)"),
          QStringLiteral("Mark if you do not want to update the TST(s)\r\rSome airlines requires "
                         "that the TST(s) are not updated according to PNR-PTA procedure.\rPlease "
                         "mark this check box if you do not want to update the TST(s).")}},
        {QStringLiteral("chkPrintPNR"),
         {QStringLiteral("Mark if you want to print a copy of the PNR"),
          QStringLiteral("Mark if you want to print a copy of the PNR\r\rIf you want to print a "
                         "copy of the PNR(WRA/RT) after all updates, please mark this check box. ")}},
    };
    // The reference stays valid for later calls because the table is static. It is const, so a
    // lookup can't add an entry by accident. A hash keeps no useful order, so the entries can't be
    // walked in the order written above.
    return table;
}

} // namespace

// Returns by value, so the caller may keep or change the result without touching the table. The
// name is compared with case: "txtPTA" finds its help, "txtpta" doesn't.
ControlHelp helpFor(const QString& controlName)
{
    // For an unknown name value() returns a default ControlHelp, which is two null strings, and
    // isEmpty() is true for both. That is how txtMCONumber, which has no entry, comes out without
    // help, while chkBOR gives a status line and an empty F1 text.
    return helpTable().value(controlName);
}
