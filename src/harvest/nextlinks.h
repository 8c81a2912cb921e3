#pragma once

#include "extract/runcontext.h"

#include <QString>

#include <optional>

// Reading the paging links and counts of result pages.
namespace narute::pager {

// The link that precedes position pos: the last "<a href=" ending at or
// before it, its target taken between the next two double quotes, with the
// base address in front and "&amp;" separators made plain; empty if none.
QString linkBefore(const QString &page, qsizetype pos, const QString &baseAddress);

// The next result page of a layout A page (the "次へ" link); empty if none.
QString nextLinkLayoutA(const QString &page, const QString &baseAddress);

// The next result page of a layout B page (the item after the current page
// in the pager, when it is a result link); empty if none.
QString nextLinkLayoutB(const QString &page, const QString &baseAddress);

// The markers of a group page in either layout.
struct GroupMarkers
{
    QStringView zeroPattern;
    QStringView firstPagePattern;
    QStringView countFrom;
    QStringView countEnd;
    QStringView currentPage;
};

const GroupMarkers &groupMarkers(GroupWalk walk);

// The number of entries a group's first page announces; nullopt when it is
// not a number, 0 when the markers are missing.
std::optional<qint32> groupCount(const QString &page, const GroupMarkers &markers);

// The next page of a group; empty if none.
QString groupNextLink(const QString &page, const GroupMarkers &markers, const QString &baseAddress);

} // namespace narute::pager
