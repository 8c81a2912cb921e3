#include "harvest/pagefetcher.h"
#include "harvest/remainingtimeestimator.h"
#include "harvest/runtimes.h"

#include "harvestfakes.h"

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute;
using namespace narute::testing;
using namespace Qt::StringLiterals;

TEST(RunTimes, TextShowsMinutesSecondsAndHoursOnceThereAreAny)
{
    const struct
    {
        RunTimes times;
        QString text;
    } cases[] = {
        {{0, RunTimes::kUnknown}, u"経過時間 00:00　残り時間 計算中"_s},
        {{65'400, 750'000}, u"経過時間 01:05　残り時間 約12:30"_s},
        {{59'600, 3'723'000}, u"経過時間 01:00　残り時間 約1:02:03"_s},
        {{12'000, 0}, u"経過時間 00:12　残り時間 約00:00"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(runTimesText(c.times), c.text);
}

TEST(RunTimes, AdvancingCountsDownToZeroAndKeepsAnUnknownUnknown)
{
    EXPECT_EQ((RunTimes{1000, 5000}.advancedBy(2000)), (RunTimes{3000, 3000}));
    EXPECT_EQ((RunTimes{1000, 5000}.advancedBy(9000)), (RunTimes{10'000, 0}));
    EXPECT_EQ((RunTimes{1000, RunTimes::kUnknown}.advancedBy(500)), (RunTimes{1500, RunTimes::kUnknown}));
}

namespace {

// A paced run recorded against directory-sim (keyword ラーメン, 12 areas of
// 東京都 with 2 to 158 listings each, mode A, 150 ms per answer): what the
// run knew after each area. It ended 58 876 ms after it started.
struct AreaRead
{
    qint64 elapsedMs;
    qint32 requests;
    qint64 pausedMs;
};
constexpr AreaRead kRecordedRun[] = {
    {3352, 2, 3000},    {6664, 4, 6000},    {9981, 6, 9000},    {16791, 11, 15000},
    {20868, 18, 18000}, {27966, 25, 24000}, {31277, 27, 27000}, {34442, 28, 30000},
    {37760, 30, 33000}, {45258, 33, 40000}, {52559, 41, 46000}, {55876, 43, 49000},
};
constexpr qint64 kRecordedEndMs = 58876;

} // namespace

// From the first area on, the estimate of the run's end stays within 20 %
// of when it really ended; after the last area only its wait is left.
TEST(RemainingTimeEstimator, RecordedRunEndsWhereItWasEstimated)
{
    RecordingHost host;
    PageFetcher fetcher;
    fetcher.beginRun(nullptr, NetMode::A, false, u"http://dir.test"_s, host);
    RemainingTimeEstimator estimator(std::size(kRecordedRun), 3000,
                                     [&](qint32 count) { return fetcher.pacingBefore(count); });
    EXPECT_EQ(estimator.remainingMs(), -1);
    for (const AreaRead &area : kRecordedRun) {
        // The program's first request: the cadence counter is the request count.
        estimator.areaRead(area.elapsedMs, area.requests, area.pausedMs, area.requests);
        const qint64 estimatedEnd = area.elapsedMs + estimator.remainingMs();
        EXPECT_NEAR(double(estimatedEnd), double(kRecordedEndMs), 0.2 * kRecordedEndMs) << area.requests;
    }
    EXPECT_EQ(estimator.remainingMs(), 3000);
}

// The pacing ahead follows the cadence counter and the mode: ten requests
// expected from count 25 cross 30 (1 s and 3 s in modes A and B, only the
// 3 s in mode C) but not 40; high speed leaves the pauses out.
TEST(RemainingTimeEstimator, PacingAheadFollowsTheCadence)
{
    struct Case { NetMode mode; bool highSpeed; qint64 pausesAhead; };
    const Case cases[] = {
        {NetMode::B, false, 1000 + 3000},
        {NetMode::B, true, 0},
        {NetMode::C, false, 3000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(netModeWord(c.mode).toStdString() + (c.highSpeed ? " high speed" : ""));
        RecordingHost host;
        PageFetcher fetcher;
        fetcher.beginRun(nullptr, c.mode, c.highSpeed, u"http://dir.test"_s, host);
        RemainingTimeEstimator estimator(2, 3000, [&](qint32 count) { return fetcher.pacingBefore(count); });
        // 10 requests in 8 s of which 5 s were pauses: 300 ms a request.
        estimator.areaRead(8000, 10, 5000, 25);
        EXPECT_EQ(estimator.remainingMs(), 2 * 3000 + c.pausesAhead + 10 * 300);
    }
}
