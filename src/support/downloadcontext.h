#pragma once

#include "base/searchconditions.h"

#include <QString>

namespace narute {

// The download context of an error report (Down_Data): seven lines joined
// with CR LF, read from the window's conditions:
//   1. the search mode word: "業種", "キーワード" or "店舗・会社名";
//   2. the search value: every ticked minor category, trimmed, each followed
//      by "|" (industry search); the keyword or the name as typed otherwise;
//   3. the prefecture, trimmed;
//   4. every ticked municipality, trimmed, each followed by "|";
//   5. the field numbers of the twelve output positions joined with "|";
//   6. their output switches, "1" or "0", joined with "|";
//   7. the captions of the ticked options (項目名, quoting, fax, mail, high
//      speed, in that order) with nothing between them.
// Lists are in display order; an empty list leaves its line empty. Trimming
// removes ASCII spaces and tabs only, as the run does, so the report shows
// the names the run used.
QString downloadContextText(const SearchConditions &conditions);

} // namespace narute
