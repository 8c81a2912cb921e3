/*
 * Tests how PageFetcher paces and counts page requests in each network mode, and what it does when
 * a request fails. Each test builds a Rig, calls begin to start a run, and then asks for pages.
 * The fake transport records "root" or "get" for every request it answers, and the recording host
 * adds the pauses to the same event list. That lets a test read back the exact sequence of
 * requests and pauses for each page.
 */
#include "harvest/pagefetcher.h"

#include "harvestfakes.h"

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute;
using namespace narute::testing;
using namespace Qt::StringLiterals;

namespace {

// The trailing slash on the root address matters: the transport's onFetch hook tells root visits
// from page requests by comparing against this exact string.
const QString kBase = u"http://dir.test"_s;
const QString kRoot = u"http://dir.test/"_s;

struct Rig
{
    FakeTransport transport;
    RecordingHost host;
    PageFetcher fetcher;

    // Serves the root and pages p0 to p39, so any run of up to 40 requests finds a page at every
    // address.
    Rig()
    {
        transport.serve(kRoot, u"top"_s);
        for (int i = 0; i < 40; ++i)
            transport.serve(page(i), u"page"_s);
        transport.onFetch = [this](const QString &url) {
            host.events << (url == kRoot ? u"root"_s : u"get"_s);
        };
    }
    static QString page(int i) { return kBase + u"/p"_s + QString::number(i); }
    void begin(NetMode mode, bool highSpeed)
    {
        // beginRun gets a new TransportRef around the shared fake each time, so a second begin on
        // the same Rig keeps the served pages and the recorded requests.
        fetcher.beginRun(std::make_unique<TransportRef>(transport), mode, highSpeed, kBase, host);
    }
    // The events of request number n (0-based, counting since the start).
    QStringList eventsOfRun(int requests)
    {
        // Clearing the events here drops anything earlier requests logged, so the returned entries
        // cover only this call's requests.
        host.events.clear();
        QStringList perRequest;
        for (int i = 0; i < requests; ++i) {
            // Each entry is the space-joined events logged after this index, for example "root
            // pause:3000 get" for request 0 in mode B.
            const auto before = host.events.size();
            fetcher.Get_HtmlData(page(i));
            perRequest << host.events.mid(before).join(u' ');
        }
        return perRequest;
    }
};

} // namespace

// Indices 0 and 10 are multiples of ten, 30 is also a multiple of thirty, and 29 is neither, which
// is why it shows a bare get. Both counters end at 31 even in modes B and C, so the root visits
// are not counted as requests.
TEST(PageFetcher, PacingScheduleByMode)
{
    struct Case {
        NetMode mode;
        bool highSpeed;
        QString first, tenth, thirtieth, other;
    };
    const Case cases[] = {
        // Mode A only moves its address to the root: no request goes out.
        {NetMode::A, false, u"pause:3000 get"_s, u"pause:3000 get"_s, u"pause:1000 pause:3000 get"_s, u"get"_s},
        {NetMode::B, false, u"root pause:3000 get"_s, u"root pause:3000 get"_s, u"pause:1000 root pause:3000 get"_s,
         u"get"_s},
        {NetMode::C, false, u"root pause:3000 get"_s, u"root pause:3000 get"_s, u"root pause:3000 get"_s, u"get"_s},
        // High speed: no pauses, but the root requests stay.
        {NetMode::A, true, u"get"_s, u"get"_s, u"get"_s, u"get"_s},
        {NetMode::B, true, u"root get"_s, u"root get"_s, u"root get"_s, u"get"_s},
        {NetMode::C, true, u"root get"_s, u"root get"_s, u"root get"_s, u"get"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(netModeCaption(c.mode).toStdString() + (c.highSpeed ? " high speed" : ""));
        Rig rig;
        rig.begin(c.mode, c.highSpeed);
        const QStringList events = rig.eventsOfRun(31);
        EXPECT_EQ(events[0], c.first);
        EXPECT_EQ(events[10], c.tenth);
        EXPECT_EQ(events[30], c.thirtieth);
        EXPECT_EQ(events[29], c.other);
        EXPECT_EQ(rig.fetcher.InetCount(), 31);
        EXPECT_EQ(rig.fetcher.ConnCount(), 31);
    }
}

// Five requests in the first run put the cadence at 5, so the second run's request 5 is plain and
// its request 10 visits the root again after the pause.
TEST(PageFetcher, CadenceCarriesOverToTheNextRunButTheConnectionCountDoesNot)
{
    Rig rig;
    rig.begin(NetMode::B, false);
    rig.eventsOfRun(5);
    rig.fetcher.endRun();
    rig.begin(NetMode::B, false);
    EXPECT_EQ(rig.fetcher.ConnCount(), 0);
    const QStringList events = rig.eventsOfRun(6);
    EXPECT_EQ(events[0], u"get"_s);          // request 5 since the start
    EXPECT_EQ(events[5], u"root pause:3000 get"_s); // request 10 since the start
}

TEST(PageFetcher, Failures)
{
    struct Case {
        NetMode mode;
        // A status of 0 leaves the broken address unserved, so the fake transport has nothing to
        // answer it with.
        int status;       // 0: nothing listening
        bool messageShown;
        qint32 inetCountAfter;
    };
    const Case cases[] = {
        {NetMode::A, 0, true, 1},   // first request only; the failure does not count
        {NetMode::B, 0, true, 1},
        {NetMode::C, 0, false, 2},  // mode C reads nothing and says nothing
        {NetMode::B, 404, false, 2},
        {NetMode::B, 500, false, 2},
        {NetMode::A, 500, false, 2}, // mode A returns an error page's body
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(netModeCaption(c.mode).toStdString() + " " + std::to_string(c.status));
        Rig rig;
        const QString url = kBase + u"/broken"_s;
        if (c.status != 0)
            rig.transport.serve(url, u"エラーページ"_s, c.status);
        rig.begin(c.mode, true);
        // This earlier successful request is why the failure message reports a connection count of
        // 2, and why a counted failure leaves the count at 2.
        rig.fetcher.Get_HtmlData(Rig::page(0));
        const PageFetcher::Page page = rig.fetcher.Get_HtmlData(url);
        EXPECT_EQ(page.failureShown, c.messageShown);
        EXPECT_EQ(rig.host.prompts.size(), c.messageShown ? 1 : 0);
        if (c.messageShown) {
            EXPECT_EQ(rig.host.prompts[0].title, u"データ取得エラー"_s);
            EXPECT_TRUE(rig.host.prompts[0].text.startsWith(u"データを取得できませんでした。接続カウント=2\r\n"_s));
        }
        // Only mode A returns the body of an error page; every other case yields empty text.
        EXPECT_EQ(page.text.isEmpty(), !(c.mode == NetMode::A && c.status == 500));
        EXPECT_EQ(rig.fetcher.InetCount(), c.inetCountAfter);
    }
}

// With an unknown mode the fetcher neither asks the transport for anything nor prompts the host.
TEST(PageFetcher, UnknownModeFetchesNothing)
{
    Rig rig;
    rig.begin(NetMode::Unknown, false);
    EXPECT_TRUE(rig.fetcher.Get_HtmlData(Rig::page(0)).text.isEmpty());
    EXPECT_TRUE(rig.transport.requests.isEmpty());
    EXPECT_TRUE(rig.host.prompts.isEmpty());
}
