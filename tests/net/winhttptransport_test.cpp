#include "net/winhttptransport.h"

#include "scopedenv.h"
#include "testhttpserver.h"

#include <gtest/gtest.h>

using namespace narute;
using namespace narute::test;
using namespace Qt::StringLiterals;

namespace {

// Answers by path: the statuses the rule tells apart.
void answerByPath(TestHttpServer::Connection &c)
{
    const QByteArray line = requestLine(c.request());
    auto is = [&](const char *path) { return line.startsWith("GET " + QByteArray(path) + ' '); };
    if (is("/missing"))
        c.send(TestHttpServer::response(404, "not found"));
    else if (is("/broken"))
        c.send(TestHttpServer::response(500, "oops"));
    else if (is("/moved"))
        c.send(TestHttpServer::response(302, "moved page"));
    else if (is("/forward"))
        c.send(TestHttpServer::response(302, "", "Location: /search?kw=%93%8C%83%41\r\n"));
    else
        c.send(TestHttpServer::response(200, "page"));
}

} // namespace

// Below 200 or above 399 gives an empty body, 200 to 399 the body; a
// redirect with a target is followed to its final answer.
TEST(WinHttpGet, StatusRule)
{
    const ScopedEnv env = ScopedEnv::withoutProxies();
    TestHttpServer server(answerByPath);

    struct Case { QString path; int status; QByteArray body; };
    const Case cases[] = {
        {u"/search?kw=%93%8C%83%41"_s, 200, "page"},
        {u"/moved"_s, 302, "moved page"},
        {u"/forward"_s, 200, "page"},
        {u"/missing"_s, 404, ""},
        {u"/broken"_s, 500, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const HttpFetch result = WinHttp_Get(server.url(c.path), ProxySetting{});
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.body, c.body);
    }
    // The percent-escapes reach the server as written, also after a redirect.
    EXPECT_EQ(requestLine(server.requests().at(0)), "GET /search?kw=%93%8C%83%41 HTTP/1.1");
    EXPECT_EQ(requestLine(server.requests().at(3)), "GET /search?kw=%93%8C%83%41 HTTP/1.1");
}
