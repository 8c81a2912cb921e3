/*
 * Tests the session calls against a local test server, with proxy variables cleared. Inet_Open
 * makes a session, Inet_Request sends one request and fills a byte buffer, and Inet_Close ends the
 * session and resets its handle. The tests check the request line, the Host header and the fixed
 * headers. They also check that the returned count equals the body bytes whatever the status, that
 * a missing session or URL sends nothing, and that form text turns the request into an encoded
 * POST.
 */
#include "net/inetsessionstate.h"

#include "scopedenv.h"
#include "testhttpserver.h"

#include <gtest/gtest.h>

using namespace narute;
using namespace narute::test;
using namespace Qt::StringLiterals;

namespace {

// Passes empty values for the three arguments between the URL and the buffer. The last of these
// carries form text, and FormDataIsPostedEncoded fills it to get a POST.
qint32 request(const InetSessionState *session, const QString &url, QByteArray &bytes)
{
    return Inet_Request(session, url, {}, {}, {}, bytes);
}

} // namespace

// What the server sees and what comes back, on a port other than 80 and for
// addresses that a cut after the last "http://" would have sent elsewhere.
TEST(InetRequest, RequestShapeAndExactBody)
{
    const ScopedEnv env = ScopedEnv::withoutProxies();
    // The explicit length 14 keeps the embedded NUL and the bytes after it, which a C-string
    // constructor would cut at the \0. Comparing the buffer to page therefore checks that the body
    // comes back byte for byte.
    const QByteArray page("<html>\x82\xA0\0\r\nend", 14);
    TestHttpServer server([&](TestHttpServer::Connection &c) { c.send(TestHttpServer::response(200, page)); });
    // An empty proxy text gives a usable session, unlike "proxy:port" in
    // NothingIsSentWithoutSessionOrUrl.
    const InetSessionHandle session = Inet_Open(u""_s);
    ASSERT_TRUE(session);

    struct Case { QString pathAndQuery; QByteArray target; };
    const Case cases[] = {
        {u"/search?kw=%93%8C%83%41&sr=1&x=a+b"_s, "/search?kw=%93%8C%83%41&sr=1&x=a+b"},
        {u"/jump?to=http://127.0.0.1:1/x"_s, "/jump?to=http://127.0.0.1:1/x"},
        {u""_s, "/"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pathAndQuery.toStdString());
        // Seeding the buffer with "stale" shows that the call replaces its contents rather than
        // appending to them.
        QByteArray bytes("stale");
        EXPECT_EQ(request(session.get(), server.url(c.pathAndQuery), bytes), page.size());
        EXPECT_EQ(bytes, page);

        const QByteArray seen = server.requests().last();
        // The target is in origin form, with the path and query exactly as given and no scheme or
        // host.
        EXPECT_EQ(requestLine(seen), "GET " + c.target + " HTTP/1.0");
        EXPECT_EQ(headerValue(seen, "Host"), "127.0.0.1:" + QByteArray::number(server.port()));
        EXPECT_TRUE(seen.contains("\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; "
                                  ".NET CLR 1.1.4322)\r\n"));
        EXPECT_TRUE(seen.contains("\r\nCookie: AJIMDOBA = KCZT_Y_ZNQRDA\r\n"));
        EXPECT_TRUE(seen.contains("\r\nPragma: no-cache\r\n"));
        EXPECT_TRUE(seen.contains("\r\nCache-Control: no-cache\r\n"));
        EXPECT_FALSE(headerValue(seen, "Authorization"));
    }
}

// The count is the bytes read, whatever the status; nothing read is 0.
TEST(InetRequest, CountIsTheBytesReadWhateverTheStatus)
{
    const ScopedEnv env = ScopedEnv::withoutProxies();
    TestHttpServer server([](TestHttpServer::Connection &c) {
        if (requestLine(c.request()).startsWith("GET /error "))
            c.send(TestHttpServer::response(500, "<html>error page</html>"));
        else
            c.send(TestHttpServer::response(200, ""));
    });
    const InetSessionHandle session = Inet_Open(u""_s);

    QByteArray bytes;
    // 23 is the length of "<html>error page</html>", so a 500 status still returns the full body
    // count.
    EXPECT_EQ(request(session.get(), server.url(u"/error"_s), bytes), 23);
    EXPECT_EQ(bytes, "<html>error page</html>");

    bytes = "stale";
    EXPECT_EQ(request(session.get(), server.url(u"/empty"_s), bytes), 0);
    EXPECT_TRUE(bytes.isEmpty());

    bytes = "stale";
    // A port with nothing listening also gives 0 and an emptied buffer, the same result as an
    // empty 200 body.
    EXPECT_EQ(request(session.get(), u"http://127.0.0.1:%1/"_s.arg(TestHttpServer::unusedPort()), bytes), 0);
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(InetRequest, NothingIsSentWithoutSessionOrUrl)
{
    TestHttpServer server([](TestHttpServer::Connection &c) { c.send(TestHttpServer::response(200, "x")); });
    InetSessionHandle session = Inet_Open(u""_s);
    QByteArray bytes("stale");

    EXPECT_EQ(request(session.get(), QString(), bytes), 0);
    EXPECT_TRUE(bytes.isEmpty());
    // Inet_Close resets the handle it is given. That is why the next check sees it as false and
    // the second close finds nothing to close.
    Inet_Close(session);
    EXPECT_FALSE(session);
    Inet_Close(session); // closing twice is harmless
    EXPECT_EQ(request(session.get(), server.url(u"/"_s), bytes), 0);
    EXPECT_FALSE(Inet_Open(u"proxy:port"_s)) << "an unusable proxy text opens no session";
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(InetRequest, FormDataIsPostedEncoded)
{
    const ScopedEnv env = ScopedEnv::withoutProxies();
    TestHttpServer server([](TestHttpServer::Connection &c) { c.send(TestHttpServer::response(200, "ok")); });
    const InetSessionHandle session = Inet_Open(u""_s);
    QByteArray bytes;

    // The returned 2 is the length of the reply body "ok".
    EXPECT_EQ(Inet_Request(session.get(), server.url(u"/form"_s), {}, {}, u"kw=東京 1"_s, bytes), 2);
    const QByteArray seen = server.requests().last();
    EXPECT_EQ(requestLine(seen), "POST /form HTTP/1.0");
    EXPECT_EQ(headerValue(seen, "Content-Type"), "application/x-www-form-urlencoded");
    // The expected body shows "=" escaped as %3D, the space as "+" and the non-ASCII text as
    // percent-encoded bytes, so the whole form text is encoded as one string.
    EXPECT_EQ(requestBody(seen), "kw%3D%93%8C%8B%9E+1");
}
