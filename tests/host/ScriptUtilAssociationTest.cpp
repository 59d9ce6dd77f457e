/*
 * Feeds comma-separated text to FormatAssociation and checks that numbers come back sorted,
 * without duplicates and with consecutive runs joined, so 2,1,3 gives 1-3.
 */
#include "QtPrinters.h"

#include "host/ScriptUtil.h"

#include <gtest/gtest.h>

TEST(FormatAssociation, WritesNumbersInOrderOnceWithRunsJoined)
{
    // Letters, a finished range and 0,1 come back unchanged, while stray blanks and a trailing
    // comma disappear.
    const std::pair<const char*, const char*> cases[] = {
        {"1,2", "1-2"},     {"2,1,3", "1-3"}, {"1,2,4", "1-2,4"}, {"1,1,2", "1-2"}, {"5", "5"},     {"", ""},
        {"3,5,7", "3,5,7"}, {"1, 2", "1-2"},  {"1,2,", "1-2"},    {"A,B", "A,B"},   {"1-2", "1-2"}, {"0,1", "0,1"},
    };
    for (const auto& [given, expected] : cases)
        EXPECT_EQ(ScriptUtil::FormatAssociation(QString::fromLatin1(given)), QString::fromLatin1(expected)) << given;
}
