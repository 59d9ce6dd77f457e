#include "pnr/ReadPNRInfo.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "host/ScriptUtil.h"
#include "host/transactions/TransElementRead.h"
#include "link/TransactionKeys.h"
#include "records/PNRInfo.h"
#include "records/Settings.h"

#include <optional>

namespace {

QString itemText(const ParamList& list, const QString& key)
{
    return ScriptUtil::ItemToText(list.Item(key));
}

ParamList indexed(qint16 index)
{
    ParamList list;
    list.Add(TransactionKeys::intKeyIndex, index);
    return list;
}

// The codes of the list (split at ",", each taken as written) that the booking lacks,
// joined by ", ".
QString missingElements(const TransElementRead& reader, const QString& mandatory)
{
    QStringList missing;
    // Entry 0 stays empty; the code looked for is entry 1.
    QStringList find{QString(), QString()};
    for (qint16 i = 1;; ++i) {
        const QString code = ScriptUtil::Field(mandatory, i, QStringLiteral(","));
        if (code.isEmpty())
            break;
        find[1] = code;
        ParamList list;
        list.Add(TransactionKeys::strKeyPNRElement, QStringLiteral("ALL"));
        list.Add(TransactionKeys::strKeyFindItems, find);
        const QStringList result =
            ScriptUtil::ItemToArray(reader.Execute(list).Item(TransactionKeys::strKeyResultItems));
        if (result.size() <= 1)
            missing.append(code);
    }
    return missing.join(QStringLiteral(", "));
}

void readTicketing(const TransElementRead& reader, PNRInfo& pnr)
{
    ParamList list = indexed(0);
    reader.ReadTK(list);
    pnr.strTKElementNumber = itemText(list, TransactionKeys::strKeyElementNr);
    pnr.strTicketingAction = itemText(list, TransactionKeys::strKeyAction);
    pnr.strTicketingText = itemText(list, TransactionKeys::strKeyElement);
}

// The cities of the first segment that is flown. When every segment is open, the
// first one's: the journey still starts and ends where the booking says, and the
// agent would rather see those cities than none.
void readFirstFlownSegment(const TransElementRead& reader, PNRInfo& pnr)
{
    const qint16 count = reader.SegmentCount();
    std::optional<ParamList> first;
    for (qint16 i = 0; i < count; ++i) {
        ParamList segment = indexed(i);
        reader.ReadSegment(segment);
        if (!first)
            first = segment;
        if (!itemText(segment, TransactionKeys::strKeySegment).contains(QLatin1String("OPEN"))) {
            first = segment;
            break;
        }
    }
    // Read again after the wait, a booking that lost its segments keeps no old cities.
    pnr.strOrigin = first ? itemText(*first, TransactionKeys::strKeyDepCity) : QString();
    pnr.strDestination = first ? itemText(*first, TransactionKeys::strKeyArrCity) : QString();
}

} // namespace

void ReadPNRInfo(RunContext& run)
{
    ScriptUI& ui = *run.scriptUI;
    checkingTrap(ui, Err::ReadPNRInfo, [&] {
        const TransElementRead reader(*run.hostSession);
        PNRInfo& pnr = *run.pnrInfo;
        if (reader.RecordLocator().isEmpty())
            raiseScriptError(ui, Err::RecordLocatorMissing);

        const QString mandatory = run.settings->strMandatoryElements;
        if (!mandatory.isEmpty()) {
            const QString missing = missingElements(reader, mandatory);
            if (!missing.isEmpty())
                raiseScriptError(ui, Err::MandatoryMissing.withText(Err::MandatoryMissing.text + missing));
        }

        if (reader.TKCount() == 0)
            raiseScriptError(ui, Err::TKMissing);
        readTicketing(reader, pnr);
        readFirstFlownSegment(reader, pnr);
        // Set either way: read again after the wait, an FP element may be gone.
        pnr.blnFPExists = reader.FPCount() > 0;

        ParamList office;
        reader.ReadOffice(office);
        pnr.strResponsibleOffice = itemText(office, TransactionKeys::strKeyOfficeID);
    });
}
