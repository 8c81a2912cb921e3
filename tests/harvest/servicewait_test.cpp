// Waiting when the service asks: the fetcher's waits, retries and longer
// pauses, with the host recording the waits and a fixed clock for dates.

#include "harvest/pagefetcher.h"

#include "harvestfakes.h"


#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute;
using namespace narute::testing;
using namespace Qt::StringLiterals;

namespace {

// The clock handed to the fetcher, so that a Retry-After date becomes a fixed wait: a date 45
// seconds after it gives 45'000 ms, two minutes after gives 120'000, and an hour before falls to
// the 3'000 least.
const QString kBase = u"http://dir.test"_s;
const QString kPage = u"http://dir.test/list?p=1"_s;
const QDateTime kNow(QDate(2026, 12, 13), QTime(12, 0, 0), Qt::UTC);

// A fetch that reached the service, with the page encoded as CP932 and the raw Retry-After bytes;
// empty means no header.
HttpFetch answer(int status, const QString &html, const QByteArray &retryAfter = {})
{
    HttpFetch f;
    f.ok = true;
    f.status = status;
    f.body = cp932::encode(html);
    f.retryAfter = retryAfter;
    return f;
}

// A 200 answer with this text still counts as busy: the "busy page" case below waits the least and
// asks again.
const QString kBusyPage = u"<p>ただいま大変混み合っております。しばらくしてからやりなおしてください。</p>"_s;

// The page answers busy the given number of times, then with listings.
struct Rig
{
    FakeTransport transport;
    RecordingHost host;
    PageFetcher fetcher;
    std::atomic<bool> stop{false};
    // Counts down on each request of kPage. With busyTimes 1, the second request drops it to -1
    // and onFetch swaps in the listing.
    int busyLeft = 0;

    // At high speed unless asked: the pacing pauses nothing, so every
    // pause is a wait the service asked for.
    Rig(const HttpFetch &busy, int busyTimes, NetMode mode = NetMode::A, bool polite = true, bool highSpeed = true)
        : busyLeft(busyTimes)
    {
        transport.pages.insert(kPage, busyTimes > 0 ? busy : answer(200, u"一覧"_s));
        transport.onFetch = [this](const QString &url) {
            if (url == kPage && --busyLeft < 0)
                transport.serve(kPage, u"一覧"_s);
        };
        for (int i = 0; i < 40; ++i)
            transport.serve(kBase + u"/p"_s + QString::number(i), u"page"_s);
        transport.serve(kBase + u"/"_s, u"top"_s);
        // setServiceWaits follows beginRun and turns waiting on with the stop flag and the fixed
        // clock. Without it, a busy answer is returned as the page (see OffByDefault).
        fetcher.beginRun(std::make_unique<TransportRef>(transport), mode, highSpeed, kBase, host);
        if (polite)
            fetcher.setServiceWaits(true, &stop, [] { return kNow; });
    }
    const QList<int> &waits() const { return host.pauses; }
};

} // namespace

// The Retry-After value is read as seconds with blanks trimmed, or as a date. A missing,
// unreadable, past or zero value waits 3'000 ms. Anything over ten minutes, even more digits than
// a number holds, waits 600'000.
TEST(ServiceWait, WaitsAsAskedWithinBoundsThenReadsThePage)
{
    struct Case
    {
        const char *name;
        HttpFetch busy;
        int wait;
    };
    const Case cases[] = {
        {"429 seconds", answer(429, u"Too Many"_s, "30"), 30'000},
        {"503 seconds", answer(503, u"Unavailable"_s, " 7 "), 7'000},
        {"HTTP date", answer(503, u"x"_s, "Sun, 13 Dec 2026 12:00:45 GMT"), 45'000},
        {"asctime date", answer(429, u"x"_s, "Sun Dec 13 12:02:00 2026"), 120'000},
        {"date in the past", answer(429, u"x"_s, "Sun, 13 Dec 2026 11:00:00 GMT"), 3'000},
        {"no Retry-After", answer(503, u"x"_s), 3'000},
        {"unreadable Retry-After", answer(503, u"x"_s, "soon"), 3'000},
        {"shorter than the least", answer(429, u"x"_s, "0"), 3'000},
        {"longer than ten minutes", answer(429, u"x"_s, "86400"), 600'000},
        {"more digits than a number holds", answer(429, u"x"_s, "99999999999999999999999"), 600'000},
        {"busy page", answer(200, kBusyPage), 3'000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(c.busy, 1);
        const PageFetcher::Page page = rig.fetcher.Get_HtmlData(kPage);
        EXPECT_EQ(page.text, u"一覧"_s);
        EXPECT_EQ(rig.transport.requests.count(kPage), 2);
        EXPECT_EQ(rig.waits(), QList<int>{c.wait});
        EXPECT_TRUE(rig.host.prompts.isEmpty());
        ASSERT_EQ(rig.host.logLines.size(), 1);
        // The log gives the wait in whole seconds, so 30'000 ms shows as 30.
        EXPECT_TRUE(rig.host.logLines[0].startsWith(
            u"サービスが混雑しているため、"_s + QString::number(c.wait / 1000) + u"秒待って再試行します（"_s))
            << rig.host.logLines[0].toStdString();
        EXPECT_EQ(rig.fetcher.counts().serviceWaits, 1);
    }
}

TEST(ServiceWait, ThreeRetriesThenTheFailedFetch)
{
    for (const NetMode mode : {NetMode::A, NetMode::C}) {
        SCOPED_TRACE(netModeCaption(mode).toStdString());
        // 100 busy answers never run out: the first request and three retries all answer busy, so
        // the fetch ends empty after three 5'000 ms waits.
        Rig rig(answer(429, u"x"_s, "5"), 100, mode);
        const PageFetcher::Page page = rig.fetcher.Get_HtmlData(kPage);
        EXPECT_TRUE(page.text.isEmpty());
        EXPECT_EQ(rig.transport.requests.count(kPage), 4);
        EXPECT_EQ(rig.waits(), (QList<int>{5000, 5000, 5000}));
        // Mode C says nothing on a failed fetch, the others show the message.
        EXPECT_EQ(page.failureShown, mode == NetMode::A);
        EXPECT_EQ(rig.host.prompts.size(), mode == NetMode::A ? 1 : 0);
        // Three wait lines and the one that gives up.
        EXPECT_EQ(rig.host.logLines.size(), 4);
        EXPECT_TRUE(rig.host.logLines.last().startsWith(u"サービスが混雑しているため、3回再試行しても読めませんでした"_s));
    }
}

TEST(ServiceWait, StopEndsTheWaitWithoutAnotherRequestOrMessage)
{
    // 600 seconds is exactly the ten-minute cap, so the first pause is 600'000. Raising stop there
    // ends the fetch before a second request.
    Rig rig(answer(503, u"x"_s, "600"), 100);
    rig.host.onPause = [&rig](int ms) {
        if (ms == 600'000)
            rig.stop = true; // the host's pause returns early on Stop
    };
    const PageFetcher::Page page = rig.fetcher.Get_HtmlData(kPage);
    EXPECT_TRUE(page.stopped);
    EXPECT_TRUE(page.text.isEmpty());
    EXPECT_EQ(rig.transport.requests.count(kPage), 1);
    EXPECT_TRUE(rig.host.prompts.isEmpty());
}

TEST(ServiceWait, PacingPausesAreTwiceAsLongForTheRestOfTheRun)
{
    // Mode B at normal speed, so the host also records the fetcher's own pacing pauses.
    Rig rig(answer(429, u"x"_s, "4"), 1, NetMode::B, true, false);
    const auto pausesOfRequest = [&rig](int i) {
        rig.host.pauses.clear();
        rig.fetcher.Get_HtmlData(kBase + u"/p"_s + QString::number(i));
        return rig.host.pauses;
    };
    // Request 0 of the cadence: the long pause, as described.
    EXPECT_EQ(pausesOfRequest(0), QList<int>{3000});
    EXPECT_EQ(rig.fetcher.pacingBefore(10), 3000);
    rig.host.pauses.clear();
    rig.fetcher.Get_HtmlData(kPage);
    // Only the asked-for 4'000 ms is recorded for this fetch, and after it pauseFactor is 2.
    EXPECT_EQ(rig.host.pauses, QList<int>{4000});
    EXPECT_EQ(rig.fetcher.pauseFactor(), 2);
    // Requests 2 to 9 keep the cadence, so p10 comes where pacingBefore(10) gave 3'000 before the
    // busy answer; now it gives twice that.
    for (int i = 2; i < 10; ++i)
        pausesOfRequest(i);
    EXPECT_EQ(pausesOfRequest(10), QList<int>{6000});
    EXPECT_EQ(rig.fetcher.pacingBefore(30), 8000);
}

TEST(ServiceWait, OffByDefault)
{
    // polite false skips setServiceWaits: the 429 body comes back as the page after one request,
    // with no wait or log line.
    Rig rig(answer(429, u"Too Many"_s, "30"), 1, NetMode::A, false);
    const PageFetcher::Page page = rig.fetcher.Get_HtmlData(kPage);
    EXPECT_EQ(page.text, u"Too Many"_s);
    EXPECT_EQ(rig.transport.requests.count(kPage), 1);
    EXPECT_TRUE(rig.waits().isEmpty());
    EXPECT_TRUE(rig.host.logLines.isEmpty());
    EXPECT_EQ(rig.fetcher.pauseFactor(), 1);
}
