/*
 * Finds the next-page links and group counts that readers put into PageContent. Each search goes
 * from a pager marker to a link target, which absoluteLink turns into a full address. Result pages
 * of layout A take the link just before the "次へ" label. Layout B result pages and group pages take
 * the first link after the current-page marker. groupCount cuts the number between "件/" and the
 * layout's end marker.
 */
#include "pagerlinks.h"

#include "counttext.h"
#include "textmarkers.h"

using namespace Qt::StringLiterals;

namespace narute::pager {
namespace {

constexpr text::Marker kCurrentPageB{u"<a href=\"javascript:void(0)\" style=\"cursor: default\">"};
constexpr text::Marker kLinkOpen{u"<a href=\""};
constexpr text::Marker kLinkClose{u"\">"};
constexpr text::Marker kResultItem{u"<li ><a href=\"/result/"};

// The base address followed by a link target of the page, with the
// "&amp;" separators made plain.
QString absoluteLink(const QString &baseAddress, QStringView target)
{
    // Every "amp;" anywhere in the joined text is removed, so "?a=1&amp;b=2" becomes "?a=1&b=2".
    QString link = baseAddress + target.toString();
    link.remove(u"amp;"_s);
    return link;
}

// The target of the first link at or after from: base + the text between
// `<a href="` and the next `">`.
QString linkFrom(QStringView page, qsizetype from, const QString &baseAddress)
{
    const qsizetype open = text::find(page, kLinkOpen, from);
    if (open == text::kNotFound)
        return {};
    const qsizetype target = open + kLinkOpen.size();
    const qsizetype close = text::find(page, kLinkClose, target);
    if (close == text::kNotFound)
        return {};
    // Trimming runs after the base is joined, so it clears blanks at the end of the target.
    return absoluteLink(baseAddress, page.sliced(target, close - target)).trimmed();
}

// The link after the current page of a pager, when the pager item that
// follows it is one of the given result links.
QString linkAfterCurrent(QStringView page, const text::Marker &currentPage, std::initializer_list<text::Marker> items,
                         const QString &baseAddress)
{
    // Only the first current-page marker of the page counts.
    const qsizetype current = text::find(page, currentPage);
    if (current == text::kNotFound)
        return {};
    const qsizetype after = current + currentPage.size();
    // Any listed item found anywhere after the marker is enough, and the link returned is always
    // the first link after the marker, whichever item matched.
    for (const text::Marker &item : items) {
        if (text::find(page, item, after) != text::kNotFound)
            return linkFrom(page, after, baseAddress);
    }
    return {};
}

} // namespace

const GroupPager kGroupPagerA{
    u"<p class=\"number m00\">",
    u"件</p>",
    u"<li class=\"current\"><span>",
};

// On layout C the count is searched from the current-page marker of layout B.
const GroupPager kGroupPagerC{
    kCurrentPageB,
    u"件</span>",
    u"<li class=\"current\"><a href=\"javascript:void(0)\" style=\"cursor: default\">",
};

QString linkBefore(QStringView page, qsizetype pos, const QString &baseAddress)
{
    const qsizetype link = text::findLastEndingAtOrBefore(page, u"<a href=", pos);
    if (link == text::kNotFound)
        return {};
    // "<a href=" holds no quote, so the first quote from its start opens the target; unlike
    // linkFrom, the result is not trimmed.
    const qsizetype open = page.indexOf(u'"', link);
    const qsizetype close = open < 0 ? -1 : page.indexOf(u'"', open + 1);
    if (close < 0)
        return {};
    return absoluteLink(baseAddress, page.sliced(open + 1, close - open - 1));
}

QString nextResultLinkA(QStringView page, const QString &baseAddress)
{
    const qsizetype label = text::find(page, u"次へ</a>");
    return label == text::kNotFound ? QString() : linkBefore(page, label, baseAddress);
}

QString nextResultLinkB(QStringView page, const QString &baseAddress)
{
    return linkAfterCurrent(page, kCurrentPageB, {u"<li ><a href=\"/dir_result/", kResultItem}, baseAddress);
}

std::optional<qint32> groupCount(QStringView page, const GroupPager &pager)
{
    // For example, with countEnd "件</p>", the text "1-20件/45件</p>" after countFrom gives "45" to
    // parseCount, which yields 45.
    static constexpr text::Marker kCountOpen{u"件/"};
    const qsizetype from = text::find(page, pager.countFrom);
    if (from == text::kNotFound)
        return 0;
    const qsizetype open = text::find(page, kCountOpen, from);
    if (open == text::kNotFound)
        return 0;
    const qsizetype count = open + kCountOpen.size();
    const qsizetype end = text::find(page, pager.countEnd, count);
    if (end == text::kNotFound)
        return 0;
    return parseCount(page.sliced(count, end - count));
}

QString groupNextLink(QStringView page, const GroupPager &pager, const QString &baseAddress)
{
    return linkAfterCurrent(page, pager.currentPage, {kResultItem}, baseAddress);
}

} // namespace narute::pager
