/*
 * Gives the Japanese label of a search mode; any value other than the keyword and company cases
 * reads as 業種.
 */
#include "searchmode.h"

using namespace Qt::StringLiterals;

namespace narute {

QString searchModeLabel(SearchMode mode)
{
    switch (mode) {
    case SearchMode::Keyword: return u"キーワード"_s;
    case SearchMode::CompanyName: return u"店舗・会社名"_s;
    case SearchMode::Industry: break;
    }
    return u"業種"_s;
}

} // namespace narute
