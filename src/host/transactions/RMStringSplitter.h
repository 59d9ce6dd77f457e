#pragma once

#include <QString>
#include <QStringList>

// Cuts one RM entry whose remark text is too long for one element into RM entries the
// central system takes, each with the entry's associations.
class RMStringSplitter final {
public:
    QStringList SplitEntry(const QString& entry) const;

    // The longest remark text whose pieces, joined by ";", never take more than
    // `entryLength` characters, however its blanks fall: `associations` characters
    // follow every piece, and a back-office remark (its text beginning "*") repeats the
    // "*" in every piece.
    static qsizetype longestTextWithin(qsizetype entryLength, qsizetype associations, bool backOffice);
};
