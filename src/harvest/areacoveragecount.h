#pragma once

#include "firstpage.h"
#include "listingacceptance.h"
#include "pagewalker.h"

#include "base/areacoverage.h"

namespace narute {

// What a run knows of one area once it is done with it.
struct AreaFacts
{
    QString city;
    QString category;                         // the pass's category when minors are chosen
    const FirstPageVerdict *verdict = nullptr; // null: the first page was not read
    AreaPaging paging;
    LeftOutCounts leftOut;                    // what the area's listings lost, this area only
    qint32 kept = 0;
    bool failed = false;
    bool stopped = false;
};

// The area's coverage record and outcome.
AreaCoverage areaCoverageOf(const AreaFacts &facts);

// What was left out between two readings of the acceptance step's counts.
LeftOutCounts leftOutSince(const LeftOutCounts &before, const LeftOutCounts &now);

} // namespace narute
