/*
 * Tallies what each request came to in FetchCounts, and turns RunStatistics into a rate and the
 * progress dialog's details line.
 */
#include "runstatistics.h"

using namespace Qt::StringLiterals;

namespace narute {

void FetchCounts::count(const HttpFetch &fetched)
{
    ++requests;
    // An answer with a status of 400 or above counts as a failure, not a page.
    if (fetched.ok && fetched.status >= 400) {
        ++failedHttp;
        return;
    }
    if (fetched.ok) {
        ++pages;
        return;
    }
    // A fetch that got no answer is sorted by why; None falls in with Other, so each request lands
    // in exactly one counter.
    switch (fetched.failureKind) {
    case FetchFailure::Timeout: ++failedTimeout; break;
    case FetchFailure::Refused: ++failedRefused; break;
    case FetchFailure::CutOff: ++failedCutOff; break;
    case FetchFailure::None:
    case FetchFailure::Other: ++failedOther; break;
    }
}

double RunStatistics::recordsPerMinute(qint64 elapsedMs) const
{
    // For example, 50 records kept in 120000 ms give 50 × 60000 / 120000 = 25 a minute.
    return elapsedMs > 0 ? double(kept) * 60'000.0 / double(elapsedMs) : 0.0;
}

QString runStatisticsText(const RunStatistics &stats)
{
    return u"リクエスト %1　ページ %2　取得失敗 %3　混雑待ち %4　読んだ掲載 %5　残した件数 %6"_s
        .arg(stats.fetches.requests)
        .arg(stats.fetches.pages)
        .arg(stats.fetches.failed())
        .arg(stats.fetches.serviceWaits)
        .arg(stats.listingsRead)
        .arg(stats.kept);
}

} // namespace narute
