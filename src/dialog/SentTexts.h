#pragma once

#include <QString>

#include <optional>
#include <vector>

class QWidget;
class RunContext;

// A text of the PTA dialog that this OK sends to the host, as the field holds it (the
// updates take it with its outer blanks removed).
struct SentText {
    QWidget* field;
    QString name; // as the field's messages name it
    QString text;
    // The most characters of it the host takes in its element; nothing for the fields
    // whose own length, or the verification, keeps them well inside theirs.
    std::optional<int> room;
    // Its remark may be cut at blanks into several remarks, each ending where a cut
    // falls.
    bool maySplit = false;
};

// The texts this OK sends, in the dialog's order, with the options as they stand now.
std::vector<SentText> textsThisOKSends(RunContext& run);

// The fields whose length only the host limits, each with the room it has there; the
// dialog stops typing and pasting beyond it.
struct FieldRoom {
    QWidget* field;
    int room;
};
std::vector<FieldRoom> hostRooms(RunContext& run);
