#pragma once

#include <QList>
#include <QString>

#include <utility>

class QWidget;

// What a dialog's fields hold, by the fields' names, for the run log: what the agent
// was shown, and what the agent changed before ending the dialog.
using FieldValues = QList<std::pair<QString, QString>>;

// Every text box and check box of the dialog ("txt...", "chk..."), in the dialog's own
// order; a disabled one says so after its value.
FieldValues fieldValues(const QWidget& dialog);
// One line a field: txtPWCT = "SK AT ARN A/P BEFORE DEPARTURE".
QString listedValues(const FieldValues& values);
// One line a changed field: txtPWCT: "old" -> "new"; "nothing changed" when none did.
QString changedValues(const FieldValues& before, const FieldValues& after);
