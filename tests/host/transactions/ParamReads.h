#pragma once

#include "host/ParamList.h"
#include "host/ScriptUtil.h"

// A result list's items, read the way the system reads them.
inline QString text(const ParamList& list, const char* key)
{
    return ScriptUtil::ItemToText(list.Item(QString::fromLatin1(key)));
}

inline bool flag(const ParamList& list, const char* key)
{
    return ScriptUtil::ItemToFlag(list.Item(QString::fromLatin1(key)));
}

inline QStringList array(const ParamList& list, const char* key)
{
    return ScriptUtil::ItemToArray(list.Item(QString::fromLatin1(key)));
}
