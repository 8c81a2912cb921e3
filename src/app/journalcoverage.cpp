/*
 * Builds per-area coverage for a kept run from the run's journal, which is found by parsing its
 * start text and comparing times.
 */
#include "journalcoverage.h"

#include "journaloffer.h"

#include "harvest/runrecovery.h"

namespace narute {

QList<AreaCoverage> journalCoverage(const JournalSummary &journal)
{
    QList<AreaCoverage> areas;
    for (const JournalArea &area : journal.areas) {
        AreaCoverage earlier;
        earlier.city = area.city;
        earlier.kept = area.total;
        areas << area.coverage.value_or(earlier);
    }
    return areas;
}

std::optional<QList<AreaCoverage>> keptRunCoverage(const QString &dataFolder, const QDateTime &start)
{
    // Two invalid QDateTimes compare equal, so an invalid start is turned away before it could
    // match a journal whose start does not parse.
    if (!start.isValid())
        return std::nullopt;
    for (const JournalSummary &journal : journalsOf(dataFolder)) {
        if (runStartTime(journal.start.runStart) == start)
            return journalCoverage(journal);
    }
    return std::nullopt;
}

} // namespace narute
