#pragma once

#include <QString>
#include <QStringList>

// Cuts one RM entry whose remark text is too long for one element into RM entries the
// central system takes, each with the entry's associations.
class RMStringSplitter final {
public:
    QStringList SplitEntry(const QString& entry) const;
};
