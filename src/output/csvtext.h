#pragma once

#include "base/columnset.h"
#include "extract/recordsource.h"

#include <QString>

namespace narute {

// The records of a finished run as the export writes them: the header line
// when chosen, then one line per record (Set_Col_Data).
QString csvTextOf(const RecordSource &records, const ColumnSet &columns, bool withTitle);

} // namespace narute
