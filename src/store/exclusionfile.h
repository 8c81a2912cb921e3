#pragma once

#include "listingkeys.h"
#include "storeresult.h"

#include <QList>
#include <QString>

namespace narute {

// One business of a customer file: its keys and the line it starts on
// (0-based).
struct ExclusionEntry
{
    ListingKeys keys;
    qsizetype line = 0;
};

struct ExclusionFileRead
{
    StoreResult status;
    QList<ExclusionEntry> entries;
};

// Files larger than this are refused rather than read into memory.
inline constexpr qint64 kExclusionFileLimit = 256LL * 1024 * 1024;

// Reads a customer file (CSV in code page 932 or UTF-8, with or without a
// header; see findExclusionColumns). A file that is missing, unreadable,
// binary, empty, has an unclosed quote or no usable column is a failure with
// its path and reason, and yields no entries. Rows without any key are left
// out.
ExclusionFileRead readExclusionFile(const QString &path);

} // namespace narute
