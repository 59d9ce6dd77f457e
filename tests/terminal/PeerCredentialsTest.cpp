#include "OtherUser.h"
#include "TerminalFixture.h"

#include "link/PeerCredentials.h"
#include "link/PeerCredentialsLinux.h"

#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace {

TEST(PeerCredentialsTest, KnowsAPeerOfThisUserAndNothingElse)
{
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_EQ(peerUid(pair[0]), ::geteuid());
    EXPECT_TRUE(isPeerOfThisUser(pair[0]));
    ::close(pair[0]);
    ::close(pair[1]);

    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    EXPECT_FALSE(peerUid(pipeEnds[0]).has_value());
    EXPECT_FALSE(isPeerOfThisUser(pipeEnds[0]));
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

// Connects to path as another user and reports (exit status 0) whether the terminal
// answered "refused" and hung up. Only system calls after the fork.
pid_t connectAsOtherUser(const QByteArray& path)
{
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    if (!OtherUser::become())
        ::_exit(2);
    const int peer = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    if (::connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        ::_exit(3);
    const char attach[] = "{\"op\":\"attach\",\"client\":\"pta\",\"version\":1,\"pid\":1}\n";
    [[maybe_unused]] const ssize_t sent = ::write(peer, attach, sizeof attach - 1);
    char answer[512] = {};
    size_t have = 0;
    for (ssize_t got; have < sizeof answer - 1 && (got = ::read(peer, answer + have, sizeof answer - 1 - have)) > 0;)
        have += static_cast<size_t>(got);
    ::_exit(std::strstr(answer, "\"op\":\"refused\"") ? 0 : 4);
}

class ForeignPeerTest : public TerminalFixture {};

TEST_F(ForeignPeerTest, RefusesAPeerOfAnotherUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to connect as another user";
    serve();
    // The socket is the user's own; open it up so that another user's process gets as
    // far as the terminal's own check.
    const QByteArray path = server.socketPath().toLocal8Bit();
    ASSERT_EQ(::chmod(path.constData(), 0777), 0);
    // This user's runtime folder is out of the other user's reach: the socket is linked
    // into a folder of that user's own.
    OtherUser other;
    ASSERT_TRUE(other.isValid());
    const QByteArray reachable = other.filePath("session");
    ASSERT_EQ(::link(path.constData(), reachable.constData()), 0);
    const pid_t child = connectAsOtherUser(reachable);
    ASSERT_GT(child, 0);
    int status = -1;
    ASSERT_TRUE(QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 10000));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(server.hasScript());
    EXPECT_TRUE(transcriptLines().contains(QStringLiteral("-- refused a connection from another user")));
}

} // namespace
