/*
 * Decides what goes before each request from the count of successful requests. At counts 0, 10,
 * 20… the long pause applies in every known mode, and modes B and C also fetch the root; mode C
 * also yields. Short pauses come at 30, 60… in modes A and B. Example: mode B at count 30 gives
 * 1000 + 3000 = 4000 ms and a root fetch.
 */
#include "pacing.h"

namespace narute {
namespace {

// Count 0 qualifies, so the very first request already gets the long pause.
bool everyTenth(qint32 count) { return count % 10 == 0; }
// Zero is excluded here, unlike everyTenth.
bool everyThirtieth(qint32 count) { return count != 0 && count % 30 == 0; }

} // namespace

PacingStep pacingStep(NetMode mode, bool highSpeed, qint32 inetCount)
{
    // High speed zeroes only the pauses; the root fetch and the yield stay.
    const int shortPause = highSpeed ? 0 : 1000;
    const int longPause = highSpeed ? 0 : 3000;
    PacingStep step;
    switch (mode) {
    case NetMode::A:
        // The transfer control only takes the root as its address; no
        // request goes out for it.
        step.shortPauseMs = everyThirtieth(inetCount) ? shortPause : 0;
        step.longPauseMs = everyTenth(inetCount) ? longPause : 0;
        break;
    case NetMode::B:
        step.shortPauseMs = everyThirtieth(inetCount) ? shortPause : 0;
        step.fetchRoot = everyTenth(inetCount);
        step.longPauseMs = everyTenth(inetCount) ? longPause : 0;
        break;
    case NetMode::C:
        step.fetchRoot = everyTenth(inetCount);
        step.longPauseMs = everyTenth(inetCount) ? longPause : 0;
        step.yieldAfter = everyTenth(inetCount);
        break;
    // An unknown mode leaves every member at its default.
    case NetMode::Unknown: break;
    }
    return step;
}

} // namespace narute
