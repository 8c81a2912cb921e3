#pragma once

#include <QString>
#include <QtGlobal>

namespace narute {

// How long a download has been going and about how long it has left, as the
// progress dialog and narute-cli's progress line show them.
struct RunTimes
{
    static constexpr qint64 kUnknown = -1;

    qint64 elapsedMs = 0;
    qint64 remainingMs = kUnknown; // no estimate before the first area is read

    // The same times ms later: elapsed grows, what is left shrinks to no
    // less than 0.
    RunTimes advancedBy(qint64 ms) const;

    bool operator==(const RunTimes &) const = default;
};

// "経過時間 01:05　残り時間 約12:30"; hours are shown once there are any
// ("1:02:03"), and "計算中" stands for a time left not yet known.
QString runTimesText(const RunTimes &times);

} // namespace narute
