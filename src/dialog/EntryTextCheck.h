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
    // "/P1" or "/S3" inside a remark that may be cut at blanks: a piece can end in it.
    InnerAssociation,
    TooLong, // more than its element has room for on the host
};

// The first fault of a text that becomes part of a host entry; nothing when it is safe.
// `maySplit`: its remark may be cut into several; `room`: the most characters its
// element takes, when that is not settled elsewhere.
std::optional<EntryTextFault> entryTextFault(const QString& text, bool maySplit = false,
                                             std::optional<int> room = std::nullopt);

// Checks every text this OK sends to the host (SentTexts.h), in the dialog's order. On
// the first unsafe one it tells the agent which field it is, puts the focus there when
// the field can take it, and answers false; nothing has been saved or sent. Script
// error 22 on failure.
bool VerifyEntryTexts(RunContext& run);
