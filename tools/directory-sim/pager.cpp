/*
 * Renders the pager markup under a result list in two layouts. Both share one window of page links
 * and differ only in the current-page item and the wrapping elements. Layout B also adds a
 * from～to/total count line after the list.
 */
#include "directory-sim/pager.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace narute::sim {

namespace {

// How many page links stand on either side of the current page.
constexpr int kWindow = 4;

QString item(const ListPage &page, int n)
{
    return u"<li ><a href=\"%1\">%2</a></li>\n"_s.arg(htmlLink(page.pageUrl(n)), QString::number(n));
}

// Builds the previous link, up to kWindow earlier pages, the given current item, up to kWindow
// later pages and the next link. For page 7 of 20 this gives 前へ, 3 to 6, 7, 8 to 11 and 次へ, while
// page 1 gets no 前へ link.
QString around(const ListPage &page, const QString &current)
{
    QString out;
    if (page.page > 1)
        out += u"<li class=\"prev\"><a href=\"%1\">前へ</a></li>\n"_s.arg(htmlLink(page.pageUrl(page.page - 1)));
    for (int n = std::max(1, page.page - kWindow); n < page.page; ++n)
        out += item(page, n);
    out += current;
    for (int n = page.page + 1; n <= std::min(page.pageCount, page.page + kWindow); ++n)
        out += item(page, n);
    if (page.page < page.pageCount)
        out += u"<li class=\"next\"><a href=\"%1\">次へ</a></li>\n"_s.arg(htmlLink(page.pageUrl(page.page + 1)));
    return out;
}

} // namespace

QString Pager::layoutA(const ListPage &page)
{
    const QString current = u"<li class=\"current\"><span>%1</span></li>\n"_s.arg(page.page);
    return u"<div class=\"pager\">\n<ul>\n"_s + around(page, current) + u"</ul>\n</div>\n"_s;
}

QString Pager::layoutB(const ListPage &page)
{
    const QString current =
        u"<li class=\"current\"><a href=\"javascript:void(0)\" style=\"cursor: default\">%1</a></li>\n"_s.arg(page.page);
    return u"<div class=\"pagerBox\">\n<ul class=\"pager\">\n"_s + around(page, current)
        + u"</ul>\n<p class=\"pagerCount\"><span>%1～%2件/%3件</span></p>\n</div>\n"_s
              .arg(page.shownFirst()).arg(page.lastNumber()).arg(page.total);
}

} // namespace narute::sim
