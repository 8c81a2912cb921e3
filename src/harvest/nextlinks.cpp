/*
 * Finds paging links in a result page by plain text markers: the next-page link in layouts A and
 * B, and the count and next link inside a group for group walks. Each link is the base address
 * plus the href text, with "amp;" removed so that "&amp;" becomes "&".
 */
#include "nextlinks.h"

#include "firstpage.h"

#include "extract/textmarkers.h"

using namespace Qt::StringLiterals;

namespace narute::pager {
namespace {

constexpr QStringView kCurrentPageB = u"<a href=\"javascript:void(0)\" style=\"cursor: default\">";
constexpr QStringView kLinkOpen = u"<a href=\"";
constexpr QStringView kLinkClose = u"\">";

QString withoutEntities(QString link)
{
    // Every "amp;" in the link is removed, including one that is not part of an entity.
    link.remove(u"amp;"_s);
    return link;
}

// The target of the first link at or after from: base + the text between
// `<a href="` and the next `">`.
QString linkFrom(const QString &page, qsizetype from, const QString &baseAddress)
{
    const qsizetype g = text::find(page, kLinkOpen, from);
    if (g == text::kNotFound)
        return {};
    const qsizetype h = text::find(page, kLinkClose, g + kLinkOpen.size());
    if (h == text::kNotFound)
        return {};
    return withoutEntities(baseAddress + text::between(page, g, kLinkOpen.size(), h)).trimmed();
}

} // namespace

QString linkBefore(const QString &page, qsizetype pos, const QString &baseAddress)
{
    // Takes the last "<a href=" that ends at or before pos, then the text between the next two
    // double quotes. Example: `<a href="/r?p=2&amp;q=1">次へ</a>` with pos at 次へ gives base +
    // "/r?p=2&q=1".
    const qsizetype a = text::findLastEndingAtOrBefore(page, u"<a href=", pos);
    if (a == text::kNotFound)
        return {};
    const qsizetype q1 = page.indexOf(u'"', a);
    const qsizetype q2 = q1 < 0 ? -1 : page.indexOf(u'"', q1 + 1);
    if (q2 < 0)
        return {};
    return withoutEntities(baseAddress + text::between(page, q1, 1, q2));
}

QString nextLinkLayoutA(const QString &page, const QString &baseAddress)
{
    const qsizetype p = text::find(page, u"次へ</a>");
    return p == text::kNotFound ? QString() : linkBefore(page, p, baseAddress);
}

QString nextLinkLayoutB(const QString &page, const QString &baseAddress)
{
    const qsizetype p = text::find(page, kCurrentPageB);
    if (p == text::kNotFound)
        return {};
    const qsizetype s = p + kCurrentPageB.size();
    // A result link must appear somewhere after the current-page marker; if none does, the current
    // page is taken as the last and no link is returned.
    if (text::find(page, u"<li ><a href=\"/dir_result/", s) == text::kNotFound
        && text::find(page, u"<li ><a href=\"/result/", s) == text::kNotFound)
        return {};
    return linkFrom(page, s, baseAddress);
}

const GroupMarkers &groupMarkers(GroupWalk walk)
{
    static const GroupMarkers layoutA{
        u"*検索結果<span>0件</span>*",
        u"*<p class=\"number m00\">*",
        u"<p class=\"number m00\">",
        u"件</p>",
        u"<li class=\"current\"><span>",
    };
    static const GroupMarkers layoutC{
        u"*検索した結果 0件*",
        u"*<a href=\"javascript:void(0)\" style=\"cursor: default\">*",
        u"<a href=\"javascript:void(0)\" style=\"cursor: default\">",
        u"件</span>",
        u"<li class=\"current\"><a href=\"javascript:void(0)\" style=\"cursor: default\">",
    };
    // Any walk other than LayoutA uses the layout C markers.
    return walk == GroupWalk::LayoutA ? layoutA : layoutC;
}

std::optional<qint32> groupCount(const QString &page, const GroupMarkers &markers)
{
    // The count is the text between "件/" (searched from countFrom) and countEnd; a missing marker
    // gives 0, not nullopt.
    static constexpr QStringView kCountOpen = u"件/";
    const qsizetype from = text::find(page, markers.countFrom);
    if (from == text::kNotFound)
        return 0;
    const qsizetype a = text::find(page, kCountOpen, from);
    if (a == text::kNotFound)
        return 0;
    const qsizetype b = text::find(page, markers.countEnd, a + kCountOpen.size());
    if (b == text::kNotFound)
        return 0;
    return parseCount(text::between(page, a, kCountOpen.size(), b));
}

QString groupNextLink(const QString &page, const GroupMarkers &markers, const QString &baseAddress)
{
    const qsizetype p = text::find(page, markers.currentPage);
    if (p == text::kNotFound)
        return {};
    const qsizetype s = p + markers.currentPage.size();
    // Only "/result/" links count as a following page here, not the "/dir_result/" links that
    // layout B also accepts.
    if (text::find(page, u"<li ><a href=\"/result/", s) == text::kNotFound)
        return {};
    return linkFrom(page, s, baseAddress);
}

} // namespace narute::pager
