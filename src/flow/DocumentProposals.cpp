#include "flow/DocumentProposals.h"

#include "context/RunContext.h"
#include "dialog/FrmPTA.h"
#include "host/ScriptUtil.h"
#include "pnr/CheckOSI.h"
#include "records/MCOInfo.h"

#include <QLineEdit>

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
    FrmPTA& form = *run.frmPTA;
    MCOInfo& mco = *run.mcoInfo;
    // The document number is the airline prefix, "-" and the serial number.
    form.txtMCONumber->setText(mco.strMCONumber.mid(4));
    form.txtAirlinePrefix->setText(mco.strMCONumber.left(3));
    form.txtCarrier->setText(mco.strAirlineCode);
    form.txtFormOfPayment->setText(mco.strFormOfPayment);

    if (mco.strMCONumber.left(3) == QLatin1String("117"))
        CheckOSI(run);

    for (QLineEdit* document : {form.txtAirlinePrefix, form.txtMCONumber, form.txtCarrier, form.txtFormOfPayment})
        document->setEnabled(false);

    if (!mco.strCommission.isEmpty()) {
        mco.strCommission = commissionValue(mco.strCommission);
        form.txtCommission->setText(mco.strCommission);
    }
}
