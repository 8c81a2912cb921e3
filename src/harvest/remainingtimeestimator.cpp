#include "remainingtimeestimator.h"

#include <cmath>

namespace narute {

RemainingTimeEstimator::RemainingTimeEstimator(int areas, qint64 areaWaitMs, PacingBefore pacingBefore)
    : m_areas(areas)
    , m_areaWaitMs(areaWaitMs)
    , m_pacingBefore(std::move(pacingBefore))
{
}

void RemainingTimeEstimator::areaRead(qint64 elapsedMs, qint32 requests, qint64 pausedMs, qint32 inetCount)
{
    ++m_areasRead;
    const int areasAhead = qMax(0, m_areas - m_areasRead);
    // Each area's pages take network and reading time in proportion to how
    // many there are; the pauses between them are counted apart.
    const double requestsPerArea = double(requests) / m_areasRead;
    const double msPerRequest = requests > 0 ? double(qMax<qint64>(0, elapsedMs - pausedMs)) / requests : 0.0;
    const qint32 requestsAhead = qint32(std::lround(requestsPerArea * areasAhead));

    qint64 pacing = 0;
    for (qint32 i = 0; i < requestsAhead; ++i)
        pacing += m_pacingBefore(inetCount + i);
    // This area's wait is still ahead, and so is that of every later one.
    m_remainingMs = (areasAhead + 1) * m_areaWaitMs + pacing + qint64(std::llround(msPerRequest * requestsAhead));
}

} // namespace narute
