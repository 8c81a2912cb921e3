#pragma once

#include "base/areacoverage.h"

#include <QList>
#include <QString>

namespace narute {

// One municipality's listings for the chart: what was kept and what each
// screen took out, over every category pass of the run.
struct CoverageBar
{
    QString city;
    qint32 kept = 0;
    qint32 filtered = 0;   // the fax and mail filters
    qint32 duplicates = 0;
    qint32 screened = 0;   // saved before or in an exclusion file
    // The worst outcome among its passes when one was not read whole.
    CoverageOutcome incompleteOutcome = CoverageOutcome::Unknown;

    bool incomplete() const { return incompleteOutcome != CoverageOutcome::Unknown; }
    qint32 total() const { return kept + filtered + duplicates + screened; }
    bool operator==(const CoverageBar &) const = default;
};

// The bars in the order the run first reached each municipality.
QList<CoverageBar> coverageBars(const QList<AreaCoverage> &areas);

} // namespace narute
