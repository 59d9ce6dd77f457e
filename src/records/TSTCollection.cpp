#include "records/TSTCollection.h"

#include <stdexcept>

TSTInfo& TSTCollection::add(TSTInfo record, const QString& key)
{
    // Checked before anything is stored, so a duplicate key leaves the collection unchanged.
    if (m_index.contains(key))
        throw std::invalid_argument("a TST with this number was already read");
    // The size before appending is the position the new record will get.
    m_index.insert(key, m_records.size());
    return m_records.emplace_back(std::move(record));
}

TSTInfo& TSTCollection::item(const QString& key)
{
    const auto found = m_index.constFind(key);
    if (found == m_index.constEnd())
        throw std::out_of_range("no TST with this number was read");
    return m_records[*found];
}
