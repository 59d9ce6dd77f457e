// A second user is a Linux mechanism here; the named pipes of Windows have their own
// test of a peer of another user (PipeLinkTest).
#ifdef __linux__
#include "OtherUser.h"
#endif

#include "host/HostSession.h"
#include "host/LocalSocketLink.h"
#include "link/LinkProtocol.h"
#include "link/SessionName.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#ifdef __linux__
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <csignal>
#include <cstring>
#include <stdexcept>

namespace {

// A stand-in terminal on its own thread (the link blocks the calling thread while it
// waits). After the attach it answers each request with the next scripted line; a line
// of "CLOSE" hangs up instead.
class ScriptedTerminal final : public QThread {
public:
    // Returns only once run() has passed listen(), so a test may attach on its next line without
    // racing the thread.
    ScriptedTerminal(QString name, QList<QByteArray> replies) : m_name(std::move(name)), m_replies(std::move(replies))
    {
        start();
        m_ready.acquire();
    }
    // Ends the event loop and joins the thread before the members go, because the handlers in
    // run() still use m_replies.
    ~ScriptedTerminal() override
    {
        quit();
        wait();
    }

protected:
    void run() override
    {
        QLocalServer server;
        // A socket file left by a killed run would make listen() fail on the same name.
        QLocalServer::removeServer(sessionSocketPath(m_name));
        server.listen(sessionSocketPath(m_name));
        // The server and its peers are created in run(), so their signals are handled on this
        // thread and the script advances here alone.
        QObject::connect(&server, &QLocalServer::newConnection, [&] {
            QLocalSocket* peer = server.nextPendingConnection();
            QObject::connect(peer, &QLocalSocket::readyRead, [this, peer] {
                // One readyRead may bring several lines or only part of one; an incomplete line
                // stays buffered until the rest arrives.
                while (peer->canReadLine()) {
                    const QJsonObject request = QJsonDocument::fromJson(peer->readLine()).object();
                    // The attach handshake uses up no scripted reply, so the first reply belongs
                    // to the first request after it.
                    if (request.value(QStringLiteral("op")) == QLatin1String("attach")) {
                        peer->write(LinkProtocol::encode({{QStringLiteral("op"), QStringLiteral("attached")}}));
                        continue;
                    }
                    // A script that has run out hangs up too, so an unexpected extra request fails
                    // instead of waiting for an answer.
                    const QByteArray reply = m_replies.isEmpty() ? QByteArray("CLOSE") : m_replies.takeFirst();
                    if (reply == "CLOSE") {
                        peer->disconnectFromServer();
                        return;
                    }
                    if (reply.startsWith("SLOW ")) {
                        // Blocks only the terminal's thread; the caller's event loop is free to
                        // turn for these 600 ms.
                        QThread::msleep(600);
                        peer->write(reply.sliced(5) + '\n');
                        peer->flush();
                        continue;
                    }
                    peer->write(reply + '\n');
                    peer->flush();
                }
            });
        });
        m_ready.release();
        exec();
    }

private:
    QString m_name;
    // Filled before start() and afterwards touched only by the terminal's thread, which is why it
    // has no lock.
    QList<QByteArray> m_replies;
    QSemaphore m_ready;
};

// The process id keeps test processes that run at the same time off each other's socket.
const QString kSession = QStringLiteral("pta-link-test-%1").arg(QCoreApplication::applicationPid());

} // namespace

TEST(LocalSocketLink, SendsEntriesAndReadsTheTerminalsAnswers)
{
    ScriptedTerminal terminal(kSession,
                              {R"({"op":"response","text":"OFFICE STOXX2100","carriedOut":true})",
                               R"({"op":"pnr","pnr":{"recordLocator":"ABC123"}})", R"({"op":"pnr","pnr":null})"});
    // Declared after the terminal, so the session is destroyed first, while its peer is still
    // running.
    HostSession session(LocalSocketLink::attach(kSession));
    EXPECT_TRUE(session.SendEntryOK(QStringLiteral("IR")));
    EXPECT_EQ(session.ActivePNR().value(QStringLiteral("recordLocator")).toString(), QStringLiteral("ABC123"));
    // Takes the third reply, whose null pnr means that there is no active booking.
    EXPECT_THROW(session.RetrieveActivePNR(), std::runtime_error);
}

TEST(LocalSocketLink, ABrokenOrGarbledTerminalIsAFailureNotAHang)
{
    struct Case {
        const char* name;
        QByteArray reply;
    };
    // The third reply is well formed but answers a different request; the fourth has the right op
    // but lacks its text.
    const Case cases[] = {
        {"hangs up", "CLOSE"},
        {"answers garbage", "\x01\x02 not json"},
        {"answers another message", R"({"op":"pnr","pnr":null})"},
        {"answers without text", R"({"op":"response"})"},
        {"refuses", R"({"op":"error","reason":"unknown op"})"},
    };
    for (const Case& c : cases) {
        // Each case needs a new terminal and session, since a session that has failed once stays
        // broken.
        ScriptedTerminal terminal(kSession, {c.reply});
        HostSession session(LocalSocketLink::attach(kSession));
        EXPECT_THROW(session.SendEntry(QStringLiteral("RT")), HostLinkBroken) << c.name;
        EXPECT_THROW(session.SendEntry(QStringLiteral("RT")), HostLinkBroken) << c.name << ", then again";
    }
}

// An answer too many would be taken for the answer to the next entry.
TEST(LocalSocketLink, AMessageNoEntryAskedForBreaksTheLink)
{
    // The first scripted reply holds two lines, so the single entry RT brings both FIRST and
    // STRAY. SECOND is the proper answer to TQT.
    ScriptedTerminal terminal(kSession, {R"({"op":"response","text":"FIRST","carriedOut":true})"
                                         "\n"
                                         R"({"op":"response","text":"STRAY","carriedOut":true})",
                                         R"({"op":"response","text":"SECOND","carriedOut":true})"});
    HostSession session(LocalSocketLink::attach(kSession));
    EXPECT_EQ(session.SendEntry(QStringLiteral("RT")), QStringLiteral("FIRST"));
    // Gives the stray line time to arrive, so that it is already waiting when the next entry is
    // sent.
    QThread::msleep(100);
    try {
        session.SendEntry(QStringLiteral("TQT"));
        ADD_FAILURE() << "took a stray message for the answer";
    } catch (const HostLinkBroken& broken) {
        EXPECT_STREQ(broken.what(), "the terminal sent a message that no entry asked for");
    }
    EXPECT_THROW(session.SendEntry(QStringLiteral("TQT")), HostLinkBroken);
}

// A host that takes its time must not freeze the windows: the event loop turns while
// the link waits, and the answer is the one that came.
TEST(LocalSocketLink, KeepsTheWindowsPaintingWhileItWaits)
{
    ScriptedTerminal terminal(kSession, {R"(SLOW {"op":"response","text":"LATE","carriedOut":true})"});
    HostSession session(LocalSocketLink::attach(kSession));
    // Counts paint events, which are delivered only while the event loop turns.
    struct Canvas final : QWidget {
        int paints = 0;
        void paintEvent(QPaintEvent*) override { ++paints; }
    } canvas;
    canvas.resize(50, 50);
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    // Showing the window has already painted it, so only the increase from here on is measured.
    const int before = canvas.paints;
    QTimer repaint;
    // update() merely schedules a paint; a link that blocked without turning the loop would leave
    // the count unchanged.
    QObject::connect(&repaint, &QTimer::timeout, &canvas, [&] { canvas.update(); });
    repaint.start(50);
    EXPECT_EQ(session.SendEntry(QStringLiteral("RT")), QStringLiteral("LATE"));
    // A 50 ms timer can fire about 12 times in the 600 ms wait; asking for 3 paints leaves room
    // for a slow machine.
    EXPECT_GE(canvas.paints - before, 3);
}

TEST(LocalSocketLink, AttachingFailsWithoutATerminalOrWithAnUnsafeName)
{
    // No terminal is started here: the first name is well formed but has no listener, the second
    // contains path separators and the third is empty.
    EXPECT_THROW(LocalSocketLink::attach(QStringLiteral("pta-link-test-nobody-listens")), HostLinkError);
    EXPECT_THROW(LocalSocketLink::attach(QStringLiteral("../../tmp/elsewhere")), HostLinkError);
    EXPECT_THROW(LocalSocketLink::attach(QString()), HostLinkError);
}

#ifdef Q_OS_LINUX
TEST(LocalSocketLink, RefusesATerminalSocketOfAnotherUser)
{
    // Only root can switch the child to another user and then move that user's socket.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to listen as another user";
    const QString name = QStringLiteral("pta-link-impostor-%1").arg(QCoreApplication::applicationPid());
    const QByteArray path = QFile::encodeName(sessionSocketPath(name));
    ::unlink(path.constData());
    // The impostor cannot reach this user's runtime folder: it listens in a folder of
    // its own, and its socket is then put under this user's session name.
    OtherUser impostorUser;
    ASSERT_TRUE(impostorUser.isValid());
    // Built before the fork, so the child need not allocate memory to get its path.
    const QByteArray ownPath = impostorUser.filePath("session");

    // The child writes one byte here once it listens, which tells the parent that the socket can
    // be moved and connected to.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t impostor = ::fork();
    ASSERT_GE(impostor, 0);
    if (impostor == 0) {
        // Another user listening; system calls only.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The structure starts zeroed and its last byte is never written, so the path stays
        // terminated.
        std::strncpy(address.sun_path, ownPath.constData(), sizeof address.sun_path - 1);
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // The user is switched before bind and listen, because Linux reports to a connecting
        // client the credentials the listener had when it called listen().
        if (!OtherUser::become() || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(listener, 1) != 0)
            ::_exit(1);
        (void)::write(ready[1], "x", 1);
        const int peer = ::accept(listener, nullptr, nullptr);
        char byte;
        // Keeps the connection open until the client closes it, so the refusal cannot come from a
        // peer that hung up.
        while (::read(peer, &byte, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    // With the parent's write end closed, a child that exits early gives end of file, so read
    // returns 0 instead of blocking.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the impostor could not listen";
    ::close(ready[0]);
    // Renaming a socket file leaves its listener bound, so a connection to the session name now
    // reaches the impostor.
    ASSERT_EQ(::rename(ownPath.constData(), path.constData()), 0);
    // Runs however the test leaves from here on. The kill must precede waitpid, which would
    // otherwise wait for a child that may still sit in accept().
    const auto cleanUp = qScopeGuard([&] {
        ::kill(impostor, SIGKILL);
        ::waitpid(impostor, nullptr, 0);
        ::unlink(path.constData());
    });

    try {
        LocalSocketLink::attach(name);
        ADD_FAILURE() << "attached to another user's socket";
    } catch (const HostLinkError& error) {
        // A failed connection is a HostLinkError too, so the text is what proves that the owner
        // was the reason.
        EXPECT_STREQ(error.what(), "the terminal session belongs to another user");
    }
}
#endif
