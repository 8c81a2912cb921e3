#pragma once

#include <QtGlobal>

#include <functional>

namespace narute {

// Estimates the time a download has left each time one of its areas has
// been read. The pauses are known in advance: the wait after every area and
// the pacing before each request (by the request cadence). What is not known
// is how many pages the areas ahead hold and how long a request takes; both
// come from the areas read so far.
class RemainingTimeEstimator
{
public:
    // The pacing pause before the request made when inetCount requests have
    // succeeded since the program started (PageFetcher::pacingBefore).
    using PacingBefore = std::function<qint64(qint32 inetCount)>;

    // areas: every area of the run (category passes × ticked municipalities).
    RemainingTimeEstimator(int areas, qint64 areaWaitMs, PacingBefore pacingBefore);

    // An area has been read and its wait is still ahead. elapsedMs: the run
    // so far; requests: pages requested in the run so far; pausedMs: of the
    // elapsed time, what went into pauses; inetCount: the cadence counter now.
    void areaRead(qint64 elapsedMs, qint32 requests, qint64 pausedMs, qint32 inetCount);

    // Time left as seen at the last areaRead; -1 before the first.
    qint64 remainingMs() const { return m_remainingMs; }

private:
    int m_areas;
    qint64 m_areaWaitMs;
    PacingBefore m_pacingBefore;
    int m_areasRead = 0;
    qint64 m_remainingMs = -1;
};

} // namespace narute
