#include "harvest/areacoveragecount.h"

#include <gtest/gtest.h>

#include <array>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

FirstPageVerdict counted(qint32 total)
{
    FirstPageVerdict v;
    v.hasData = total > 0;
    v.total = total;
    return v;
}

FirstPageVerdict named(qint32 cap, bool hasData, bool unreadable = false)
{
    FirstPageVerdict v;
    v.hasData = hasData;
    v.total = hasData ? 1000 : 0;
    v.cap = cap;
    v.unreadable = unreadable;
    return v;
}

} // namespace

// The outcome of an area from what its first page said and what its walk
// ran into; errors before caps, caps before the count.
TEST(AreaCoverageCount, OutcomeFollowsWhatTheAreaRanInto)
{
    const FirstPageVerdict three = counted(3);
    const FirstPageVerdict zero = counted(0);
    const FirstPageVerdict tooMany = named(1000, false);
    const FirstPageVerdict narrowed = named(1000, true);
    const FirstPageVerdict busy = named(0, false, true);
    FirstPageVerdict badCount;
    badCount.countError = u"件数が数値ではありません: x"_s;

    const AreaPaging whole3{true, false, 2, 0, 3, 5};
    const AreaPaging failedPage{false, false, 1, 1, 2, 4};
    const AreaPaging capped{true, true, 2, 0, 3, 5};
    const AreaPaging fewer{true, false, 1, 0, 2, 2};
    struct Case
    {
        const char *what;
        const FirstPageVerdict *verdict;
        AreaPaging paging;
        bool failed;
        bool stopped;
        CoverageOutcome outcome;
        qint32 announced;
        qint32 pagesFailed;
    };
    const Case cases[] = {
        {"every entry announced read", &three, whole3, false, false, CoverageOutcome::Complete, 3, 0},
        {"fewer entries than announced", &three, fewer, false, false, CoverageOutcome::Partial, 3, 0},
        {"a later page failed", &three, failedPage, false, false, CoverageOutcome::Partial, 3, 1},
        {"the page cap", &three, capped, false, false, CoverageOutcome::Partial, 3, 0},
        {"stopped after the last page", &three, whole3, false, true, CoverageOutcome::Partial, 3, 0},
        {"stopped before the first page", nullptr, {}, false, true, CoverageOutcome::Partial, 0, 0},
        {"first page not fetched", nullptr, {}, true, false, CoverageOutcome::Error, 0, 1},
        {"unknown page after the first", &three, whole3, true, false, CoverageOutcome::Error, 3, 0},
        {"count that is no number", &badCount, {}, true, false, CoverageOutcome::Error, 0, 0},
        {"busy notice", &busy, {}, false, false, CoverageOutcome::Error, 0, 0},
        {"too many, nothing read", &tooMany, {}, false, false, CoverageOutcome::OverCap, 1000, 0},
        {"narrowed list read whole", &narrowed, capped, false, false, CoverageOutcome::OverCap, 1000, 0},
        {"0件", &zero, {}, false, false, CoverageOutcome::None, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const AreaCoverage coverage = areaCoverageOf(
            AreaFacts{u"港区"_s, QString(), c.verdict, c.paging, LeftOutCounts{1, 2, 3, 4}, 7, c.failed, c.stopped});
        EXPECT_EQ(coverage.outcome, c.outcome);
        EXPECT_EQ(coverage.announced, c.announced);
        EXPECT_EQ(coverage.pagesFailed, c.pagesFailed);
        EXPECT_EQ(coverage.pagesRead, c.paging.pagesRead);
        EXPECT_EQ(coverage.listingsRead, c.paging.listings);
        EXPECT_EQ((std::array{coverage.saved, coverage.excluded, coverage.filtered, coverage.duplicates, coverage.kept}),
                  (std::array{1, 2, 3, 4, 7}));
    }
}

TEST(AreaCoverageCount, SummaryLineCountsEachOutcome)
{
    QList<AreaCoverage> areas(6);
    areas[0].outcome = areas[1].outcome = CoverageOutcome::Complete;
    areas[2].outcome = CoverageOutcome::OverCap;
    areas[3].outcome = CoverageOutcome::Error;
    areas[4].outcome = CoverageOutcome::None;
    // An area of an older journal counts under none of them.
    EXPECT_EQ(coverageSummaryLine(areas), u"取得状況: 完了 2 地域 / 一部のみ 0 / 上限超過 1 / 該当なし 1 / エラー 1"_s);
}
