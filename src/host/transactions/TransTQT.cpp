/*
 * Builds the entries that display stored fares and reads the displays they bring. The reader looks
 * at the first line to tell one TST, the TST list and everything else apart. A list is cut into
 * parallel text lists by fixed columns, while a single TST gives only its number here; its
 * contents are read by TransTSTRead.
 */
#include "host/transactions/TransTQT.h"

#include "host/ScriptUtil.h"
#include "host/transactions/HostDisplay.h"
#include "link/TransactionKeys.h"

namespace {

// Columns of the TST list: number, passengers, form of payment, segments.
constexpr int kPassengerColumn = 5;
// Each start also serves as the end of the column before it, so moving one changes two fields.
constexpr int kPaymentColumn = 14;
constexpr int kSegmentColumn = 40;

bool isListHeader(const QString& line)
{
    // The two blanks after "TST" are part of the match, as the columns stand at fixed places.
    return line.startsWith(QLatin1String("TST  P "));
}

void addList(ParamList& result, const QStringList& lines)
{
    // Entry 0 stays empty: the system reads the rows from entry 1.
    QStringList numbers{QString()}, passengers{QString()}, payments{QString()}, segments{QString()};
    for (const QString& row : lines.mid(1)) {
        if (row.trimmed().isEmpty())
            continue;
        // One append to each list per row keeps the four lists in step: entry 2 of each describes
        // the second TST.
        numbers.append(HostDisplay::column(row, 0, kPassengerColumn));
        passengers.append(HostDisplay::column(row, kPassengerColumn, kPaymentColumn));
        payments.append(HostDisplay::column(row, kPaymentColumn, kSegmentColumn));
        segments.append(HostDisplay::column(row, kSegmentColumn, -1));
    }
    result.Add(TransactionKeys::blnKeyTSTList, true);
    // The empty entry 0 is not counted: two rows make lists of three entries and a count of 2.
    result.Add(TransactionKeys::intKeyNoOfTST, QString::number(numbers.size() - 1));
    result.Add(TransactionKeys::strKeyTSTSegmentItems, segments);
    result.Add(TransactionKeys::strKeyPersonNbrArrayItems, passengers);
    result.Add(TransactionKeys::strKeyTSTNumArrayItems, numbers);
    result.Add(TransactionKeys::strKeyFOPArrayItems, payments);
}

} // namespace

QString TransTQT::TQTEntry() const
{
    return QStringLiteral("TQT");
}

QString TransTQT::TQTPEntry() const
{
    return QStringLiteral("TQTP");
}

QString TransTQT::BuildEntry(const ParamList& input) const
{
    // A blank number counts as none and gives "TQT"; "2" gives "TQT/T2".
    const QString number = ScriptUtil::ItemToText(input.Item(TransactionKeys::strKeyTSTNum)).trimmed();
    return number.isEmpty() ? TQTEntry() : QStringLiteral("TQT/T") + number;
}

ParamList TransTQT::ParseResponse(const QString& response) const
{
    ParamList result;
    const QStringList lines = HostDisplay::lines(response);
    const QString& first = lines.first();
    // The label alone is not enough: a "TST" line without a value is not taken as a single TST.
    const bool single = HostDisplay::label(first) == QLatin1String("TST") && !HostDisplay::value(first).isEmpty();
    result.Add(TransactionKeys::blnKeyTST, single);
    if (isListHeader(first)) {
        addList(result, lines);
        return result;
    }
    result.Add(TransactionKeys::blnKeyTSTList, false);
    // A count is always there, so a rejection is never mistaken for a broken count.
    result.Add(TransactionKeys::intKeyNoOfTST, QString::number(single ? 1 : 0));
    // Only a single TST has one number to give; after a rejection the key is not added.
    if (single)
        result.Add(TransactionKeys::strKeyTSTNum, HostDisplay::value(first));
    return result;
}
