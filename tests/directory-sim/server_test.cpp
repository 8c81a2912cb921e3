/*
 * Exercises the simulator over real sockets through RunningServer and rawRequest: the JSON-lines
 * request log, mode C and proxy-form requests, each fault switch, and the repeatability of seeded
 * failure draws. Bodies are decoded from CP932 and compared with what fetchPage gets from the same
 * site without a network.
 */
#include "simtestsupport.h"

#include "io/cp932.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>

using namespace narute;
using namespace narute::simtest;
using namespace Qt::StringLiterals;

namespace {

// A missing log gives an empty list; each non-empty line is parsed as one JSON object.
QList<QJsonObject> logLines(const QString &path)
{
    QFile file(path);
    QList<QJsonObject> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            lines.append(QJsonDocument::fromJson(line).object());
    }
    return lines;
}

QByteArray get(const QByteArray &target)
{
    // Connection: close lets the server end the reply, so rawRequest sees the peer close.
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

} // namespace

// The log holds each request line and its headers as they came, in arrival
// order; a mode C request gets layout A, and a request through a proxy
// (absolute form) is served like its path and marked as proxied. The
// simulator's own endpoints stay out of the log.
TEST(DirectorySimServer, LogsRequestsAsReceivedAndServesProxyForms)
{
    QTemporaryDir dir;
    const QString logFile = dir.filePath(u"requests.jsonl"_s);
    const auto site = makeSite(fixtureMasterDir());
    RunningServer server(*site, {}, logFile);

    const QByteArray target = "/dir_result/?ad=13101&gr=83&cp=0&tb=1&st=1&pg=1&sk=3&srk=1&num=50";
    // The timestamps taken around the requests bound each logged time.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const RawReply modeC = rawRequest(server.port(),
                                      "GET " + target + " HTTP/1.0\r\nUser-Agent: " + sim::Site::kModeCAgent
                                          + "\r\nHost: 127.0.0.1\r\nCookie: AJIMDOBA = KCZT_Y_ZNQRDA\r\n\r\n");
    const QByteArray proxied = "http://itp.ne.jp/result/?ad=13101&kw=%8E%95%89%C8&num=50";
    const RawReply viaProxy = rawRequest(server.port(), "GET " + proxied + " HTTP/1.1\r\nHost: itp.ne.jp\r\n"
                                                                           "Connection: close\r\n\r\n");
    // Sent only to show that the simulator's own endpoints stay out of the log.
    rawRequest(server.port(), get("/_sim/expected?ad=13101&gr=83"));
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    EXPECT_EQ(modeC.status(), 200);
    EXPECT_TRUE(modeC.closed);
    // The mode C agent gets the layout A page for the same target.
    EXPECT_EQ(cp932::decode(modeC.body()), fetchPage(*site, QString::fromLatin1(target), sim::Layout::A));
    EXPECT_EQ(viaProxy.status(), 200);
    // The absolute-form target is served as its path alone, in layout B.
    EXPECT_EQ(cp932::decode(viaProxy.body()),
              fetchPage(*site, u"/result/?ad=13101&kw=%8E%95%89%C8&num=50"_s, sim::Layout::B));

    const QList<QJsonObject> lines = logLines(logFile);
    // Two lines: the /_sim request left no entry.
    ASSERT_EQ(lines.size(), 2);
    const QJsonObject &first = lines.at(0);
    EXPECT_EQ(first.value(u"method"_s).toString(), u"GET"_s);
    EXPECT_EQ(first.value(u"target"_s).toString(), QString::fromLatin1(target));
    EXPECT_EQ(first.value(u"version"_s).toString(), u"HTTP/1.0"_s);
    EXPECT_FALSE(first.value(u"proxy"_s).toBool());
    EXPECT_TRUE(first.value(u"fault"_s).isNull());
    const QJsonObject headers = first.value(u"headers"_s).toObject();
    // QJsonObject keys come back sorted, so this checks the set of header names, not their order
    // on the wire.
    EXPECT_EQ(headers.keys(), (QStringList{u"Cookie"_s, u"Host"_s, u"User-Agent"_s}));
    // The header value keeps its blanks around "=".
    EXPECT_EQ(headers.value(u"Cookie"_s).toString(), u"AJIMDOBA = KCZT_Y_ZNQRDA"_s);
    EXPECT_EQ(headers.value(u"User-Agent"_s).toString(), QString::fromLatin1(sim::Site::kModeCAgent));
    const qint64 time = qint64(first.value(u"time"_s).toDouble());
    EXPECT_GE(time, before);
    EXPECT_LE(time, after);

    const QJsonObject &second = lines.at(1);
    EXPECT_EQ(second.value(u"target"_s).toString(), QString::fromLatin1(proxied));
    EXPECT_TRUE(second.value(u"proxy"_s).toBool());
    EXPECT_EQ(second.value(u"version"_s).toString(), u"HTTP/1.1"_s);
    EXPECT_EQ(second.value(u"headers"_s).toObject().value(u"Host"_s).toString(), u"itp.ne.jp"_s);
    // Arrival order shows as times that do not decrease.
    EXPECT_GE(second.value(u"time"_s).toDouble(), first.value(u"time"_s).toDouble());
}

// Each fault switch does what it says on the wire, and a delayed answer
// does not hold up other clients.
TEST(DirectorySimServer, FaultSwitchesOnTheWire)
{
    const auto site = makeSite(fixtureMasterDir());
    // Each rule's expression selects the requests it applies to; the last changes nothing but
    // timing, the test below expecting a delay of about 1.5 s.
    const QList<sim::FaultRule> rules = {
        {sim::FaultDecision::Drop, 0, QRegularExpression(u"gr=83&drop"_s)},
        {sim::FaultDecision::Status, 503, QRegularExpression(u"unavailable"_s)},
        {sim::FaultDecision::Truncate, 0, QRegularExpression(u"gr=83&cut"_s)},
        {sim::FaultDecision::Huge, 0, QRegularExpression(u"gr=83&endless"_s)},
        {sim::FaultDecision::None, 1500, QRegularExpression(u"slow"_s)},
    };
    RunningServer server(*site, rules);

    const RawReply dropped = rawRequest(server.port(), get("/dir_result/?ad=13101&gr=83&drop"));
    EXPECT_TRUE(dropped.closed);
    // A dropped connection closes without a single byte.
    EXPECT_TRUE(dropped.bytes.isEmpty());

    EXPECT_EQ(rawRequest(server.port(), get("/unavailable")).status(), 503);

    const RawReply cut = rawRequest(server.port(), get("/dir_result/?ad=13101&gr=83&cut"));
    EXPECT_TRUE(cut.closed);
    const qsizetype lengthAt = cut.head().toLower().indexOf("content-length: ");
    ASSERT_GE(lengthAt, 0);
    // 16 is the length of "content-length: "; lowercasing keeps byte offsets, so the offset found
    // in the lowered head fits the original.
    const qsizetype announced = cut.head().mid(lengthAt + 16).split('\r').first().toLongLong();
    EXPECT_GT(cut.body().size(), 0);
    // A truncated reply sends some body, but less than its Content-Length announces.
    EXPECT_LT(cut.body().size(), announced);

    // Reading stops at 4 MiB or after 10 s; the endless reply is still open then and has no
    // Content-Length.
    const RawReply endless = rawRequest(server.port(), get("/dir_result/?ad=13101&gr=83&endless"), std::chrono::seconds(10),
                                        4 * 1024 * 1024);
    EXPECT_FALSE(endless.closed);
    EXPECT_GE(endless.bytes.size(), 4 * 1024 * 1024);
    EXPECT_LT(endless.head().toLower().indexOf("content-length"), 0);

    auto slow = std::async(std::launch::async, [&] { return rawRequest(server.port(), get("/slow")); });
    // The pause lets the slow request reach the server first, so the quick one shows it is not
    // held up.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const RawReply quick = rawRequest(server.port(), get("/"));
    EXPECT_EQ(quick.status(), 200);
    EXPECT_LT(quick.elapsed, std::chrono::milliseconds(1000));
    const RawReply delayed = slow.get();
    // /slow names no page, so after the delay it answers 404.
    EXPECT_EQ(delayed.status(), 404);
    EXPECT_GE(delayed.elapsed, std::chrono::milliseconds(1300));
}

// Failures drawn from a seed come in the same places on every run.
TEST(DirectorySimServer, FailureRateRepeatsWithItsSeed)
{
    auto draws = [](std::uint64_t seed) {
        // No rules, a 0.3 failure rate and a 500 status for drawn failures; only the seed changes
        // between runs.
        sim::FaultPlan plan({}, 0.3, seed, {sim::FaultDecision::Status, 500, 0});
        QString pattern;
        for (int i = 0; i < 200; ++i)
            pattern += plan.decide(u"/"_s).action == sim::FaultDecision::Status ? u'x' : u'.';
        return pattern;
    };
    const QString first = draws(7);
    EXPECT_EQ(first, draws(7));
    EXPECT_NE(first, draws(8));
    // With 200 draws at 0.3 about 60 fail; 30 to 90 bounds that loosely.
    EXPECT_GT(first.count(u'x'), 30);
    EXPECT_LT(first.count(u'x'), 90);
}
