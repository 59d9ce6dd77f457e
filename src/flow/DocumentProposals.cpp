#include "flow/DocumentProposals.h"

#include "context/RunContext.h"
#include "host/ScriptUtil.h"
#include "pnr/CheckOSI.h"
#include "records/MCOInfo.h"
#include "records/PTAProposals.h"

namespace {

// A commission written "*M*4", blanks before it allowed, is the third piece between
// the "*" of the text as it stands: 4.
QString commissionValue(const QString& commission)
{
    qsizetype first = 0;
    while (first < commission.size() && commission.at(first) == QLatin1Char(' '))
        ++first;
    if (first < commission.size() && commission.at(first) == QLatin1Char('*'))
        return ScriptUtil::Field(commission, 3, QStringLiteral("*"));
    return commission;
}

} // namespace

void ProposeDocumentFields(RunContext& run)
{
    PTAProposals& proposals = run.ptaProposals;
    MCOInfo& mco = *run.mcoInfo;
    // The document number is the airline prefix, "-" and the serial number.
    proposals.strMCONumber = mco.strMCONumber.mid(4);
    proposals.strAirlinePrefix = mco.strMCONumber.left(3);
    proposals.strCarrier = mco.strAirlineCode;
    proposals.strFormOfPayment = mco.strFormOfPayment;

    if (mco.strMCONumber.left(3) == QLatin1String("117"))
        CheckOSI(run);

    proposals.blnDocumentFixed = true;

    if (!mco.strCommission.isEmpty()) {
        mco.strCommission = commissionValue(mco.strCommission);
        proposals.strCommission = mco.strCommission;
    }
}
