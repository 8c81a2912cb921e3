#include "net/transfercontroltransport.h"

#include "scopedenv.h"
#include "testhttpserver.h"

#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using namespace narute;
using namespace narute::test;
using namespace Qt::StringLiterals;

namespace {

void answerByPath(TestHttpServer::Connection &c)
{
    const QByteArray line = requestLine(c.request());
    if (line.startsWith("GET /missing "))
        c.send(TestHttpServer::response(404, "<html>not here</html>"));
    else if (line.startsWith("GET /forward "))
        c.send(TestHttpServer::response(301, "", "Location: /page\r\n"));
    else
        c.send(TestHttpServer::response(200, QByteArray("\x93\x8C\x8B\x9E\0page", 8)));
}

} // namespace

// An error status returns the document that came with it; redirects are
// followed; the body comes back unconverted; the request carries mode A's
// agent and the no-cache headers.
TEST(TransferControlTransport, ReturnsWhateverDocumentCameBack)
{
    const ScopedEnv env = ScopedEnv::withoutProxies();
    TestHttpServer server(answerByPath);
    TransferControlTransport transport(ProxySetting{}, TransportLimits{});

    struct Case { QString path; int status; QByteArray body; };
    const Case cases[] = {
        {u"/search?kw=%93%8C%8B%9E&x=a+b"_s, 200, QByteArray("\x93\x8C\x8B\x9E\0page", 8)},
        {u"/missing"_s, 404, "<html>not here</html>"},
        {u"/forward"_s, 200, QByteArray("\x93\x8C\x8B\x9E\0page", 8)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const HttpFetch result = transport.fetch(server.url(c.path));
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.body, c.body);
    }
    const QByteArray first = server.requests().at(0);
    EXPECT_EQ(requestLine(first), "GET /search?kw=%93%8C%8B%9E&x=a+b HTTP/1.1");
    EXPECT_EQ(headerValue(first, "User-Agent"), "Mozilla/5.0");
    EXPECT_EQ(headerValue(first, "Cache-Control"), "no-cache");
    EXPECT_EQ(headerValue(first, "Pragma"), "no-cache");
    EXPECT_EQ(requestLine(server.requests().at(3)), "GET /page HTTP/1.1");
}

// The run engine calls from a worker thread that runs no event loop.
TEST(TransferControlTransport, WorksOnAWorkerThread)
{
    const ScopedEnv env = ScopedEnv::withoutProxies();
    TestHttpServer server(answerByPath);
    HttpFetch result;
    const std::unique_ptr<QThread> worker(QThread::create([&] {
        TransferControlTransport transport(ProxySetting{}, TransportLimits{});
        result = transport.fetch(server.url(u"/missing"_s));
    }));
    worker->start();
    ASSERT_TRUE(worker->wait(QDeadlineTimer(30'000)));
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.body, "<html>not here</html>");
}

// With the switch off the system's proxy is used as it is configured,
// credentials included.
TEST(TransferControlTransport, SystemProxyWithCredentials)
{
    const ScopedEnv env = ScopedEnv::withoutProxies();
    TestHttpServer proxy([](TestHttpServer::Connection &c) { c.send(TestHttpServer::response(200, "via proxy")); });
    const ScopedEnv viaProxy{{"http_proxy", u"http://us%40er:p%3Ass@127.0.0.1:%1"_s.arg(proxy.port()).toLatin1()}};

    const HttpFetch result =
        TransferControlTransport(ProxySetting{}, TransportLimits{}).fetch(u"http://directory.invalid/x"_s);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.body, "via proxy");
    ASSERT_EQ(proxy.requests().size(), 1);
    EXPECT_EQ(requestLine(proxy.requests().at(0)), "GET http://directory.invalid/x HTTP/1.1");
    EXPECT_EQ(headerValue(proxy.requests().at(0), "Proxy-Authorization"),
              "Basic " + QByteArray("us@er:p:ss").toBase64());
}
