#include "harvest/remainingtimeestimator.h"
#include "harvest/runtimes.h"

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute;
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
