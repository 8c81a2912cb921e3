/*
 * Moves a download's times forward and formats them as elapsed and remaining clock text.
 */
#include "runtimes.h"

using namespace Qt::StringLiterals;

namespace narute {
namespace {

QString clockText(qint64 ms)
{
    // Rounds to the nearest second and treats a negative time as zero: 59500 ms gives 60 s, shown
    // as "01:00"; 3723000 ms gives "1:02:03".
    const qint64 seconds = qMax<qint64>(0, ms + 500) / 1000;
    const qint64 hours = seconds / 3600;
    const QString minutesSeconds = u"%1:%2"_s.arg((seconds / 60) % 60, 2, 10, QChar(u'0'))
                                       .arg(seconds % 60, 2, 10, QChar(u'0'));
    return hours > 0 ? QString::number(hours) + u":"_s + minutesSeconds : minutesSeconds;
}

} // namespace

RunTimes RunTimes::advancedBy(qint64 ms) const
{
    RunTimes later = *this;
    later.elapsedMs += ms;
    // A time left that is unknown stays unknown instead of turning into a count.
    if (remainingMs != kUnknown)
        later.remainingMs = qMax<qint64>(0, remainingMs - ms);
    return later;
}

QString runTimesText(const RunTimes &times)
{
    const QString left = times.remainingMs == RunTimes::kUnknown ? u"計算中"_s : u"約"_s + clockText(times.remainingMs);
    return u"経過時間 "_s + clockText(times.elapsedMs) + u"　残り時間 "_s + left;
}

} // namespace narute
