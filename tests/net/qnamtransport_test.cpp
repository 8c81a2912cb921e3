#include "net/qnamtransport.h"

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
// followed; the body comes back unconverted.
TEST(QnamTransport, ReturnsWhateverDocumentCameBack)
{
    const ScopedEnv env = ScopedEnv::withoutProxies();
    TestHttpServer server(answerByPath);
    QnamTransport transport(ProxySetting{}, TransportLimits{});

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
    EXPECT_EQ(requestLine(server.requests().at(0)), "GET /search?kw=%93%8C%8B%9E&x=a+b HTTP/1.1");
    EXPECT_EQ(requestLine(server.requests().at(3)), "GET /page HTTP/1.1");
}

// The run engine calls from a worker thread that runs no event loop.
TEST(QnamTransport, WorksOnAWorkerThread)
{
    const ScopedEnv env = ScopedEnv::withoutProxies();
    TestHttpServer server(answerByPath);
    HttpFetch result;
    const std::unique_ptr<QThread> worker(QThread::create([&] {
        QnamTransport transport(ProxySetting{}, TransportLimits{});
        result = transport.fetch(server.url(u"/missing"_s));
    }));
    worker->start();
    ASSERT_TRUE(worker->wait(QDeadlineTimer(30'000)));
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.body, "<html>not here</html>");
}
