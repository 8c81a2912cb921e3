#pragma once

#include "directory-sim/business.h"
#include "directory-sim/listpage.h"

#include <QString>

namespace narute::sim {

// Layout A, the layout mode C reads: every entry in a box-shop-07 block
// (the compact box-shop-08 blocks close a page) ending at the status list,
// fields in a table, line types as icons, a "次へ" pager. Values are written
// exactly as a reader takes them, since this layout's reader keeps them as cut.
class LayoutAWriter
{
public:
    static QString resultPage(const ListPage &page);
    static QString groupPage(const ListPage &page);
    static QString block(const Business &b, bool compact, const QString &groupUrl);
};

} // namespace narute::sim
