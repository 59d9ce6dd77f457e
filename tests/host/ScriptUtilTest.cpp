#include "host/ScriptUtil.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(Field, CountsPiecesFromOneAndGivesEmptyPastTheLast)
{
    struct Case {
        const char* text;
        qint16 n;
        const char* delimiter;
        const char* expected;
    };
    const Case cases[] = {
        {"*M*4", 3, "*", "4"},
        {"*M*4", 1, "*", ""},
        {"*M*4", 2, "*", "M"},
        {"*M*4", 4, "*", ""},
        {"CASH+CHECK", 1, "+", "CASH"},
        {"CASH+CHECK", 2, "+", "CHECK"},
        {"CASH", 2, "+", ""},
        {"80C2C3", 2, "C", "2"},
        {"AP, TK", 2, ",", " TK"},  // pieces are not trimmed
        {"SEK1;;SEK2", 2, ";", ""},
        {"SEK1;;SEK2", 3, ";", "SEK2"},
        {"", 1, ";", ""},
        {"ABC", 0, ";", ""},
        {"ABC", -1, ";", ""},
        {"A<>B", 2, "<>", "B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptUtil::Field(QString::fromUtf8(c.text), c.n, QString::fromUtf8(c.delimiter)),
                  QString::fromUtf8(c.expected))
            << c.text << " field " << c.n;
}

class StartUpCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        qputenv("VISMO_SESSION", "startup-check-test");
    }
    void TearDown() override
    {
        qunsetenv("VISMO_SESSION");
        qunsetenv("XDG_RUNTIME_DIR");
    }

private:
    QTemporaryDir m_runtime;
};

TEST_F(StartUpCheck, AnswersTrueOnlyWhileAnotherRunHoldsTheSameSession)
{
    auto first = std::make_unique<ScriptUtil>();
    EXPECT_FALSE(first->StartUpCheck());

    ScriptUtil second;
    EXPECT_TRUE(second.StartUpCheck());

    qputenv("VISMO_SESSION", "another-session");
    ScriptUtil elsewhere;
    EXPECT_FALSE(elsewhere.StartUpCheck());

    qputenv("VISMO_SESSION", "startup-check-test");
    first.reset(); // the first run ended
    ScriptUtil third;
    EXPECT_FALSE(third.StartUpCheck());
}
