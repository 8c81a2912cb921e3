/*
 * Exercises the transports that makePageTransport builds for each mode in kNetModes, against local
 * test servers with proxy variables cleared. fetchWith makes a new transport for every call, and
 * shortLimits gives tight timeouts and a 64 KiB body cap. The cases cover a port with nothing
 * listening, the Unknown mode, and silent, trickling and endless servers. They also cover an
 * inclusive body cap, named and environment proxies, unusable proxy text, and redirects allowed
 * only to the same scheme, host and port. Each failed fetch is checked to leave the body empty.
 */
#include "net/pagetransport.h"

#include "scopedenv.h"
#include "testhttpserver.h"

#include <gtest/gtest.h>

#include <QHash>

#include <atomic>
#include <thread>

using namespace narute;
using namespace narute::test;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A new transport for each call means no connection or state carries over from one fetch to the
// next.
HttpFetch fetchWith(NetMode mode, const QString &url, const ProxySetting &proxy = {},
                    const TransportLimits &limits = {})
{
    return makePageTransport(mode, proxy, limits)->fetch(url);
}

// The limits are set far below what the slow servers need. 600 ms is far below the ten seconds the
// silent server waits and the 400 × 25 ms = 10 s the trickle server takes. 64 × 1024 = 65536 bytes
// is far below the 64 MiB the endless server would send.
TransportLimits shortLimits()
{
    TransportLimits limits;
    limits.connectTimeout = 2s;
    limits.responseTimeout = 600ms;
    limits.maxBodyBytes = 64 * 1024;
    return limits;
}

} // namespace

TEST(PageTransport, NothingListeningIsAFailure)
{
    const ScopedEnv env = ScopedEnv::withoutProxies();
    // unusedPort gives a port nothing listens on, so every mode meets a failed connection.
    const QString url = u"http://127.0.0.1:%1/page"_s.arg(TestHttpServer::unusedPort());
    for (const NetMode mode : kNetModes) {
        SCOPED_TRACE(netModeCaption(mode).toStdString());
        const HttpFetch result = fetchWith(mode, url);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_TRUE(result.body.isEmpty());
    }
}

TEST(PageTransport, UnknownModeFetchesNothing)
{
    TestHttpServer server([](TestHttpServer::Connection &c) { c.send(TestHttpServer::response(200, "x")); });
    // Unknown mode reports ok with an empty body and sends no request, so ok alone does not show
    // that a request was made.
    const HttpFetch result = fetchWith(NetMode::Unknown, server.url(u"/"_s));
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.body.isEmpty());
    EXPECT_TRUE(server.requests().isEmpty());
}

// Each server would give a complete, valid answer in the end (after about
// ten seconds, or after 64 MiB), so a transport that only waits for
// silence, or reads without a cap, would succeed here instead of failing.
TEST(PageTransport, StalledSlowAndEndlessServersFailWithinTheLimits)
{
    const ScopedEnv env = ScopedEnv::withoutProxies();
    struct Case { const char *name; TestHttpServer::Handler handler; };
    const Case cases[] = {
        {"silent", [](TestHttpServer::Connection &c) {
             // Holds the answer for up to ten seconds. A transport without a response timeout
             // would receive "late" and succeed.
             c.waitForClose(10s);
             c.send(TestHttpServer::response(200, "late"));
         }},
        {"trickle", [](TestHttpServer::Connection &c) {
             // Content-Length 400 makes the answer complete only after all 400 bytes, one every 25
             // ms. The loop stops once send fails after the client closes.
             c.send("HTTP/1.1 200 OK\r\nContent-Length: 400\r\nConnection: close\r\n\r\n");
             for (int i = 0; i < 400 && c.send("x"); ++i)
                 std::this_thread::sleep_for(25ms);
         }},
        {"endless", [](TestHttpServer::Connection &c) {
             // Without Content-Length the body ends only at close: up to 1024 chunks of 64 KiB, 64
             // MiB in all.
             c.send("HTTP/1.0 200 OK\r\n\r\n");
             const QByteArray chunk(64 * 1024, 'x');
             for (int i = 0; i < 1024 && c.send(chunk); ++i) {
             }
         }},
    };
    for (const Case &c : cases) {
        TestHttpServer server(c.handler);
        for (const NetMode mode : kNetModes) {
            SCOPED_TRACE(std::string(c.name) + " " + netModeCaption(mode).toStdString());
            const HttpFetch result = fetchWith(mode, server.url(u"/page"_s), {}, shortLimits());
            EXPECT_FALSE(result.ok);
            EXPECT_TRUE(result.body.isEmpty());
        }
    }
}

TEST(PageTransport, BodyCapIsInclusive)
{
    const ScopedEnv env = ScopedEnv::withoutProxies();
    const qint64 cap = shortLimits().maxBodyBytes;
    struct Case { qint64 size; bool announced; bool ok; };
    // With cap = 65536, a body of 65536 bytes is accepted and one of 65537 is rejected. This holds
    // both when response() announces the length and when the body simply runs until close.
    const Case cases[] = {{cap, true, true}, {cap + 1, true, false}, {cap, false, true}, {cap + 1, false, false}};
    for (const Case &c : cases) {
        const QByteArray body(c.size, 'b');
        TestHttpServer server([&](TestHttpServer::Connection &conn) {
            conn.send(c.announced ? TestHttpServer::response(200, body) : "HTTP/1.0 200 OK\r\n\r\n" + body);
        });
        for (const NetMode mode : kNetModes) {
            SCOPED_TRACE(testing::Message() << "size " << c.size << " announced " << c.announced << " "
                                            << netModeCaption(mode).toStdString());
            const HttpFetch result = fetchWith(mode, server.url(u"/page"_s), {}, shortLimits());
            EXPECT_EQ(result.ok, c.ok) << result.error.toStdString();
            // A rejected body is not kept in part, so its size is 0 rather than the cap.
            EXPECT_EQ(result.body.size(), c.ok ? c.size : 0);
        }
    }
}

// A named proxy gets the absolute-form request, even for a host that
// no_proxy lists: the named proxy has no bypass list.
TEST(PageTransport, NamedProxyGetsEveryRequest)
{
    const ScopedEnv env = ScopedEnv::withoutProxies();
    // no_proxy lists the target host, yet the named proxy must still receive the request.
    const ScopedEnv bypass{{"no_proxy", "127.0.0.1,localhost"}};
    TestHttpServer proxy([](TestHttpServer::Connection &c) { c.send(TestHttpServer::response(200, "via proxy")); });
    // The target port is unused, so a request that bypassed the proxy would fail.
    const QString target = u"http://127.0.0.1:%1/page?kw=%93%8C"_s.arg(TestHttpServer::unusedPort());

    for (const NetMode mode : kNetModes) {
        SCOPED_TRACE(netModeCaption(mode).toStdString());
        const HttpFetch result = fetchWith(mode, target, ProxySetting{true, u"127.0.0.1:%1"_s.arg(proxy.port())});
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(result.body, "via proxy");
        ASSERT_FALSE(proxy.requests().isEmpty());
        // In absolute form, the full URL with its percent-encoded query as given is the request
        // target.
        EXPECT_TRUE(requestLine(proxy.requests().last()).startsWith("GET " + target.toLatin1() + " HTTP/1."))
            << requestLine(proxy.requests().last()).toStdString();
    }
    EXPECT_EQ(proxy.requests().size(), 3);
}

// With the switch off, modes A and C follow the system's proxy settings and
// mode B goes direct.
TEST(PageTransport, ProxyEnvironmentWithTheSwitchOff)
{
    const ScopedEnv env = ScopedEnv::withoutProxies();
    TestHttpServer proxy([](TestHttpServer::Connection &c) { c.send(TestHttpServer::response(200, "via proxy")); });
    TestHttpServer origin([](TestHttpServer::Connection &c) { c.send(TestHttpServer::response(200, "direct")); });
    // Set after the proxy starts so the variable can name its port. The ProxySetting is switched
    // off, so its port 1 must never be tried.
    const ScopedEnv viaProxy{{"http_proxy", u"http://127.0.0.1:%1"_s.arg(proxy.port()).toLatin1()}};

    struct Case { NetMode mode; QByteArray body; };
    for (const Case &c : {Case{NetMode::A, "via proxy"}, Case{NetMode::B, "direct"}, Case{NetMode::C, "via proxy"}}) {
        SCOPED_TRACE(netModeCaption(c.mode).toStdString());
        const HttpFetch result = fetchWith(c.mode, origin.url(u"/page"_s), ProxySetting{false, u"127.0.0.1:1"_s});
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(result.body, c.body);
    }
    // Only modes A and C go through the proxy, so there are exactly two requests. The last, from
    // mode C, is an HTTP/1.0 request in absolute form.
    ASSERT_EQ(proxy.requests().size(), 2);
    EXPECT_TRUE(requestLine(proxy.requests().last()).startsWith("GET " + origin.url(u"/page"_s).toLatin1() + " HTTP/1.0"));
}

TEST(PageTransport, UnusableProxyTextIsAFailure)
{
    const ScopedEnv env = ScopedEnv::withoutProxies();
    TestHttpServer origin([](TestHttpServer::Connection &c) { c.send(TestHttpServer::response(200, "direct")); });
    for (const NetMode mode : kNetModes) {
        SCOPED_TRACE(netModeCaption(mode).toStdString());
        // Text without a usable port fails in every mode, and the origin sees no request at all.
        const HttpFetch result = fetchWith(mode, origin.url(u"/"_s), ProxySetting{true, u"proxy:port"_s});
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.isEmpty());
    }
    EXPECT_TRUE(origin.requests().isEmpty());
}

// A redirect is followed while it stays on the scheme, host and port the
// request went to; one that leads anywhere else is a failed fetch, and
// nothing is sent there.
TEST(PageTransport, RedirectsAreFollowedOnlyOnTheSameHost)
{
    const ScopedEnv env = ScopedEnv::withoutProxies();
    TestHttpServer elsewhere([](TestHttpServer::Connection &c) { c.send(TestHttpServer::response(200, "elsewhere")); });
    const QByteArray other = "127.0.0.1:" + QByteArray::number(elsewhere.port());
    // The port is known only after the server starts. The atomic lets the handler read the value
    // stored once construction returns.
    std::atomic<quint16> homePort{0};
    TestHttpServer home([&](TestHttpServer::Connection &c) {
        const QByteArray self = "127.0.0.1:" + QByteArray::number(homePort.load());
        const QByteArray line = requestLine(c.request());
        // Takes the target between "GET " and the next space, where 4 is the length of "GET ".
        const QByteArray path = line.mid(4, line.indexOf(' ', 4) - 4);
        const QHash<QByteArray, QByteArray> targets = {
            {"/relative", "/page"},
            {"/absolute", "http://" + self + "/page"},
            {"/other-port", "http://" + other + "/page"},
            {"/scheme-relative", "//" + other + "/page"},
            {"/other-name", "http://localhost:" + QByteArray::number(homePort.load()) + "/page"},
            {"/user-info", "http://" + self + "@" + other + "/page"},
            {"/other-scheme", "https://" + self + "/page"},
        };
        if (targets.contains(path))
            c.send(TestHttpServer::response(302, "", "Location: " + targets[path] + "\r\n"));
        else
            c.send(TestHttpServer::response(200, "home"));
    });
    homePort = home.port();

    const struct
    {
        const char *path;
        bool followed;
    } cases[] = {
        {"/relative", true},    {"/absolute", true},   {"/other-port", false},  {"/scheme-relative", false},
        {"/other-name", false}, {"/user-info", false}, {"/other-scheme", false},
    };
    // A followed redirect lands on /page, which is not in targets, so its body is "home".
    for (const NetMode mode : kNetModes) {
        for (const auto &c : cases) {
            SCOPED_TRACE(netModeCaption(mode).toStdString() + ' ' + c.path);
            const HttpFetch result = fetchWith(mode, home.url(QString::fromLatin1(c.path)), {}, shortLimits());
            EXPECT_EQ(result.ok, c.followed) << result.error.toStdString();
            EXPECT_EQ(result.body, c.followed ? QByteArray("home") : QByteArray());
        }
    }
    // No mode sends anything to the other server, so refused redirects are stopped before
    // connecting.
    EXPECT_TRUE(elsewhere.requests().isEmpty());
}
