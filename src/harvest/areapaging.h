#pragma once

#include "extract/runcontext.h"

#include <QString>

namespace narute {

class HarvestContext;

// Reads every result page of one area, starting from url, with the page
// reader of the communication mode (layout A in mode C, layout B otherwise),
// and returns their CSV lines. total becomes the number of records produced.
// A page that cannot be read ends the paging; what the earlier pages gave
// is kept.
QString Get_CompData(HarvestContext &context, const QString &url, qint32 &total, const QString &prefecture,
                     const QString &city, const QString &searchWord);

// Reads every page of a group listing (Get_CompData_Sub for layout A,
// Get_CompData_Sub2 for layout C) and advances counter by the group's
// records less one; the reader of the listing counts the group itself.
QString walkGroupPages(HarvestContext &context, GroupWalk walk, const QString &url, int &counter,
                       const QString &prefecture, const QString &city, const QString &searchWord);

} // namespace narute
