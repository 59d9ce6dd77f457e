/*
 * Builds the entry that asks for the TSM list or for one TSM, and reads the display that comes
 * back. The reader tells the two displays apart by their first line alone and passes the lines to
 * the matching helper. Whichever way it goes, the result holds the display flags, the fee flag and
 * a TSM count, so a caller can test these before it looks for the other keys.
 */
#include "host/transactions/TransTQM.h"

#include "host/ScriptUtil.h"
#include "host/transactions/HostDisplay.h"
#include "link/TransactionKeys.h"

#include <QLocale>

namespace {

// Columns of the TSM list (docs/host-entries.md).
struct ListColumn {
    const QString& key;
    int from;
    int to;
};
// A further field needs only a row here, since addList sizes and fills its lists from this table.
const ListColumn kColumns[] = {
    {TransactionKeys::intTSMListMArray, 0, 5},        {TransactionKeys::intTSMListPArray, 5, 9},
    {TransactionKeys::strTSMListRArray, 9, 13},       {TransactionKeys::strTSMListCurrencyArray, 13, 17},
    {TransactionKeys::dblTSMListAmountArray, 17, 29}, {TransactionKeys::strTSMListLArray, 30, 40},
    {TransactionKeys::strTSMListFOPArray, 40, 62},    {TransactionKeys::strTSMListNameArray, 62, -1},
};

// Turns the list display into one text list per column; the same index in each list belongs to the
// same TSM, starting at 0.
void addList(ParamList& result, const QStringList& lines)
{
    int rows = 0;
    QList<QStringList> columns(std::size(kColumns));
    for (const QString& row : lines.mid(1)) {
        if (row.trimmed().isEmpty())
            continue;
        // Counted together with the appends below, so the count equals the length of each list;
        // blank lines add to neither.
        ++rows;
        for (qsizetype c = 0; c < columns.size(); ++c)
            columns[c].append(HostDisplay::column(row, kColumns[c].from, kColumns[c].to));
    }
    result.Add(TransactionKeys::intNoTSM, QString::number(rows));
    for (qsizetype c = 0; c < columns.size(); ++c)
        result.Add(kColumns[c].key, columns[c]);
}

void addSingle(ParamList& result, const QStringList& lines)
{
    const QString fee = HostDisplay::firstValue(lines, QStringLiteral("FEE"));
    // The fee is found only as the host writes an amount, "." as decimal point and no
    // thousands separator: "1,234.50" is not read as 1234.5, nor as 1.
    QLocale host = QLocale::c();
    host.setNumberOptions(QLocale::RejectGroupSeparator);
    bool isNumber = false;
    // Only the success flag is used: "25.00" is handed on as the host's text, not as a converted
    // number. An empty fee is no number either.
    host.toDouble(fee, &isNumber);
    result.Add(TransactionKeys::blnMCOFeeFound, isNumber);
    if (isNumber) {
        result.Add(TransactionKeys::dblMCOFee, fee);
    } else {
        result.Add(TransactionKeys::strKeyErrorResponse, QStringLiteral("FEE ") + fee);
    }
    // One TSM was displayed, whether or not its fee could be read.
    result.Add(TransactionKeys::intNoTSM, QStringLiteral("1"));
}

} // namespace

QString TransTQM::BuildEntry(const ParamList& input) const
{
    // An empty or non-numeric text converts to 0 and so asks for the list; "2" gives "TQM/M2".
    const int number = ScriptUtil::ItemToText(input.Item(TransactionKeys::strNoTSM)).toInt();
    return number == 0 ? QStringLiteral("TQM") : QStringLiteral("TQM/M") + QString::number(number);
}

ParamList TransTQM::ParseResponse(const QString& response, const ParamList&) const
{
    ParamList result;
    const QStringList lines = HostDisplay::lines(response);
    const bool list = lines.first().startsWith(QLatin1String("TSM  P "));
    const bool single =
        HostDisplay::label(lines.first()) == QLatin1String("TSM") && !HostDisplay::value(lines.first()).isEmpty();
    result.Add(TransactionKeys::blnKeyDisplayOK, list || single);
    result.Add(TransactionKeys::blnKeyTSMFound, single);
    if (list) {
        result.Add(TransactionKeys::blnMCOFeeFound, false);
        addList(result, lines);
    } else if (single) {
        addSingle(result, lines);
    } else {
        // A rejection still gets a fee flag and a count of 0, with the host's answer put on one
        // line as the error text.
        result.Add(TransactionKeys::blnMCOFeeFound, false);
        result.Add(TransactionKeys::intNoTSM, QStringLiteral("0"));
        result.Add(TransactionKeys::strKeyErrorResponse, response.simplified());
    }
    return result;
}
