#pragma once

#include "directory-sim/business.h"
#include "directory-sim/listpage.h"

#include <QString>

namespace narute::sim {

// Layout C, the group pages reached from layout B: every entry starts at its
// title's shop link and runs to the next one (the last to the end of the
// page), the postal code ends at "&nbsp;".
class LayoutCWriter
{
public:
    static QString groupPage(const ListPage &page);
    static QString block(const Business &b);
};

} // namespace narute::sim
