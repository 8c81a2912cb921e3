#pragma once

#include <QString>

namespace narute {

// The form names and readings are compared in: half-width katakana and
// full-width Latin letters widened or narrowed as NFKC does (ﾎﾟ becomes ポ),
// hiragana turned into katakana, letters in lower case, blanks dropped.
QString foldReading(const QString &text);

// Whether what the user typed into the municipality filter finds the row:
// a part of its name or of its reading, in hiragana, katakana or
// half-width katakana. Nothing typed finds every row.
bool matchesNameOrReading(const QString &name, const QString &reading, const QString &typed);

} // namespace narute
