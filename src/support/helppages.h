#pragma once

#include <QString>
#include <QStringList>

namespace narute {

inline constexpr int kHelpPageCount = 13;
inline constexpr int kHelpVersionPage = 11;
// The team's shared store; after the version page, so the pages before keep
// their numbers.
inline constexpr int kHelpTeamPage = 12;

// The captions of the page buttons Opt_Help(0) to Opt_Help(12), in page order.
const QStringList &helpPageCaptions();

// The HTML text of a help page 0 to 10 or 12 (the version page is built
// from the program's own data); empty for any other index.
QString helpPageHtml(int index);

} // namespace narute
