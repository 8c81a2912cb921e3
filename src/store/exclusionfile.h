#pragma once

#include "listingkeys.h"
#include "io/filewriteresult.h"

#include <QString>

#include <functional>

namespace narute {

// Files larger than this are refused: customer lists run to some hundred
// thousand lines, a few tens of MB at most; anything bigger is not one.
inline constexpr qint64 kExclusionFileLimit = 100LL * 1024 * 1024;
// How much of the file is read at a time.
inline constexpr qsizetype kExclusionReadPiece = 1024 * 1024;

// Takes the keys of one business of a customer file and the line it starts
// on (0-based).
using ExclusionSink = std::function<void(const ListingKeys &keys, qsizetype line)>;

// Reads a customer file (CSV in code page 932 or UTF-8, with or without a
// header; see findExclusionColumns) piece by piece, holding no more of it
// than the rows that tell its columns, and hands each business with a key to
// sink. A file that is missing, unreadable, too large, binary, empty, has an
// unclosed quote or no usable column is a failure with its path and reason;
// sink may have taken entries of it by then, which the caller drops. Rows
// without any key are left out.
FileWriteResult readExclusionFile(const QString &path, const ExclusionSink &sink,
                              qsizetype pieceBytes = kExclusionReadPiece);

} // namespace narute
