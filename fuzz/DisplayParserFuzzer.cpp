#include "host/ScriptUtil.h"
#include "host/transactions/RMStringSplitter.h"
#include "host/transactions/TransElementChange.h"
#include "host/transactions/TransPV.h"
#include "host/transactions/TransPrint.h"
#include "host/transactions/TransQE.h"
#include "host/transactions/TransTQM.h"
#include "host/transactions/TransTQT.h"
#include "host/transactions/TransTSTRead.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

// Every reader of a host display takes any text: it reads what it recognises and
// nothing else, and the TST reader refuses (std::invalid_argument) a display that is
// not that of one TST. The splitter and the association form take any entry text too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TransPV().ParseResponse(text);
    TransTQT().ParseResponse(text);
    TransTQM().ParseResponse(text, ParamList());
    TransPrint().ParseResponse(text);
    TransQE().ParseResponse(text);
    TransElementChange().ParseResponse(text);
    ParamList fare, elements, itinerary, names;
    const TransTSTRead reader;
    try {
        reader.ReadFare(fare, text);
        reader.ReadElements(elements, text);
        reader.ReadItinerary(itinerary, text);
        reader.ReadNames(names, text);
    } catch (const std::invalid_argument&) {
    }
    RMStringSplitter().SplitEntry(text);
    ScriptUtil::FormatAssociation(text);
    return 0;
}
