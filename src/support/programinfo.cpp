/*
 * Returns fixed texts for the title, maker and home page, and builds the version string from the
 * NARUTE_VERSION_MAJOR, _MINOR and _PATCH macros.
 */
#include "programinfo.h"

using namespace Qt::StringLiterals;

namespace narute {

QString productTitle()
{
    return u"企業･顧客リスト作成ツール　TARVO ナルテ"_s;
}

QString versionNumberText()
{
    // For example, macros 1, 2 and 0 give "1.2.0".
    return u"%1.%2.%3"_s.arg(NARUTE_VERSION_MAJOR).arg(NARUTE_VERSION_MINOR).arg(NARUTE_VERSION_PATCH);
}

QString reportAppType()
{
    // The result is the title, " Ver ", then the version number.
    return productTitle() + u" Ver "_s + versionNumberText();
}

QString makerName()
{
    return u"kestrow"_s;
}

QString homePageUrl()
{
    return u"https://kestrow.example/"_s;
}

} // namespace narute
