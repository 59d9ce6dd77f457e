/*
 * Stores values of different types under text keys and reads them back, mostly through the
 * ScriptUtil converters, so a failure may lie in the list or in the conversion. Values go in with
 * Add, come out with Item and are then turned into text, a flag or an array. The cases fix what a
 * missing key reads as, the order of the keys, replacement, and how stored types convert.
 */
#include "host/ParamList.h"
#include "host/ScriptUtil.h"

#include <gtest/gtest.h>

TEST(ParamList, AKeyNeverAddedReadsAsEmptyTextAndFalse)
{
    const ParamList list;
    EXPECT_EQ(ScriptUtil::ItemToText(list.Item(QStringLiteral("strKeyText"))), QString());
    EXPECT_FALSE(ScriptUtil::ItemToFlag(list.Item(QStringLiteral("blnKeyResult"))));
    // The parentheses are simply part of the key. A missing array reads as a list of size zero,
    // not as a list with one empty string.
    EXPECT_TRUE(ScriptUtil::ItemToArray(list.Item(QStringLiteral("strKeyResult()"))).isEmpty());
}

TEST(ParamList, HoldsEachKindOfValueUnderItsKey)
{
    ParamList list;
    list.Add(QStringLiteral("strKeyText"), QStringLiteral("RT"));
    list.Add(QStringLiteral("blnKeyPTA"), true);
    // The cast matters because a bare 3 is an int, while this case is about a 16-bit value.
    list.Add(QStringLiteral("intKeyIndex"), qint16(3));
    // The empty second item must survive the round trip, since a dropped blank would shift or
    // shorten the array.
    list.Add(QStringLiteral("strKeyTaxArray()"), QStringList{QStringLiteral("SEK120YQ"), QString()});

    EXPECT_EQ(ScriptUtil::ItemToText(list.Item(QStringLiteral("strKeyText"))), QStringLiteral("RT"));
    EXPECT_TRUE(ScriptUtil::ItemToFlag(list.Item(QStringLiteral("blnKeyPTA"))));
    EXPECT_EQ(ScriptUtil::ItemToText(list.Item(QStringLiteral("intKeyIndex"))), QStringLiteral("3"));
    EXPECT_EQ(ScriptUtil::ItemToArray(list.Item(QStringLiteral("strKeyTaxArray()"))),
              (QStringList{QStringLiteral("SEK120YQ"), QString()}));
    // Keys come back in the order they were added; a sorted list would put blnKeyPTA first.
    EXPECT_EQ(list.Keys(), (QStringList{QStringLiteral("strKeyText"), QStringLiteral("blnKeyPTA"),
                                        QStringLiteral("intKeyIndex"), QStringLiteral("strKeyTaxArray()")}));
}

TEST(ParamList, AddingAPresentKeyReplacesItsValueInPlace)
{
    ParamList list;
    list.Add(QStringLiteral("strKeyTSTNum"), QStringLiteral("1"));
    list.Add(QStringLiteral("blnKeyRetain"), false);
    list.Add(QStringLiteral("strKeyTSTNum"), QStringLiteral("2"));
    EXPECT_EQ(ScriptUtil::ItemToText(list.Item(QStringLiteral("strKeyTSTNum"))), QStringLiteral("2"));
    // Three calls to Add with two distinct keys leave two keys, so the repeated key was not
    // appended a second time.
    EXPECT_EQ(list.Keys().size(), 2);
}

TEST(ParamList, FlagsReadFromEveryKindOfValue)
{
    struct Case {
        ParamValue value;
        bool flag;
        QString text;
    };
    // Text counts as true when it spells True, in either capitalisation here, or holds a nonzero
    // number such as -1; Yes is false. An array is false and has empty text even when its one item
    // is True.
    const Case cases[] = {
        {true, true, QStringLiteral("True")},
        {false, false, QStringLiteral("False")},
        {QStringLiteral("True"), true, QStringLiteral("True")},
        {QStringLiteral("true"), true, QStringLiteral("true")},
        {QStringLiteral("-1"), true, QStringLiteral("-1")},
        {QStringLiteral("0"), false, QStringLiteral("0")},
        {QStringLiteral("Yes"), false, QStringLiteral("Yes")},
        {QString(), false, QString()},
        {qint16(-1), true, QStringLiteral("-1")},
        {qint16(0), false, QStringLiteral("0")},
        {QStringList{QStringLiteral("True")}, false, QString()},
    };
    for (const Case& c : cases) {
        ParamList list;
        list.Add(QStringLiteral("key"), c.value);
        EXPECT_EQ(ScriptUtil::ItemToFlag(list.Item(QStringLiteral("key"))), c.flag) << c.text.toStdString();
        EXPECT_EQ(ScriptUtil::ItemToText(list.Item(QStringLiteral("key"))), c.text);
    }
}
