#include "host/HostSession.h"
#include "host/LinkProtocol.h"
#include "host/LocalSocketLink.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A stand-in terminal on its own thread (the link blocks the calling thread while it
// waits). After the attach it answers each request with the next scripted line; a line
// of "CLOSE" hangs up instead.
class ScriptedTerminal final : public QThread {
public:
    ScriptedTerminal(QString name, QList<QByteArray> replies)
        : m_name(std::move(name)), m_replies(std::move(replies))
    {
        start();
        m_ready.acquire();
    }
    ~ScriptedTerminal() override
    {
        quit();
        wait();
    }

protected:
    void run() override
    {
        QLocalServer server;
        QLocalServer::removeServer(m_name);
        server.listen(m_name);
        QObject::connect(&server, &QLocalServer::newConnection, [&] {
            QLocalSocket* peer = server.nextPendingConnection();
            QObject::connect(peer, &QLocalSocket::readyRead, [this, peer] {
                while (peer->canReadLine()) {
                    const QJsonObject request = QJsonDocument::fromJson(peer->readLine()).object();
                    if (request.value(QStringLiteral("op")) == QLatin1String("attach")) {
                        peer->write(LinkProtocol::encode({{QStringLiteral("op"), QStringLiteral("attached")}}));
                        continue;
                    }
                    const QByteArray reply = m_replies.isEmpty() ? QByteArray("CLOSE") : m_replies.takeFirst();
                    if (reply == "CLOSE") {
                        peer->disconnectFromServer();
                        return;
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
    QList<QByteArray> m_replies;
    QSemaphore m_ready;
};

const QString kSession = QStringLiteral("pta-link-test-%1").arg(QCoreApplication::applicationPid());

} // namespace

TEST(LocalSocketLink, SendsEntriesAndReadsTheTerminalsAnswers)
{
    ScriptedTerminal terminal(kSession, {R"({"op":"response","text":"OFFICE STOXX2100","carriedOut":true})",
                                         R"({"op":"pnr","pnr":{"recordLocator":"ABC123"}})",
                                         R"({"op":"pnr","pnr":null})"});
    HostSession session(LocalSocketLink::attach(kSession));
    EXPECT_TRUE(session.SendEntryOK(QStringLiteral("IR")));
    EXPECT_EQ(session.ActivePNR().value(QStringLiteral("recordLocator")).toString(), QStringLiteral("ABC123"));
    EXPECT_THROW(session.RetrieveActivePNR(), HostLinkError);
}

TEST(LocalSocketLink, ABrokenOrGarbledTerminalIsAFailureNotAHang)
{
    struct Case {
        const char* name;
        QByteArray reply;
    };
    const Case cases[] = {
        {"hangs up", "CLOSE"},
        {"answers garbage", "\x01\x02 not json"},
        {"answers another message", R"({"op":"pnr","pnr":null})"},
        {"answers without text", R"({"op":"response"})"},
        {"refuses", R"({"op":"error","reason":"unknown op"})"},
    };
    for (const Case& c : cases) {
        ScriptedTerminal terminal(kSession, {c.reply});
        HostSession session(LocalSocketLink::attach(kSession));
        EXPECT_THROW(session.SendEntry(QStringLiteral("RT")), HostLinkError) << c.name;
        EXPECT_THROW(session.SendEntry(QStringLiteral("RT")), HostLinkError) << c.name << ", then again";
    }
}

TEST(LocalSocketLink, AttachingFailsWithoutATerminalOrWithAnUnsafeName)
{
    EXPECT_THROW(LocalSocketLink::attach(QStringLiteral("pta-link-test-nobody-listens")), HostLinkError);
    EXPECT_THROW(LocalSocketLink::attach(QStringLiteral("../../tmp/elsewhere")), HostLinkError);
    EXPECT_THROW(LocalSocketLink::attach(QString()), HostLinkError);
}
