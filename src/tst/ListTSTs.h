#pragma once

#include <QStringList>

class FrmSelectTST;
class RunContext;

// The TSTs of the PTA: one displayed alone, or those the agent chooses from the list.

// The rows of the host's TST list, in its order.
struct TSTRows {
    QStringList segments;
    QStringList numbers;
    QStringList passengers;
    QStringList formsOfPayment;
};

// Asks the host for the booking's TSTs and reads every TST the PTA covers (the single
// one, or the chosen ones in list order), then derives the trip fields. No TST at all
// is script error 41 with its own text; any other failure of its own is error 41.
void ListTSTs(RunContext& run);

// Fills the selection dialog with the rows and lets the agent choose, with the working
// window out of the way. Returns with a valid choice; Cancel ends the program at once.
// Script error 43 for any failure.
void SelectTSTs(RunContext& run, FrmSelectTST& dialog, const TSTRows& rows);
