#pragma once

#include <QString>

#include <optional>

class RunContext;

// What the host would read as structure in a text the agent gives it, or refuse.
enum class EntryTextFault {
    Separator,   // ";" separates elements in one entry
    LineBreak,   // a line break ends the entry
    Association, // "/P1-2", "/S3,4" at the end is read as an association
    Character,   // the host takes printable ASCII only
};

// The first fault of a text that becomes part of a host entry; nothing when it is safe.
std::optional<EntryTextFault> entryTextFault(const QString& text);

// Checks every text of the PTA dialog that reaches a host entry, in the dialog's order.
// On the first unsafe one it tells the agent which field it is, puts the focus there
// when the field can take it, and answers false. Script error 22 on failure.
bool VerifyEntryTexts(RunContext& run);
