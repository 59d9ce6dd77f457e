/*
 * Keeps values in a hash and the order of their keys in a list beside it.
 */
#include "host/ParamList.h"

void ParamList::Add(const QString& key, const ParamValue& value)
{
    // Tested before the insert, after which the key would be present either way.
    if (!m_items.contains(key))
        m_order.append(key);
    m_items.insert(key, value);
}

ParamItem ParamList::Item(const QString& key) const
{
    const auto found = m_items.constFind(key);
    return found == m_items.constEnd() ? ParamItem() : ParamItem(*found);
}
