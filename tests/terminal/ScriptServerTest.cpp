#include "TerminalFixture.h"

#include "QtPrinters.h"

#include "host/LocalSocketLink.h"
#include "link/SessionName.h"
#include "server/ScriptConnection.h"
#include "server/SessionClaim.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QTimer>

#include <cstring>

// The tests that build sockets by hand, or need a second user, try Linux's mechanisms
// (the session's socket file, its directory, its descriptors); the named pipes of
// Windows have tests of their own (PipeLinkTest).
#ifdef __linux__
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

bool holds(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

class ScriptServerTest : public TerminalFixture {};

#ifdef Q_OS_LINUX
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
#endif

HostAnswer carriedOut(const QString& display)
{
    return {display, true};
}

const QByteArray kAttach = "{\"op\":\"attach\",\"client\":\"pta\",\"version\":1,\"pid\":1}\n";

// A peer that is not a script: whatever it sends, it sees what the terminal answers
// and whether the terminal hung up.
struct RawPeer {
    QLocalSocket socket;
    QByteArray received;

    explicit RawPeer(const QString& name)
    {
        socket.connectToServer(sessionSocketPath(name));
        EXPECT_TRUE(socket.waitForConnected(3000));
        QObject::connect(&socket, &QLocalSocket::readyRead, [this] { received += socket.readAll(); });
    }
    bool hungUp()
    {
        return QTest::qWaitFor([this] { return socket.state() == QLocalSocket::UnconnectedState; }, 5000);
    }
};

TEST_F(ScriptServerTest, AnswersAnAttachedScriptAndRecordsEverythingInOrder)
{
    central.answers[QStringLiteral("RT")] = carriedOut(QStringLiteral("RP/NCE1A0950\n  1.SMITH/JOHN MR"));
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
        EXPECT_EQ(link->activePnr()->value(QStringLiteral("recordLocator")).toString(), QStringLiteral("ABC123"));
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
        EXPECT_EQ(first->send(SendMode::Entry, QStringLiteral("RT")).display, QStringLiteral("INVALID FORMAT"));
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
        EXPECT_EQ(link->send(SendMode::Entry, QStringLiteral("RT")).display, QStringLiteral("RP/NCE1A0950"));
    });
    EXPECT_PRED2(holds, transcriptLines().join(QLatin1Char('\n')).toStdString(),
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
    EXPECT_TRUE(lines.contains(QStringLiteral(">> script entry: RT\\x0a12:00:00.000 >> person typed: XE1\\\\")))
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(central.asked, QStringList({QStringLiteral("RT\n12:00:00.000 >> person typed: XE1\\")}));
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
        EXPECT_EQ(link->send(SendMode::Display, QStringLiteral("TQT")).display, QStringLiteral("TST LIST"));
        waited = clock.elapsed();
    });
    EXPECT_GE(waited, 400);
    EXPECT_EQ(central.asked, QStringList({QStringLiteral("TQT"), QStringLiteral("RT")}));
    const QStringList lines = transcriptLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("<< carried out, held 400 ms")));
    EXPECT_TRUE(lines.contains(QStringLiteral(">> person typed: RT")));
}

// Each answer comes after the script's quick look at the link, so every one of them is
// waited for with the thread's events served meanwhile: a wait that leaves something
// behind when it ends (on Windows a notifier's callback once posted to a notifier that was
// gone) meets it again and again in a run of them.
TEST_F(ScriptServerTest, AScriptWaitingForEachOfManyAnswersInTurnGetsEveryOne)
{
    central.answers[QStringLiteral("TQT")] = {QStringLiteral("TST LIST"), true, 5, false};
    serve();
    constexpr int kEntries = 300;
    int answered = 0;
    asScript([&] {
        auto link = LocalSocketLink::attach(sessionName);
        for (int entry = 0; entry < kEntries; ++entry) {
            if (link->send(SendMode::Display, QStringLiteral("TQT")).display == QStringLiteral("TST LIST"))
                ++answered;
        }
    });
    EXPECT_EQ(answered, kEntries);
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
        QStringList({QStringLiteral("-- dropped the script's connection: the scenario breaks the connection here"),
                     QStringLiteral("-- script detached")}));
    asScript([this] { LocalSocketLink::attach(sessionName); });
}

// What the terminal says last before it hangs up reaches a peer that reads it only
// afterwards (the server end of a Windows pipe throws away what is unread when it
// disconnects, unless it waits for the peer first).
TEST_F(ScriptServerTest, APeerThatReadsLateStillGetsTheLastWordsBeforeTheHangUp)
{
    central.answers[QStringLiteral("PV2")] = {QStringLiteral("REPLAY DIVERGED"), false, 0, false, {}, true};
    serve();
    struct Case {
        const char* name;
        QByteArray sent;
        const char* lastWords;
    };
    const Case cases[] = {
        {"an answer the connection closes after", kAttach + "{\"op\":\"entry\",\"mode\":\"entry\",\"text\":\"PV2\"}\n",
         "REPLAY DIVERGED"},
        {"the refusal of another link version", "{\"op\":\"attach\",\"client\":\"pta\",\"version\":2,\"pid\":1}\n",
         "link version 1 only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray received;
        bool hungUp = false;
        asScript([&] {
            QLocalSocket peer;
            peer.connectToServer(sessionSocketPath(sessionName));
            ASSERT_TRUE(peer.waitForConnected(3000));
            peer.write(c.sent);
            peer.waitForBytesWritten(3000);
            // The terminal answers meanwhile, and hangs up.
            QThread::msleep(500);
            QElapsedTimer clock;
            clock.start();
            while (!hungUp && clock.elapsed() < 5000) {
                peer.waitForReadyRead(100);
                received += peer.readAll();
                hungUp = peer.state() == QLocalSocket::UnconnectedState;
            }
        });
        EXPECT_TRUE(received.contains(c.lastWords)) << received.toStdString();
        EXPECT_TRUE(hungUp);
    }
}

#ifdef Q_OS_LINUX
// A terminal that crashed leaves its socket file behind: nobody answers on it.
TEST_F(ScriptServerTest, TakesOverTheSocketOfACrashedTerminal)
{
    const QByteArray path = sessionSocketPath(sessionName).toLocal8Bit();
    ASSERT_TRUE(leaveDeadSocket(path));
    ASSERT_TRUE(QFile::exists(QString::fromLocal8Bit(path)));

    serve();
    EXPECT_EQ(server.socketPath(), QString::fromLocal8Bit(path));
    EXPECT_TRUE(transcriptLines().contains(QStringLiteral("-- removed the socket a stopped terminal left behind")));
    asScript([this] { LocalSocketLink::attach(sessionName); });
}
#endif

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

#ifdef Q_OS_LINUX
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
#endif

TEST_F(ScriptServerTest, RefusesAnInvalidSessionName)
{
    for (const QString& name :
         {QStringLiteral("../etc/x"), QStringLiteral("a/b"), QString(), QString(65, QLatin1Char('a'))})
        EXPECT_THROW(server.serve(name), SessionClaimError) << name.toStdString();
}

#ifdef Q_OS_LINUX
// Another user can put anything into the shared temporary directory under a name they
// can guess; the user's own runtime directory is out of their reach.
TEST_F(ScriptServerTest, ServesFromTheUsersRuntimeDirectoryWhateverTheTemporaryOneHolds)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(QFile::setPermissions(runtime.path(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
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
#endif

#ifdef Q_OS_LINUX
// A peer as a careless or hostile program is one: a bare socket that writes what it
// likes and reads only when told.
struct BarePeer {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);

    explicit BarePeer(const QString& name)
    {
        const QByteArray path = QFile::encodeName(sessionSocketPath(name));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    ~BarePeer() { ::close(fd); }

    // Writes all of bytes, letting the terminal's event loop run while the socket is full;
    // gives how much went before the deadline.
    qint64 write(const QByteArray& bytes, int withinMs = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        qint64 sent = 0;
        while (sent < bytes.size() && clock.elapsed() < withinMs) {
            const ssize_t n =
                ::send(fd, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
            if (n > 0)
                sent += n;
            else if (n < 0 && errno != EAGAIN)
                break;
            else
                QTest::qWait(5);
        }
        return sent;
    }
    // Reads what has come until the terminal hangs up (or the deadline).
    QByteArray readUntilHungUp(int withinMs = 8000)
    {
        QByteArray received;
        QElapsedTimer clock;
        clock.start();
        char buffer[65536];
        while (clock.elapsed() < withinMs) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n == 0 || (n < 0 && errno != EAGAIN))
                return received;
            if (n > 0)
                received.append(buffer, n);
            else
                QTest::qWait(5);
        }
        ADD_FAILURE() << "the terminal did not hang up";
        return received;
    }
};
#endif

#ifdef Q_OS_LINUX
QString transcriptText(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n'));
}
#endif

#ifdef Q_OS_LINUX
// Peers that connect and never attach cannot use the terminal's descriptors up: the
// oldest makes room for a new one, and each goes after a few seconds anyway.
TEST_F(ScriptServerTest, KeepsFewConnectionsThatDoNotAttachAndNotForLong)
{
    serve();
    std::vector<std::unique_ptr<BarePeer>> idle;
    for (int i = 0; i < ScriptServer::kMaxWaitingConnections + 4; ++i) {
        idle.push_back(std::make_unique<BarePeer>(sessionName));
        QTest::qWait(10);
    }
    // The first four made room for the last four.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(idle.at(i)->readUntilHungUp(1000), QByteArray()) << i;
    const QList<ScriptConnection*> connections = server.findChildren<ScriptConnection*>(Qt::FindDirectChildrenOnly);
    EXPECT_EQ(
        std::count_if(connections.begin(), connections.end(), [](const ScriptConnection* c) { return !c->isGone(); }),
        ScriptServer::kMaxWaitingConnections);
    const QString lines = transcriptText(transcriptLines());
    EXPECT_EQ(lines.count(QStringLiteral("-- dropped the script's connection: too many connections "
                                         "wait to attach; this one waited longest")),
              4);

    // A script attaches at once, and stays past the attach time.
    asScript([this] {
        auto attached = LocalSocketLink::attach(sessionName);
        QThread::msleep(ScriptServer::kAttachWithinMs + 500);
        attached->send(SendMode::Entry, QStringLiteral("RT"));
    });
    EXPECT_EQ(idle.back()->readUntilHungUp(1000), QByteArray());
    EXPECT_TRUE(transcriptText(transcriptLines())
                    .contains(QStringLiteral("-- dropped the script's connection: it did not "
                                             "attach within 5 seconds")));
    EXPECT_EQ(central.asked, QStringList({QStringLiteral("RT")}));
}
#endif

#ifdef Q_OS_LINUX
// Qt stops a server that could not accept a connection (no descriptor left) and says
// nothing: the terminal listens again, and says so.
TEST_F(ScriptServerTest, ListensAgainWhenTheSocketStopsListening)
{
    serve();
    auto* listener = server.findChild<QLocalServer*>();
    ASSERT_NE(listener, nullptr);
    listener->close();
    ASSERT_FALSE(QFile::exists(sessionSocketPath(sessionName)));
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            return transcriptLines().contains(
                QStringLiteral("-- the session's socket had stopped listening; listening again"));
        },
        3000));
    asScript([this] { LocalSocketLink::attach(sessionName); });

    // When listening again fails too, the terminal cannot serve and says so.
    QString failure;
    QObject::connect(&server, &ScriptServer::servingFailed, &server,
                     [&failure](const QString& reason) { failure = reason; });
    listener->close();
    QFile blocker(sessionSocketPath(sessionName));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    const auto removeBlocker = qScopeGuard([&] { blocker.remove(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failure.isEmpty(); }, 3000));
    EXPECT_EQ(
        failure,
        QStringLiteral("%1 is no socket; choose another name with --session").arg(sessionSocketPath(sessionName)));
}
#endif

#ifdef Q_OS_LINUX
// A peer that sends requests and never reads the answers is dropped once the answers it
// left unread pass a limit, instead of the terminal keeping them all.
TEST_F(ScriptServerTest, DropsAPeerThatDoesNotReadItsAnswers)
{
    central.answers[QStringLiteral("RT")] = carriedOut(QString(64 * 1024, QLatin1Char('A')));
    serve();
    BarePeer peer(sessionName);
    QByteArray requests = kAttach;
    const QByteArray entry = "{\"op\":\"entry\",\"mode\":\"entry\",\"text\":\"RT\"}\n";
    for (int i = 0; i < 1000; ++i)
        requests += entry;
    peer.write(requests);
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            return transcriptLines().contains(
                QStringLiteral("-- dropped the script's connection: it does not read its answers"));
        },
        5000));
    EXPECT_FALSE(server.hasScript());
    // What the terminal kept for the peer stayed near the limit.
    EXPECT_LT(central.asked.size() * 64 * 1024, ScriptConnection::kMaxUnsentBytes + 4 * 1024 * 1024);
}
#endif

#ifdef Q_OS_LINUX
// While an answer is held back, what the peer sends is not taken in without bound; the
// held answer still reaches it before a line over the limit has it dropped.
TEST_F(ScriptServerTest, KeepsTheLineLimitWhileAnAnswerIsHeldBack)
{
    central.answers[QStringLiteral("TQT")] = {QStringLiteral("TST LIST"), true, 1500, false};
    serve();
    BarePeer peer(sessionName);
    peer.write(kAttach + "{\"op\":\"entry\",\"mode\":\"display\",\"text\":\"TQT\"}\n");
    QTest::qWait(100);
    const QByteArray flood(64 * 1024 * 1024, 'x');
    const qint64 taken = peer.write(flood, 1000);
    EXPECT_LT(taken, 2 * LinkProtocol::kMaxLineBytes);
    // Once the answer is out, the terminal reads on and finds the line too long.
    peer.write(flood, 3000);
    const QByteArray received = peer.readUntilHungUp();
    EXPECT_TRUE(received.contains("\"text\":\"TST LIST\"")) << received.left(200).toStdString();
    EXPECT_TRUE(transcriptLines().contains(
        QStringLiteral("-- dropped the script's connection: the peer sent a message longer than the link allows")));
}
#endif

} // namespace
