#pragma once

#include "exclusioncolumns.h"

namespace narute {

// The rows, from the first, that the content of a file is told by.
inline constexpr qsizetype kColumnSampleRows = 1000;

// The columns of a customer file without captions, told by what they hold
// (the first rows are enough): mostly phone numbers, mostly mail addresses,
// an address, and the leftmost other text column as the name when there is
// an address to go with it. "Mostly" is more than half of the values given.
ExclusionColumns columnsByContent(const QList<CsvRow> &rows);

} // namespace narute
