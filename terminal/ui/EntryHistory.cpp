/*
 * Keeps typed entries oldest first and walks them with an index that stops at the oldest.
 */
#include "EntryHistory.h"

void EntryHistory::add(const QString& entry)
{
    if (!entry.isEmpty() && (m_entries.isEmpty() || m_entries.last() != entry))
        m_entries.append(entry);
    if (m_entries.size() > kKept)
        m_entries.removeFirst();
    // Set after the trimming above, which shifts the entries; any walk ends here and its draft is
    // dropped.
    m_position = m_entries.size();
    m_draft.clear();
}

QString EntryHistory::older(const QString& current)
{
    if (m_entries.isEmpty())
        return current;
    if (m_position == m_entries.size())
        m_draft = current;
    if (m_position > 0)
        --m_position;
    return m_entries.at(m_position);
}

QString EntryHistory::newer(const QString& current)
{
    if (m_position >= m_entries.size())
        return current;
    ++m_position;
    return m_position == m_entries.size() ? m_draft : m_entries.at(m_position);
}
