#pragma once

#include "layoutreader.h"
#include "pagecontent.h"

#include <QString>
#include <QStringView>

namespace narute {

// Reads every entry block of a page with the given layout, then its pager.
// A block that cannot be cut makes the page's cut failure, and nothing else
// of the page is returned.
PageContent readPage(const LayoutReader &layout, QStringView page, const QString &baseAddress);

} // namespace narute
