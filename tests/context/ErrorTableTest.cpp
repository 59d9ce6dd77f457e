/*
 * Checks the error table row by row and on chosen entries: how a number follows from its index,
 * that rows are complete and not doubled, and what rejected() changes. The loops run over
 * allErrorDefinitions(), so a row with a new index also needs that index in the expected set.
 */
#include "context/ErrorDefinitions.h"

#include <QSet>

#include <gtest/gtest.h>

TEST(ErrorTable, NumbersAreTheIndexAboveTheScriptErrorBase)
{
    // 0x1E is index 30 and 0x63 is index 99, each added to the base 0x80040000.
    EXPECT_EQ(Err::RecordLocatorMissing.number(), static_cast<qint32>(0x8004001E));
    EXPECT_EQ(Err::ConnectSession.number(), static_cast<qint32>(0x80040063));
    EXPECT_LT(Err::InvalidFields.number(), 0) << "the numbers are signed 32-bit";
    for (const ErrorDef& error : allErrorDefinitions())
        EXPECT_EQ(error.number() - static_cast<qint32>(0x80040000), error.index);
}

TEST(ErrorTable, EveryRowHasItsOwnTextAndANamedStyle)
{
    QSet<QString> rows;
    QSet<int> indexes;
    for (const ErrorDef& error : allErrorDefinitions()) {
        EXPECT_FALSE(error.text.trimmed().isEmpty()) << error.index;
        EXPECT_TRUE(error.style == MessageStyle::Critical || error.style == MessageStyle::Warning
                    || error.style == MessageStyle::OkOnly)
            << error.index << " " << error.style;
        // The index is paired with the text, so rows may share an index and only the same pair
        // twice fails.
        const QString row = QString::number(error.index) + u' ' + error.text;
        EXPECT_FALSE(rows.contains(row)) << "a row written twice: " << row.toStdString();
        rows.insert(row);
        indexes.insert(error.index);
    }
    // Rows share an index where one procedure raises several texts; none may go missing.
    const QSet<int> expected{1,  2,  3,  10, 20, 21, 22, 23, 25, 26, 27, 28, 29, 30, 31,  32,  33, 34,
                             36, 37, 38, 40, 41, 42, 43, 44, 45, 51, 52, 60, 61, 62, 63,  64,  65, 66,
                             67, 68, 69, 70, 71, 72, 74, 75, 77, 78, 80, 90, 91, 99, 100, 110, 112};
    // Equality works both ways: a lost index fails, and so does one that is not listed.
    EXPECT_EQ(indexes, expected);
}

TEST(ErrorTable, AHostRejectionAddsTheCentralSystemParagraphAsAWarning)
{
    // The index stays 61 while the style becomes a warning and the paragraph is appended. Line
    // breaks are bare carriage returns, and the space before one of them is part of the expected
    // text.
    const ErrorDef rejected = Err::UpdateTK.rejected();
    EXPECT_EQ(rejected.style, MessageStyle::Warning);
    EXPECT_EQ(rejected.index, 61);
    EXPECT_EQ(rejected.text,
              QStringLiteral("Error when updating the Ticketing Element!\r\rNorvex Central System gave an "
                             "incorrect response to the last transaction.\rPlease verify the response "
                             "given and correct if possible, or contact your help desk. \rThe program "
                             "can not continue."));
}
