#pragma once

#include "records/TSTInfo.h"

#include <QHash>
#include <QString>

#include <deque>

// The TSTs read in this run, in reading order and keyed by TST number. Records are
// never removed or replaced; references to them stay valid.
class TSTCollection final {
public:
    // Fails (std::invalid_argument) when the key is already present.
    TSTInfo& add(TSTInfo record, const QString& key);
    // Fails (std::out_of_range) when no record has that key.
    TSTInfo& item(const QString& key);
    bool isEmpty() const { return m_records.empty(); }

    auto begin() { return m_records.begin(); }
    auto end() { return m_records.end(); }
    auto begin() const { return m_records.cbegin(); }
    auto end() const { return m_records.cend(); }

private:
    std::deque<TSTInfo> m_records;
    QHash<QString, std::size_t> m_index;
};
