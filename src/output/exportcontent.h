#pragma once

#include "base/columnset.h"
#include "extract/recordsource.h"

namespace narute {

// What an export writes, in any format: the records in the order they were
// kept, the chosen columns in the chosen order, whether the captions come
// first (項目名を出力する), and what the records are (the workbook names its
// sheet after it; the CSVs do not use it).
struct ExportContent
{
    RecordSource records;
    ColumnSet columns;
    bool withTitle = false;
    QString title;
};

} // namespace narute
