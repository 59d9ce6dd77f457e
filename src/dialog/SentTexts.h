#pragma once

#include <QString>

#include <vector>

class QWidget;
class RunContext;

// A text of the PTA dialog that an OK sends to the host, as the field holds it (the
// updates take it with its outer blanks removed).
struct SentText {
    QWidget* field;
    QString name; // as the field's messages name it
    QString text;
    // The most characters of it that may go out: the room its element has on the host,
    // or the length the verification holds the field to where that is what keeps it
    // inside its element.
    int room;
    // Its remark may be cut at blanks into several remarks, each ending where a cut
    // falls.
    bool maySplit = false;
    // Only the host limits its length, so the dialog stops typing and pasting at the
    // room; the other fields have a length of their own or take no typing.
    bool roomLimitsTyping = false;
};

// Every text an OK may send, in the dialog's order, whatever the options say.
std::vector<SentText> textsTheDialogMaySend(RunContext& run);
// The texts this OK sends, in the dialog's order, with the options as they stand now.
std::vector<SentText> textsThisOKSends(RunContext& run);

// The fields whose length only the host limits, each with the room it has there; the
// dialog stops typing and pasting beyond it.
struct FieldRoom {
    QWidget* field;
    int room;
};
std::vector<FieldRoom> hostRooms(RunContext& run);
