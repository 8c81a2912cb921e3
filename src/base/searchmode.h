#pragma once

#include <QString>

namespace narute {

// What a download searches for; the numbers are the history file's TypeID.
enum class SearchMode { Industry = 0, Keyword = 1, CompanyName = 2 };

// "業種", "キーワード" or "店舗・会社名": the mode as the progress dialog, the
// run log, the history list and the error report name it.
QString searchModeLabel(SearchMode mode);

} // namespace narute
