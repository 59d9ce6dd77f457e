/*
 * Turns the flag a reader finds in the host's answer into a bool.
 */
#include "update/HostCheck.h"

#include "host/ScriptUtil.h"
#include "link/TransactionKeys.h"

bool pnrFound(const ResponseReader& reader, const QString& response)
{
    return ScriptUtil::ItemToFlag(reader.ParseResponse(response).Item(TransactionKeys::blnKeyPNRFound));
}
