// What each communication mode puts on the wire: the request target exactly
// as the query builder made it, and one request per fetch whatever the
// server does to the connection.

#include "harvest/querybuilder.h"
#include "net/pagetransport.h"

#include "scopedenv.h"
#include "testhttpserver.h"

#include <gtest/gtest.h>

using namespace narute;
using namespace narute::test;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

QByteArray targetOf(const QByteArray &request)
{
    return requestLine(request).split(' ').value(1);
}

TransportLimits shortLimits()
{
    TransportLimits limits;
    limits.connectTimeout = 2s;
    limits.responseTimeout = 2s;
    return limits;
}

} // namespace

// The second byte of a double-byte character is escaped even when it is a
// letter or a digit, and "~" is escaped too: a client that rewrites the
// escapes of unreserved characters sends another query than was built.
TEST(RequestOnTheWire, TargetIsSentAsBuilt)
{
    const ScopedEnv env = ScopedEnv::withoutProxies();
    TestHttpServer server([](TestHttpServer::Connection &c) { c.send(TestHttpServer::response(200, "page")); });

    struct Case { QString typed; QByteArray kw; };
    const Case cases[] = {
        {u"~/"_s, "%7E%2F"},
        {u"ア"_s, "%83%41"},
        {u"商店"_s, "%8F%A4%93%58"},
        {u",'?|"_s, "%81%43%81%66%81%48%81%62"}, // widened to "，’？｜"
    };
    for (const NetMode mode : kNetModes) {
        const std::unique_ptr<PageTransport> transport = makePageTransport(mode, {});
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << netModeCaption(mode).toStdString() << " " << c.typed.toStdString());
            const QString word = expandCompanyForms(widenSearchWord(c.typed));
            const HttpFetch result = transport->fetch(keywordQueryUrl(server.url(), u"13101"_s, word));
            EXPECT_TRUE(result.ok) << result.error.toStdString();
            EXPECT_EQ(targetOf(server.requests().last()), "/result/?ad=13101&kw=" + c.kw + "&num=50");
        }
        // Dot segments and escapes in the path stay as well.
        SCOPED_TRACE(testing::Message() << netModeCaption(mode).toStdString() << " path");
        EXPECT_TRUE(transport->fetch(server.url(u"/a/../b/./%7E%41?x=%58"_s)).ok);
        EXPECT_EQ(targetOf(server.requests().last()), "/a/../b/./%7E%41?x=%58");
    }
}

// Through a named proxy the absolute-form target is the built URL as well.
TEST(RequestOnTheWire, ProxyGetsTheUrlAsBuilt)
{
    const ScopedEnv env = ScopedEnv::withoutProxies();
    TestHttpServer proxy([](TestHttpServer::Connection &c) { c.send(TestHttpServer::response(200, "page")); });
    const QString url = keywordQueryUrl(u"http://directory.invalid"_s, u"13101"_s, u"商店~"_s);
    for (const NetMode mode : kNetModes) {
        SCOPED_TRACE(netModeCaption(mode).toStdString());
        const HttpFetch result =
            makePageTransport(mode, ProxySetting{true, u"127.0.0.1:%1"_s.arg(proxy.port())})->fetch(url);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(targetOf(proxy.requests().last()),
                  "http://directory.invalid/result/?ad=13101&kw=%8F%A4%93%58%7E&num=50");
    }
}

// A connection that breaks before a complete answer is a failed fetch, not
// a reason to send the request again: the run decides what follows. The
// last case breaks a kept-alive connection that a redirect could reuse:
// modes A and C send the redirect's request over a new connection, mode B,
// which keeps its connection, over that one, which then fails.
TEST(RequestOnTheWire, OneRequestPerFetchWhenTheConnectionBreaks)
{
    const ScopedEnv env = ScopedEnv::withoutProxies();
    struct Case { const char *what; TestHttpServer::Handler handler; bool ok; bool okInModeB; };
    const Case cases[] = {
        {"closed inside the response header",
         [](TestHttpServer::Connection &c) { c.send("HTTP/1.1 200 OK\r\nContent-Le"); }, false, false},
        {"closed without a word", [](TestHttpServer::Connection &) {}, false, false},
        {"closed after a redirect on a kept-alive connection",
         [](TestHttpServer::Connection &c) {
             if (requestLine(c.request()).startsWith("GET /page ")) {
                 c.send(TestHttpServer::response(200, "page"));
                 return;
             }
             c.send("HTTP/1.1 302 Found\r\nLocation: /page\r\nContent-Length: 0\r\n\r\n");
             c.nextRequest(3s); // read it, then close without an answer
         },
         true, false},
    };
    for (const Case &c : cases) {
        for (const NetMode mode : kNetModes) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << netModeCaption(mode).toStdString());
            TestHttpServer server(c.handler);
            const HttpFetch result = makePageTransport(mode, {}, shortLimits())->fetch(server.url(u"/page?pg=2"_s));
            const bool ok = mode == NetMode::B ? c.okInModeB : c.ok;
            EXPECT_EQ(result.ok, ok) << result.error.toStdString();
            QList<QByteArray> targets;
            for (const QByteArray &request : server.requests())
                targets << targetOf(request);
            const QList<QByteArray> expected = c.ok ? QList<QByteArray>{"/page?pg=2", "/page"}
                                                    : QList<QByteArray>{"/page?pg=2"};
            EXPECT_EQ(result.failureKind, result.ok ? FetchFailure::None : FetchFailure::CutOff);
            EXPECT_EQ(targets, expected);
        }
    }
}
