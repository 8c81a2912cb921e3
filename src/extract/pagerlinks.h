#pragma once

#include "marker.h"

#include <QString>
#include <QStringView>

#include <optional>

// The paging links and the group count of result and group pages.
namespace narute::pager {

// The link that precedes position pos: the last "<a href=" ending at or
// before it, its target taken between the next two double quotes, with the
// base address in front and "&amp;" separators made plain; empty if none.
QString linkBefore(QStringView page, qsizetype pos, const QString &baseAddress);

// The next result page of a layout A page (the "次へ" link); empty if none.
QString nextResultLinkA(QStringView page, const QString &baseAddress);

// The next result page of a layout B page (the item after the current page
// in the pager, when it is a result link); empty if none.
QString nextResultLinkB(QStringView page, const QString &baseAddress);

// Where a group page of one layout shows its count and its current page.
struct GroupPager
{
    text::Marker countFrom;   // the count follows the first "件/" after this
    text::Marker countEnd;
    text::Marker currentPage;
};

extern const GroupPager kGroupPagerA;
extern const GroupPager kGroupPagerC;

// The number of listings a group page announces; nullopt when it is not a
// number, 0 when the markers are missing.
std::optional<qint32> groupCount(QStringView page, const GroupPager &pager);

// The next page of a group; empty if none.
QString groupNextLink(QStringView page, const GroupPager &pager, const QString &baseAddress);

} // namespace narute::pager
