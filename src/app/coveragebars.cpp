/*
 * Folds per-pass area coverage records into one bar per municipality, keyed by city name. A hash
 * from city to index in the result list keeps each bar in the order its city was first seen.
 */
#include "coveragebars.h"

#include "coveragetablemodel.h"

#include <QHash>

namespace narute {

QList<CoverageBar> coverageBars(const QList<AreaCoverage> &areas)
{
    QList<CoverageBar> bars;
    QHash<QString, qsizetype> placeOf;
    for (const AreaCoverage &area : areas) {
        auto found = placeOf.constFind(area.city);
        if (found == placeOf.cend()) {
            // insert returns an iterator to the new entry, which holds the index the bar is about
            // to take.
            found = placeOf.insert(area.city, bars.size());
            bars.append(CoverageBar{area.city});
        }
        CoverageBar &bar = bars[*found];
        bar.kept += area.kept;
        bar.filtered += area.filtered;
        bar.duplicates += area.duplicates;
        // The four screens that drop already-known listings are summed into a single chart
        // segment.
        bar.screened += area.saved + area.excluded + area.claimed + area.teamExcluded;
        // The first pass that fell short names the flag; an error outranks it.
        if (coverageIncomplete(area.outcome)
            && (!bar.incomplete() || area.outcome == CoverageOutcome::Error))
            bar.incompleteOutcome = area.outcome;
    }
    return bars;
}

} // namespace narute
