/*
 * Checks a keyed collection of TST records: iteration follows insertion order, lookup goes by key,
 * and a duplicate or unknown key throws.
 */
#include "QtPrinters.h"

#include "records/TSTCollection.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(TSTCollection, KeepsReadingOrderFindsByNumberAndRefusesANumberTwice)
{
    TSTCollection tsts;
    for (const char* number : {"3", "1", "2"}) {
        TSTInfo record;
        record.strTSTNum = QString::fromLatin1(number);
        tsts.add(record, record.strTSTNum);
    }
    // Taken before the refused add, so the address comparison at the end shows that a failed add
    // leaves existing records in place as well.
    TSTInfo& first = tsts.item(QStringLiteral("3"));

    TSTInfo again;
    again.strFare = QStringLiteral("SEK1");
    EXPECT_THROW(tsts.add(again, QStringLiteral("1")), std::invalid_argument);
    EXPECT_THROW(tsts.item(QStringLiteral("4")), std::out_of_range);

    QStringList order;
    for (const TSTInfo& record : tsts)
        order.append(record.strTSTNum);
    EXPECT_EQ(order, (QStringList{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(tsts.item(QStringLiteral("1")).strFare, QString()) << "the refused record replaced nothing";
    EXPECT_EQ(&first, &tsts.item(QStringLiteral("3"))) << "records stay where they are";
}
