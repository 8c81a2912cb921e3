// How many connections a transport's requests take: mode B keeps its
// connection open from one request to the next while the server does, and
// opens a new one when the server closed it; modes A and C open one per
// request whatever the server allows.

#include "net/pagetransport.h"

#include "scopedenv.h"
#include "testhttpserver.h"

#include <gtest/gtest.h>

#include <thread>

using namespace narute;
using namespace narute::test;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr int kFetches = 4;

QByteArray targetOf(const QByteArray &request)
{
    return requestLine(request).split(' ').value(1);
}

// Each answer is the request's own target, so a reply that went to another
// request shows.
void answerWhileOpen(TestHttpServer::Connection &c)
{
    c.send(TestHttpServer::keptOpenResponse(200, targetOf(c.request())));
    while (const std::optional<QByteArray> next = c.nextRequest(3s))
        c.send(TestHttpServer::keptOpenResponse(200, targetOf(*next)));
}

void answerAndClose(TestHttpServer::Connection &c)
{
    c.send(TestHttpServer::response(200, targetOf(c.request())));
}

// Leaves the connection open as HTTP/1.1 does, but closes it once idle for a
// moment, before the next request comes.
void answerAndCloseWhenIdle(TestHttpServer::Connection &c)
{
    c.send(TestHttpServer::keptOpenResponse(200, targetOf(c.request())));
    while (const std::optional<QByteArray> next = c.nextRequest(50ms))
        c.send(TestHttpServer::keptOpenResponse(200, targetOf(*next)));
}

} // namespace

TEST(ConnectionReuse, ConnectionsPerModeAndServer)
{
    const ScopedEnv env = ScopedEnv::withoutProxies();
    enum class Via { Direct, Proxy, NewThreadEach };
    struct Case {
        const char *server;
        TestHttpServer::Handler handler;
        NetMode mode;
        Via via;
        int connections;
        std::chrono::milliseconds pauseBetween = 0ms;
    };
    const Case cases[] = {
        {"keeps it open", answerWhileOpen, NetMode::B, Via::Direct, 1},
        {"keeps it open", answerWhileOpen, NetMode::A, Via::Direct, kFetches},
        {"keeps it open", answerWhileOpen, NetMode::C, Via::Direct, kFetches},
        {"keeps it open, as a proxy", answerWhileOpen, NetMode::B, Via::Proxy, 1},
        // A handle is never used by two threads.
        {"keeps it open, each fetch on a thread of its own", answerWhileOpen, NetMode::B, Via::NewThreadEach,
         kFetches},
        {"closes after each answer", answerAndClose, NetMode::B, Via::Direct, kFetches},
        {"closes when idle", answerAndCloseWhenIdle, NetMode::B, Via::Direct, kFetches, 300ms},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.server << ", " << netModeCaption(c.mode).toStdString());
        TestHttpServer server(c.handler);
        const ProxySetting proxy = c.via == Via::Proxy ? ProxySetting{true, u"127.0.0.1:%1"_s.arg(server.port())}
                                                        : ProxySetting{};
        const QString origin = c.via == Via::Proxy ? u"http://directory.invalid"_s : server.url();
        const std::unique_ptr<PageTransport> transport = makePageTransport(c.mode, proxy);
        for (int i = 0; i < kFetches; ++i) {
            const QString url = origin + u"/page?pg="_s + QString::number(i + 1);
            std::this_thread::sleep_for(c.pauseBetween);
            HttpFetch result;
            if (c.via == Via::NewThreadEach)
                std::thread([&] { result = transport->fetch(url); }).join();
            else
                result = transport->fetch(url);
            ASSERT_TRUE(result.ok) << i << ": " << result.error.toStdString();
            EXPECT_EQ(result.body, (c.via == Via::Proxy ? url : url.mid(server.url().size())).toLatin1());
        }
        EXPECT_EQ(server.requests().size(), kFetches);
        EXPECT_EQ(server.connections(), c.connections);
    }
}

// A server that reads the next request on the kept connection and closes it
// without an answer: that fetch fails and is not sent again, and the one
// after it goes over a new connection.
TEST(ConnectionReuse, AnAnswerLostOnTheKeptConnectionIsOneFailedRequest)
{
    const ScopedEnv env = ScopedEnv::withoutProxies();
    TestHttpServer server([](TestHttpServer::Connection &c) {
        c.send(TestHttpServer::keptOpenResponse(200, targetOf(c.request())));
        c.nextRequest(3s);
    });
    const std::unique_ptr<PageTransport> transport = makePageTransport(NetMode::B, {});
    const QByteArray targets[] = {"/page?pg=1", "/page?pg=2", "/page?pg=3"};
    const bool answered[] = {true, false, true};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(targets[i].toStdString());
        const HttpFetch result = transport->fetch(server.url(QString::fromLatin1(targets[i])));
        EXPECT_EQ(result.ok, answered[i]) << result.error.toStdString();
        EXPECT_EQ(result.failureKind, answered[i] ? FetchFailure::None : FetchFailure::CutOff);
        EXPECT_EQ(result.body, answered[i] ? targets[i] : QByteArray());
    }
    QList<QByteArray> sent;
    for (const QByteArray &request : server.requests())
        sent << targetOf(request);
    EXPECT_EQ(sent, QList<QByteArray>(std::begin(targets), std::end(targets)));
    EXPECT_EQ(server.connections(), 2);
}
