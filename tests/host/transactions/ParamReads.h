#pragma once

#include "host/ParamList.h"
#include "host/ScriptUtil.h"

// A result list's items, read the way the system reads them.
inline QString text(const ParamList& list, const QString& key)
{
    return ScriptUtil::ItemToText(list.Item(key));
}

inline bool flag(const ParamList& list, const QString& key)
{
    return ScriptUtil::ItemToFlag(list.Item(key));
}

inline QStringList array(const ParamList& list, const QString& key)
{
    return ScriptUtil::ItemToArray(list.Item(key));
}
