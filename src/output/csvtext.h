#pragma once

#include "base/columnset.h"
#include "extract/listingrecord.h"

#include <QList>
#include <QString>

namespace narute {

// The records of a finished run as the export writes them: the header line
// when chosen, then one line per record (Set_Col_Data).
QString csvTextOf(const QList<RecData> &records, const ColumnSet &columns, bool withTitle);

} // namespace narute
