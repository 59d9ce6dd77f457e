/*
 * Checks that each end of a session's named pipe can tell which process holds the other end and
 * whether that process runs as this user. Two tests make a real connection, one to a terminal that
 * serves the pipe and one from a script that connects to it, and hand the descriptor and the
 * expected process id to expectCheck, which runs the table of cases on them. The other two cover a
 * handle that is no pipe and the session name built from the user's SID.
 */
#include "TerminalProcess.h"

#include "link/PeerCredentials.h"
#include "link/PeerCredentialsWindows.h"
#include "link/SessionName.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcessEnvironment>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <windows.h>

// The named pipe's peer check, from both ends, with a real process at the other end.
// Every process under one wine prefix runs as the same user, so a peer of another user
// is played through the check's lookup of a process's user.
namespace {

// The case of another user holds only while this differs from the SID of the user running the
// tests.
const QString kOtherUser = QStringLiteral("S-1-5-21-1004336348-1177238915-682003330-1013");

// The process id keeps test runs side by side off each other's pipes: "client" in process 4120
// gives pta-pipe-client-4120.
QString sessionFor(const char* test)
{
    return QStringLiteral("pta-pipe-%1-%2").arg(QLatin1String(test)).arg(QCoreApplication::applicationPid());
}

// The lookup of a world where the process peer runs as another user.
ProcessUserLookup otherUserAt(quint32 peer)
{
    return [peer](quint32 processId) -> std::optional<QString> {
        if (processId == peer)
            return kOtherUser;
        // Any other process, this one included, keeps its real user, so that the peer alone looks
        // foreign.
        return userOfProcess(processId);
    };
}

struct Case {
    const char* name;
    bool peerOfAnotherUser;
    bool lookupFails;
    bool accepted;
};

const Case kCases[] = {
    {"the same user", false, false, true},
    {"another user", true, false, false},
    {"a peer whose user cannot be read", false, true, false},
};

void expectCheck(qintptr end, quint32 peer)
{
    // Comes first because the replaced lookups below match on this id: had the check asked about
    // another process, they would fall through to the real lookup. A failure returns from this
    // helper, not from the calling test.
    ASSERT_EQ(peerProcessId(end), peer) << "the check asked about the wrong process";
    EXPECT_TRUE(isPeerOfThisUser(end));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ProcessUserLookup lookup = userOfProcess;
        if (c.peerOfAnotherUser)
            lookup = otherUserAt(peer);
        // Set last, so a case with both flags would test the failing lookup. No user at all must
        // count as a refusal, not as a match.
        if (c.lookupFails)
            lookup = [peer](quint32 processId) -> std::optional<QString> {
                if (processId == peer)
                    return std::nullopt;
                return userOfProcess(processId);
            };
        EXPECT_EQ(isPeerOfThisUser(end, lookup), c.accepted);
    }
}

TEST(PipePeer, AClientChecksTheUserOfTheTerminalServingThePipe)
{
    const QString session = sessionFor("client");
    TerminalProcess terminal;
    terminal.start(QStringLiteral(TRAINING_TERMINAL),
                   {QStringLiteral("--headless"), QStringLiteral("--session"), session});
    ASSERT_TRUE(terminal.waitForSession(session)) << terminal.errors().toStdString();

    QLocalSocket client;
    client.connectToServer(sessionSocketPath(session));
    ASSERT_TRUE(client.waitForConnected(3000));
    expectCheck(client.socketDescriptor(), static_cast<quint32>(terminal.process.processId()));
}

TEST(PipePeer, TheTerminalChecksTheUserOfTheScriptThatConnects)
{
    const QString session = sessionFor("server");
    QLocalServer server;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    ASSERT_TRUE(server.listen(sessionSocketPath(session))) << server.errorString().toStdString();

    // pta itself connects, as it does to a terminal.
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VISMO_SESSION"), session);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    script.setProcessEnvironment(environment);
    script.start(QStringLiteral(PTA_PROGRAM), {});
    ASSERT_TRUE(script.waitForStarted());
    // Nothing here answers the script, so it is killed rather than waited for, also when an
    // assertion below leaves the test early.
    const auto end = qScopeGuard([&script] {
        script.kill();
        script.waitForFinished();
    });
    ASSERT_TRUE(server.waitForNewConnection(20000));
    QLocalSocket* connection = server.nextPendingConnection();
    ASSERT_NE(connection, nullptr);
    expectCheck(connection->socketDescriptor(), static_cast<quint32>(script.processId()));
}

TEST(PipePeer, AHandleThatIsNoPipeHasNoPeer)
{
    // NUL opens as a valid handle, so the missing peer comes from its not being a pipe and not
    // from a bad handle.
    const HANDLE file = ::CreateFileW(L"NUL", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(peerProcessId(reinterpret_cast<qintptr>(file)).has_value());
    EXPECT_FALSE(isPeerOfThisUser(reinterpret_cast<qintptr>(file)));
    ::CloseHandle(file);
}

TEST(PipePeer, TheDefaultSessionIsNamedByTheUsersSid)
{
    const std::optional<QString> user = userOfProcess(static_cast<quint32>(::GetCurrentProcessId()));
    ASSERT_TRUE(user.has_value());
    EXPECT_TRUE(user->startsWith(QStringLiteral("S-1-"))) << user->toStdString();
    EXPECT_EQ(defaultSessionName(), QStringLiteral("vismo-") + *user);
    EXPECT_TRUE(isValidSessionName(defaultSessionName()));
    EXPECT_EQ(sessionSocketPath(QStringLiteral("vismo-x")), QStringLiteral("\\\\.\\pipe\\vismo-x"));
}

} // namespace
