/*
 * Pins down the table of error definitions: how a number is made from an index, which texts and
 * styles belong to which index, which indexes exist, and what rejected() makes of a row. Several
 * rows may share an index and then also share a number, so the text is what tells them apart.
 */
#include "context/ErrorDefinitions.h"

#include <QSet>

#include <gtest/gtest.h>

TEST(ErrorTable, NumbersAreTheIndexAboveTheScriptErrorBase)
{
    // The number is 0x80040000 plus the index: 30 is 0x1E and gives 0x8004001E, 99 is 0x63 and
    // gives 0x80040063.
    EXPECT_EQ(Err::RecordLocatorMissing.number(), static_cast<qint32>(0x8004001E));
    EXPECT_EQ(Err::ConnectSession.number(), static_cast<qint32>(0x80040063));
    // The top bit is set, so the value is negative once it is held in a qint32.
    EXPECT_LT(Err::InvalidFields.number(), 0) << "the numbers are signed 32-bit";
    for (const ErrorDef& error : allErrorDefinitions())
        EXPECT_EQ(error.number() - static_cast<qint32>(0x80040000), error.index);
}

TEST(ErrorTable, HoldsEveryRowWithItsTextAndStyle)
{
    // Index, text and style are compared together, because an index alone can match several rows:
    // 30 occurs here with three texts and two styles.
    struct Row {
        int index;
        const char* text;
        int style;
    };
    // A sample across the table, including the rows that share an index.
    const Row rows[] = {
        {10, "The ini file does not exist! \rContact Help Desk.", 48},
        {10, "Error when getting the ini file!", 16},
        {30, "PNR Record Locator missing. \rPlease do End Transaction and restart the script.", 48},
        {30, "TK-element missing !\rPlease add and restart the script.", 48},
        {30, "Error when getting the PNR information!", 16},
        {37,
         "Mandatory element(s) missing!\rPlease add elements and restart the script.\r\rMissing elements are: ", 48},
        {40, "Error when searching for INI-file parameters", 16},
        {40, "Error when updating the TST Record!", 16},
        {72, "Error when deviding an RM string!", 16},
        {78, "Error when creating the RM* Element!", 0},
        {99, "Failed to connect to Vismo session.\r\rVerify that there is a Vismo session started.", 16},
        {110, "Error Error in list of TSM's!", 16},
        {110, "Error when sending the PV transaction.", 16},
        {112, "Error when getting the OSI info!", 16},
    };
    for (const Row& row : rows) {
        // Stays true once a row has matched, so the place of the row in the table does not matter.
        bool found = false;
        for (const ErrorDef& error : allErrorDefinitions())
            found =
                found
                || (error.index == row.index && error.text == QString::fromUtf8(row.text) && error.style == row.style);
        EXPECT_TRUE(found) << row.index << " " << row.text;
    }
    // The set folds shared indexes into one, so this comparison notices an index that is added or
    // dropped but not a further row under an existing index. A new index has to be added to the
    // list below as well.
    QSet<int> indexes;
    for (const ErrorDef& error : allErrorDefinitions())
        indexes.insert(error.index);
    const QSet<int> expected{1,  2,  3,  10, 20, 21, 22, 23, 25, 26, 27, 28, 29, 30, 31,  32,  33, 34,
                             36, 37, 38, 40, 41, 42, 43, 44, 45, 51, 52, 60, 61, 62, 63,  64,  65, 66,
                             67, 68, 69, 70, 71, 72, 74, 75, 77, 78, 80, 90, 91, 99, 100, 110, 112};
    EXPECT_EQ(indexes, expected);
}

TEST(ErrorTable, AHostRejectionAddsTheCentralSystemParagraphAsAWarning)
{
    // The row's own text comes first and the paragraph about the central system is appended after
    // two line breaks. The index stays 61, so the number is that of the plain error; the style is
    // 48.
    const ErrorDef rejected = Err::UpdateTK.rejected();
    EXPECT_EQ(rejected.style, 48);
    EXPECT_EQ(rejected.index, 61);
    EXPECT_EQ(rejected.text,
              QStringLiteral("Error when updating the Ticketing Element!\r\rNorvex Central System gave an "
                             "incorrect response to the last transaction.\rPlease verify the response "
                             "given and correct if possible, or contact your help desk. \rThe program "
                             "can not continue."));
}
