/*
 * Builds one area's coverage record from what the run knew of it: counts copied from the paging
 * and from the acceptance step's per-area left-out tallies, plus flags that coverageOutcome turns
 * into the outcome. A null verdict means the first page was never read. leftOutSince yields those
 * per-area tallies by subtracting a snapshot taken before the area from one taken after.
 */
#include "areacoveragecount.h"

using namespace Qt::StringLiterals;

namespace narute {

AreaCoverage areaCoverageOf(const AreaFacts &facts)
{
    const FirstPageVerdict *verdict = facts.verdict;
    const AreaPaging &paging = facts.paging;
    AreaCoverage coverage;
    coverage.city = facts.city;
    coverage.category = facts.category;
    // The cap wins whenever it is above zero: cap 0 with total 37 announces 37, and cap 1000 with
    // total 2500 announces 1000.
    coverage.announced = !verdict ? 0 : verdict->cap > 0 ? verdict->cap : verdict->total;
    coverage.pagesRead = paging.pagesRead;
    // A first page that could not be fetched is a failed page too.
    coverage.pagesFailed = paging.pagesFailed + (!verdict && facts.failed ? 1 : 0);
    coverage.listingsRead = paging.listings;
    coverage.filtered = qint32(facts.leftOut.filtered);
    coverage.duplicates = qint32(facts.leftOut.duplicates);
    coverage.saved = qint32(facts.leftOut.saved);
    coverage.excluded = qint32(facts.leftOut.excluded);
    coverage.claimed = qint32(facts.leftOut.claimed);
    coverage.teamExcluded = qint32(facts.leftOut.teamExcluded);
    coverage.kept = facts.kept;

    AreaReading reading;
    // An area stopped before its first page was read failed only if the
    // fetch did.
    reading.error = facts.failed || (verdict && (verdict->unreadable || !verdict->countError.isEmpty()));
    reading.overCap = verdict && verdict->cap > 0;
    reading.noData = verdict && !verdict->hasData;
    // Any one of these marks the reading incomplete, so an area whose first page was never read
    // always counts as cut short.
    reading.cutShort = !verdict || facts.stopped || !paging.whole || paging.pagesFailed > 0 || paging.capReached;
    reading.announced = coverage.announced;
    reading.entriesRead = paging.entries;
    coverage.outcome = coverageOutcome(reading);
    if (!paging.lostField.isEmpty())
        coverage.note = paging.lostField + u"を読み取れませんでした（ページ構成が変わった可能性があります）"_s;
    return coverage;
}

LeftOutCounts leftOutSince(const LeftOutCounts &before, const LeftOutCounts &now)
{
    return LeftOutCounts{now.saved - before.saved,           now.excluded - before.excluded,
                         now.filtered - before.filtered,     now.duplicates - before.duplicates,
                         now.claimed - before.claimed,       now.teamExcluded - before.teamExcluded};
}

} // namespace narute
