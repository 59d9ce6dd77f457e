#include "host/transactions/TransTQM.h"

#include "host/ScriptUtil.h"
#include "host/transactions/HostDisplay.h"

#include <QLocale>

namespace {

// Columns of the TSM list (docs/host-entries.md).
struct ListColumn {
    const char* key;
    int from;
    int to;
};
constexpr ListColumn kColumns[] = {
    {"intTSMListMArray", 0, 5},          {"intTSMListPArray", 5, 9},        {"strTSMListRArray", 9, 13},
    {"strTSMListCurrencyArray", 13, 17}, {"dblTSMListAmountArray", 17, 29}, {"strTSMListLArray", 30, 40},
    {"strTSMListFOPArray", 40, 62},      {"strTSMListNameArray", 62, -1},
};

void addList(ParamList& result, const QStringList& lines)
{
    int rows = 0;
    QList<QStringList> columns(std::size(kColumns));
    for (const QString& row : lines.mid(1)) {
        if (row.trimmed().isEmpty())
            continue;
        ++rows;
        for (qsizetype c = 0; c < columns.size(); ++c)
            columns[c].append(HostDisplay::column(row, kColumns[c].from, kColumns[c].to));
    }
    result.Add(QStringLiteral("intNoTSM"), QString::number(rows));
    for (qsizetype c = 0; c < columns.size(); ++c)
        result.Add(QString::fromLatin1(kColumns[c].key), columns[c]);
}

void addSingle(ParamList& result, const QStringList& lines)
{
    const QString fee = HostDisplay::firstValue(lines, QStringLiteral("FEE"));
    // The fee is found only as the host writes an amount, "." as decimal point and no
    // thousands separator: "1,234.50" is not read as 1234.5, nor as 1.
    QLocale host = QLocale::c();
    host.setNumberOptions(QLocale::RejectGroupSeparator);
    bool isNumber = false;
    host.toDouble(fee, &isNumber);
    result.Add(QStringLiteral("blnMCOFeeFound"), isNumber);
    if (isNumber) {
        result.Add(QStringLiteral("dblMCOFee"), fee);
    } else {
        result.Add(QStringLiteral("strKeyErrorResponse"), QStringLiteral("FEE ") + fee);
    }
    result.Add(QStringLiteral("intNoTSM"), QStringLiteral("1"));
}

} // namespace

QString TransTQM::BuildEntry(const ParamList& input) const
{
    const int number = ScriptUtil::ItemToText(input.Item(QStringLiteral("strNoTSM"))).toInt();
    return number == 0 ? QStringLiteral("TQM") : QStringLiteral("TQM/M") + QString::number(number);
}

ParamList TransTQM::ParseResponse(const QString& response, const ParamList&) const
{
    ParamList result;
    const QStringList lines = HostDisplay::lines(response);
    const bool list = lines.first().startsWith(QLatin1String("TSM  P "));
    const bool single =
        HostDisplay::label(lines.first()) == QLatin1String("TSM") && !HostDisplay::value(lines.first()).isEmpty();
    result.Add(QStringLiteral("blnKeyDisplayOK"), list || single);
    result.Add(QStringLiteral("blnKeyTSMFound"), single);
    if (list) {
        result.Add(QStringLiteral("blnMCOFeeFound"), false);
        addList(result, lines);
    } else if (single) {
        addSingle(result, lines);
    } else {
        result.Add(QStringLiteral("blnMCOFeeFound"), false);
        result.Add(QStringLiteral("intNoTSM"), QStringLiteral("0"));
        result.Add(QStringLiteral("strKeyErrorResponse"), response.simplified());
    }
    return result;
}
