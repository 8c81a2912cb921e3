#pragma once

#include "base/columnset.h"
#include "extract/listingrecord.h"

#include <QList>

namespace narute {

// What an export writes, in any format: the records in the order they were
// kept, the chosen columns in the chosen order, and whether the captions
// come first (項目名を出力する).
struct ExportContent
{
    QList<RecData> records;
    ColumnSet columns;
    bool withTitle = false;
};

} // namespace narute
