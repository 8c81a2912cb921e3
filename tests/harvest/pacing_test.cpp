#include "harvest/pacing.h"

#include <gtest/gtest.h>

using namespace narute;

TEST(Pacing, ScheduleByModeSpeedAndCount)
{
    struct Case { NetMode mode; bool highSpeed; qint32 count; PacingStep step; };
    const Case cases[] = {
        // Every tenth request waits long, every thirtieth also short; the
        // first request of the program counts as a tenth, not a thirtieth.
        {NetMode::A, false, 0, {0, false, 3000, false}},
        {NetMode::A, false, 7, {}},
        {NetMode::A, false, 30, {1000, false, 3000, false}},
        {NetMode::B, false, 10, {0, true, 3000, false}},
        {NetMode::B, false, 60, {1000, true, 3000, false}},
        {NetMode::B, true, 60, {0, true, 0, false}},
        // Mode C knows no short pause and lets the window in after the wait.
        {NetMode::C, false, 30, {0, true, 3000, true}},
        {NetMode::C, true, 20, {0, true, 0, true}},
        {NetMode::C, false, 31, {}},
        {NetMode::Unknown, false, 30, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " high " << c.highSpeed << " count " << c.count);
        EXPECT_EQ(pacingStep(c.mode, c.highSpeed, c.count), c.step);
    }
}
