#pragma once

#include "base/netmode.h"
#include "extract/pagecontent.h"

#include <QString>
#include <QStringView>

#include <array>

namespace narute {

// How the page walker reads one paging: the result pages of an area in the
// layout of the communication mode (Get_CompData), or the pages of a group
// listing (Get_CompData_Sub for layout A, Get_CompData_Sub2 for layout C).
struct PageSeries
{
    // Group pages are read without comments and trimmed; only the first must
    // show the group's page marker, and it carries the group's count.
    bool group = false;
    // A page that says it lists nothing ends the paging, and so does one that
    // shows none of the list patterns; unused slots stay empty.
    std::array<QStringView, 2> emptyPatterns;
    std::array<QStringView, 2> listPatterns;
    PageContent (*read)(QStringView page, const QString &baseAddress) = nullptr;
    const PageSeries *groups = nullptr;        // the paging a group listing on these pages opens
    QStringView groupTag;  // the procedure name reported with a group count that is not a number
};

// The result pages of an area: layout A in mode C, layout B in modes A and B.
const PageSeries &resultPages(NetMode netMode);

} // namespace narute
