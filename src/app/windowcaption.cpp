/*
 * Builds the main window's caption from the product title, the given year and the version text.
 */
#include "windowcaption.h"

#include "support/programinfo.h"

using namespace Qt::StringLiterals;

namespace narute {

QString windowCaption(int year)
{
    return productTitle() + u" "_s + QString::number(year) + u"　Ver "_s + versionNumberText();
}

} // namespace narute
