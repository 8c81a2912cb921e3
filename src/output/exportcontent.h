#pragma once

#include "base/columnset.h"
#include "extract/recordsource.h"

namespace narute {

// What an export writes, in any format: the records in the order they were
// kept, the chosen columns in the chosen order, and whether the captions
// come first (項目名を出力する).
struct ExportContent
{
    RecordSource records;
    ColumnSet columns;
    bool withTitle = false;
};

} // namespace narute
