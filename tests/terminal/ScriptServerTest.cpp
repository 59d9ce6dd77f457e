#include "TerminalFixture.h"

#include "QtPrinters.h"

#include "host/LocalSocketLink.h"
#include "server/SessionClaim.h"
#include "host/SessionName.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QTimer>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

bool holds(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

class ScriptServerTest : public TerminalFixture { };

// A socket file as a crashed terminal leaves it: bound, and nobody listening.
bool leaveDeadSocket(const QByteArray& path)
{
    const int dead = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    const bool bound = ::bind(dead, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(dead);
    return bound;
}

HostAnswer carriedOut(const QString& display)
{
    return {display, true};
}

// A peer that is not a script: whatever it sends, it sees what the terminal answers
// and whether the terminal hung up.
struct RawPeer {
    QLocalSocket socket;
    QByteArray received;

    explicit RawPeer(const QString& name)
    {
        socket.connectToServer(sessionSocketPath(name));
        EXPECT_TRUE(socket.waitForConnected(3000));
        QObject::connect(&socket, &QLocalSocket::readyRead,
                         [this] { received += socket.readAll(); });
    }
    bool hungUp()
    {
        return QTest::qWaitFor([this] { return socket.state() == QLocalSocket::UnconnectedState; },
                               5000);
    }
};

TEST_F(ScriptServerTest, AnswersAnAttachedScriptAndRecordsEverythingInOrder)
{
    central.answers[QStringLiteral("RT")] =
        carriedOut(QStringLiteral("RP/NCE1A0950\n  1.SMITH/JOHN MR"));
    central.pnr = QJsonObject{{QStringLiteral("recordLocator"), QStringLiteral("ABC123")}};
    serve();
    asScript([this] {
        auto link = LocalSocketLink::attach(sessionName);
        const HostReply booking = link->send(SendMode::Entry, QStringLiteral("RT"));
        EXPECT_EQ(booking.display, QStringLiteral("RP/NCE1A0950\n  1.SMITH/JOHN MR"));
        EXPECT_TRUE(booking.carriedOut);
        const HostReply rejected = link->send(SendMode::EntryOK, QStringLiteral("XYZ"));
        EXPECT_EQ(rejected.display, QStringLiteral("INVALID FORMAT"));
        EXPECT_FALSE(rejected.carriedOut);
        EXPECT_EQ(link->activePnr()->value(QStringLiteral("recordLocator")).toString(),
                  QStringLiteral("ABC123"));
    });
    settle();
    EXPECT_FALSE(server.hasScript());
    const QStringList lines = transcriptLines();
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], QStringLiteral("-- serving scripts on session %1").arg(sessionName));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("-- script attached: pta, pid ")));
    EXPECT_EQ(lines.mid(2), QStringList({
                                QStringLiteral(">> script entry: RT"),
                                QStringLiteral("<< carried out"),
                                QStringLiteral("    RP/NCE1A0950"),
                                QStringLiteral("      1.SMITH/JOHN MR"),
                                QStringLiteral(">> script entryOK: XYZ"),
                                QStringLiteral("<< rejected"),
                                QStringLiteral("    INVALID FORMAT"),
                                QStringLiteral("-- script read the active booking (pnr)"),
                                QStringLiteral("-- script detached"),
                            }));
}

TEST_F(ScriptServerTest, RefusesASecondScriptWhileOneIsAttached)
{
    serve();
    asScript([this] {
        auto first = LocalSocketLink::attach(sessionName);
        try {
            LocalSocketLink::attach(sessionName);
            ADD_FAILURE() << "a second script attached";
        } catch (const HostLinkError& refused) {
            EXPECT_PRED2(holds, refused.what(), "another script is attached");
        }
        // The first one is still served.
        EXPECT_EQ(first->send(SendMode::Entry, QStringLiteral("RT")).display,
                  QStringLiteral("INVALID FORMAT"));
    });
    settle();
    asScript([this] { LocalSocketLink::attach(sessionName); });
}

TEST_F(ScriptServerTest, RefusesAnotherLinkVersion)
{
    serve();
    RawPeer peer(sessionName);
    peer.socket.write("{\"op\":\"attach\",\"client\":\"pta\",\"version\":2,\"pid\":1}\n");
    ASSERT_TRUE(peer.hungUp());
    EXPECT_PRED2(holds, peer.received.toStdString(), "\"op\":\"refused\"");
    EXPECT_FALSE(server.hasScript());
}

// The peer names itself; whatever it writes there is noted as written.
TEST_F(ScriptServerTest, NotesTheAttachingScriptAsItNamesItself)
{
    serve();
    RawPeer peer(sessionName);
    peer.socket.write("{\"op\":\"attach\",\"client\":\"x%1y\",\"version\":1,\"pid\":7}\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.received.endsWith('\n'); }, 5000));
    EXPECT_TRUE(transcriptLines().contains(QStringLiteral("-- script attached: x%1y, pid 7")))
        << transcriptLines().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ScriptServerTest, AnswersAnythingButAttachBeforeAttachingWithAnError)
{
    serve();
    RawPeer peer(sessionName);
    peer.socket.write("{\"op\":\"entry\",\"mode\":\"entry\",\"text\":\"RT\"}\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.received.endsWith('\n'); }, 5000));
    EXPECT_PRED2(holds, peer.received.toStdString(), "\"op\":\"error\"");
    EXPECT_TRUE(central.asked.isEmpty());
}

// Whatever a broken peer sends, the terminal hangs up on it and serves the next script.
TEST_F(ScriptServerTest, DropsAPeerThatSendsGarbage)
{
    const QByteArray garbage[] = {
        "this is no message\n",
        "[\"an array\"]\n",
        QByteArray("\xff\xfe\x00\x01\n", 5),
        QByteArray(LinkProtocol::kMaxLineBytes + 10, 'x'),
    };
    serve();
    for (const QByteArray& bytes : garbage) {
        RawPeer peer(sessionName);
        peer.socket.write("{\"op\":\"attach\",\"client\":\"pta\",\"version\":1,\"pid\":1}\n");
        peer.socket.write(bytes);
        EXPECT_TRUE(peer.hungUp()) << bytes.left(20).toStdString();
        settle();
        EXPECT_FALSE(server.hasScript());
    }
    central.answers[QStringLiteral("RT")] = carriedOut(QStringLiteral("RP/NCE1A0950"));
    asScript([this] {
        auto link = LocalSocketLink::attach(sessionName);
        EXPECT_EQ(link->send(SendMode::Entry, QStringLiteral("RT")).display,
                  QStringLiteral("RP/NCE1A0950"));
    });
    EXPECT_PRED2(
        holds, transcriptLines().join(QLatin1Char('\n')).toStdString(),
        "-- dropped the script's connection: the peer sent something that is not a link message");
}

// A script's entry may hold anything; in the transcript it stays on its own line.
TEST_F(ScriptServerTest, KeepsAnEntryWithLineBreaksOnOneTranscriptLine)
{
    serve();
    asScript([this] {
        auto link = LocalSocketLink::attach(sessionName);
        link->send(SendMode::Entry, QStringLiteral("RT\n12:00:00.000 >> person typed: XE1\\"));
    });
    settle();
    const QStringList lines = transcriptLines();
    EXPECT_TRUE(lines.contains(
        QStringLiteral(">> script entry: RT\\x0a12:00:00.000 >> person typed: XE1\\\\")))
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(central.asked,
              QStringList({QStringLiteral("RT\n12:00:00.000 >> person typed: XE1\\")}));
}

TEST_F(ScriptServerTest, HoldsADelayedAnswerBackWhileTheTerminalGoesOn)
{
    central.answers[QStringLiteral("TQT")] = {QStringLiteral("TST LIST"), true, 400, false};
    central.answers[QStringLiteral("RT")] = carriedOut(QStringLiteral("RP/NCE1A0950"));
    serve();
    // A person types while the script waits: the terminal answers at once.
    QTimer::singleShot(150, &core, [this] { core.typed(QStringLiteral("RT")); });
    qint64 waited = 0;
    asScript([&] {
        auto link = LocalSocketLink::attach(sessionName);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(link->send(SendMode::Display, QStringLiteral("TQT")).display,
                  QStringLiteral("TST LIST"));
        waited = clock.elapsed();
    });
    EXPECT_GE(waited, 400);
    EXPECT_EQ(central.asked, QStringList({QStringLiteral("TQT"), QStringLiteral("RT")}));
    const QStringList lines = transcriptLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("<< carried out, held 400 ms")));
    EXPECT_TRUE(lines.contains(QStringLiteral(">> person typed: RT")));
}

TEST_F(ScriptServerTest, BreaksTheConnectionWhereTheScenarioSays)
{
    central.answers[QStringLiteral("IR")] = {QStringLiteral("IGNORED"), true, 0, true};
    serve();
    asScript([this] {
        auto link = LocalSocketLink::attach(sessionName);
        EXPECT_THROW(link->send(SendMode::EntryOK, QStringLiteral("IR")), HostLinkError);
    });
    settle();
    EXPECT_FALSE(server.hasScript());
    const QStringList lines = transcriptLines();
    EXPECT_EQ(
        lines.mid(lines.size() - 2),
        QStringList(
            {QStringLiteral(
                 "-- dropped the script's connection: the scenario breaks the connection here"),
             QStringLiteral("-- script detached")}));
    asScript([this] { LocalSocketLink::attach(sessionName); });
}

// A terminal that crashed leaves its socket file behind: nobody answers on it.
TEST_F(ScriptServerTest, TakesOverTheSocketOfACrashedTerminal)
{
    const QByteArray path = sessionSocketPath(sessionName).toLocal8Bit();
    ASSERT_TRUE(leaveDeadSocket(path));
    ASSERT_TRUE(QFile::exists(QString::fromLocal8Bit(path)));

    serve();
    EXPECT_EQ(server.socketPath(), QString::fromLocal8Bit(path));
    EXPECT_TRUE(transcriptLines().contains(
        QStringLiteral("-- removed the socket a stopped terminal left behind")));
    asScript([this] { LocalSocketLink::attach(sessionName); });
}

TEST_F(ScriptServerTest, LeavesALiveTerminalItsSession)
{
    serve();
    FakeCentralSystem otherCentral;
    TerminalCore otherCore(otherCentral, nullptr);
    ScriptServer other(otherCore);
    try {
        other.serve(sessionName);
        ADD_FAILURE() << "a second terminal took a live session";
    } catch (const SessionClaimError& refused) {
        EXPECT_PRED2(holds, refused.what(), "a training terminal already serves the session");
    }
    asScript([this] { LocalSocketLink::attach(sessionName); });
    settle();
    EXPECT_TRUE(transcriptLines().contains(QStringLiteral("-- script detached")));
}

// Only a dead socket of this user is cleared away; whatever else stands under the
// session's name stays, and the terminal does not start.
TEST_F(ScriptServerTest, LeavesAFileOrAnotherUsersSocketUnderTheSessionNameAlone)
{
    const QString path = sessionSocketPath(sessionName);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a file of the user's own\n");
    }
    EXPECT_THROW(serve(), SessionClaimError);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the file was removed";
    EXPECT_EQ(file.readAll(), QByteArray("a file of the user's own\n"));
    file.remove();

    if (::geteuid() != 0)
        return; // making another user's socket needs root
    const QByteArray socketPath = path.toLocal8Bit();
    ASSERT_TRUE(leaveDeadSocket(socketPath));
    ASSERT_EQ(::chown(socketPath.constData(), 65534, 65534), 0);
    EXPECT_THROW(serve(), SessionClaimError);
    EXPECT_TRUE(QFile::exists(path)) << "another user's socket was removed";
    ::unlink(socketPath.constData());
}

TEST_F(ScriptServerTest, RefusesAnInvalidSessionName)
{
    for (const QString& name : {QStringLiteral("../etc/x"), QStringLiteral("a/b"), QString(),
                                QString(65, QLatin1Char('a'))})
        EXPECT_THROW(server.serve(name), SessionClaimError) << name.toStdString();
}


// Another user can put anything into the shared temporary directory under a name they
// can guess; the user's own runtime directory is out of their reach.
TEST_F(ScriptServerTest, ServesFromTheUsersRuntimeDirectoryWhateverTheTemporaryOneHolds)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner
                                                          | QFileDevice::WriteOwner
                                                          | QFileDevice::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const auto restore = qScopeGuard([] { qunsetenv("XDG_RUNTIME_DIR"); });
    QFile squatter(QDir::tempPath() + QLatin1Char('/') + sessionName);
    ASSERT_TRUE(squatter.open(QIODevice::WriteOnly));
    const auto removeSquatter = qScopeGuard([&] { squatter.remove(); });

    ASSERT_NO_THROW(serve());
    EXPECT_EQ(server.socketPath(), runtime.path() + QLatin1Char('/') + sessionName);
    asScript([this] { LocalSocketLink::attach(sessionName); });
    settle();
    EXPECT_TRUE(transcriptLines().contains(QStringLiteral("-- script detached")));
}

} // namespace
