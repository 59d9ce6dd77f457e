#include "host/ScriptUtil.h"
#include "TestSession.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

TEST(Field, CountsPiecesFromOneAndGivesEmptyPastTheLast)
{
    struct Case {
        const char* text;
        qint16 n;
        const char* delimiter;
        const char* expected;
    };
    const Case cases[] = {
        {"*M*4", 3, "*", "4"},      {"*M*4", 1, "*", ""},           {"*M*4", 2, "*", "M"},
        {"*M*4", 4, "*", ""},       {"CASH+CHECK", 1, "+", "CASH"}, {"CASH+CHECK", 2, "+", "CHECK"},
        {"CASH", 2, "+", ""},       {"80C2C3", 2, "C", "2"},        {"AP, TK", 2, ",", " TK"}, // pieces are not trimmed
        {"SEK1;;SEK2", 2, ";", ""}, {"SEK1;;SEK2", 3, ";", "SEK2"}, {"", 1, ";", ""},
        {"ABC", 0, ";", ""},        {"ABC", -1, ";", ""},           {"A<>B", 2, "<>", "B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptUtil::Field(QString::fromUtf8(c.text), c.n, QString::fromUtf8(c.delimiter)),
                  QString::fromUtf8(c.expected))
            << c.text << " field " << c.n;
}

class StartUpCheck : public ::testing::Test {
protected:
    void SetUp() override { session.emplace(QStringLiteral("startup-check-test"), m_runtime.path()); }
    void TearDown() override { session.reset(); }

    QString lockPath() const
    {
        return m_runtime.filePath(QStringLiteral("pta-%1.lock").arg(qEnvironmentVariable("VISMO_SESSION")));
    }

private:
    QTemporaryDir m_runtime;
    std::optional<TestSession> session;
};

TEST_F(StartUpCheck, AnswersTrueOnlyWhileAnotherRunHoldsTheSameSession)
{
    auto first = std::make_unique<ScriptUtil>();
    EXPECT_FALSE(first->StartUpCheck());

    ScriptUtil second;
    EXPECT_TRUE(second.StartUpCheck());

    const QByteArray own = qgetenv("VISMO_SESSION");
    qputenv("VISMO_SESSION", "another-session");
    ScriptUtil elsewhere;
    EXPECT_FALSE(elsewhere.StartUpCheck());

    qputenv("VISMO_SESSION", own);
    first.reset(); // the first run ended
    ScriptUtil third;
    EXPECT_FALSE(third.StartUpCheck());
}

// A lock that a crash or a full disk left without an owner in it must not stop every
// later run; one that cannot be judged at all lets the run go on without it.
TEST_F(StartUpCheck, RunsPastALockThatNamesNoLiveRun)
{
    const struct {
        const char* left;
        bool takenOver; // the run holds the lock afterwards
    } cases[] = {
        {"", true},
        {"garbage", true},
        {"12", true},     // cut short after the pid
        {nullptr, false}, // a directory under the lock's name
    };
    for (const auto& c : cases) {
        if (c.left) {
            QFile file(lockPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.left);
        } else {
            ASSERT_TRUE(QDir().mkpath(lockPath()));
        }
        auto run = std::make_unique<ScriptUtil>();
        EXPECT_FALSE(run->StartUpCheck()) << (c.left ? c.left : "a directory");
        ScriptUtil next;
        EXPECT_EQ(next.StartUpCheck(), c.takenOver) << (c.left ? c.left : "a directory");
        run.reset();
        QFile::remove(lockPath());
        QDir().rmdir(lockPath());
    }
}
