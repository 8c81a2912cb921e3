/*
 * Renders layout A listing pages as HTML strings. resultPage and groupPage both build a main div
 * from a heading box, one block per entry and the layout A pager, then frame it with Layout::A;
 * they differ only in whether the count line is written. The blocks helper decides which trailing
 * entries get the compact box and which carry a group link in place of their memo, URL and mail.
 */
#include "directory-sim/layoutawriter.h"

#include "directory-sim/htmlframe.h"
#include "directory-sim/pager.h"

using namespace Qt::StringLiterals;

namespace narute::sim {

namespace {

// The postal code, when present, is followed by a full-width space before the address, and the map
// button links to the shop's map page by shopId.
QString addressRow(const Business &b)
{
    QString cell = u"<td>"_s;
    if (!b.postalCode.isEmpty())
        cell += u"〒"_s + b.postalCode + u"　"_s;
    cell += b.address();
    if (b.mapButton) {
        cell += u"<a href=\"/shop/%1/map/\" target=\"_blank\"><img src=\"/common/img/btn_map_01.gif\" alt=\"地図\" /></a>"_s
                    .arg(b.shopId);
    }
    return u"<tr>\n<th>住所</th>\n"_s + cell + u"</td>\n</tr>\n"_s;
}

QString phoneRow(const Business &b)
{
    // Icons are written in this table's order, whatever the order of the bits in lineKinds; all of
    // an entry's icons share one link to the phone mark guide, and an entry with no line kinds
    // gets no link.
    static const struct { unsigned kind; const char16_t *icon; const char16_t *alt; } icons[] = {
        {MainNumber, u"delegate", u"代表"},
        {FaxOnly, u"faxonly", u"FAX専用"},
        {PhoneAndFax, u"faxcombined", u"FAX兼用"},
        {SharpDial, u"sharp", u"＃ダイヤル"},
        {DialQ2, u"q2", u"ダイヤルＱ２"},
    };
    QString cell = u"<td>"_s;
    if (b.lineKinds) {
        cell += u"<a href=\"/guide/phonemark.html\" target=\"_blank\">"_s;
        for (const auto &i : icons) {
            if (b.lineKinds & i.kind) {
                cell += u"<img src=\"/common/img/icon_teltype-%1_01.gif\" alt=\"%2\" />"_s.arg(
                    QString::fromUtf16(i.icon), QString::fromUtf16(i.alt));
            }
        }
        cell += u"</a>"_s;
    }
    cell += b.boldNumber ? u"<b>"_s + b.number + u"</b>"_s : b.number;
    return u"<tr>\n<th>TEL</th>\n"_s + cell + u"</td>\n</tr>\n"_s;
}

QString mailRow(const Business &b)
{
    const QString cell = b.mailAsLink
        ? u"<a href=\"mailto:%1\"  onclick=\"openMail(this);\">%1</a>"_s.arg(b.mailCell)
        : b.mailCell;
    return u"<tr>\n<th>E-mail</th>\n<td>"_s + cell + u"</td>\n</tr>\n"_s;
}

// The range line runs from shownFirst to lastNumber: with firstNumber 21, ten entries and a total
// of 45 it reads 21～30件/45件, and a page with no entries reads 0～0件/45件.
QString listHead(const ListPage &page, bool withCount)
{
    QString out = u"<div class=\"box-result-head\">\n<h2 class=\"ttl-result\">"_s + page.heading.toHtmlEscaped()
        + u"</h2>\n"_s;
    if (withCount) {
        out += page.altCountForm
            ? u"<p class=\"txt-result\">「%1」を検索した結果 %2件</p>\n"_s.arg(page.word.toHtmlEscaped(), QString::number(page.total))
            : u"<p class=\"txt-result\">検索結果<span>%1件</span></p>\n"_s.arg(page.total);
    }
    out += u"<p class=\"number m00\">%1～%2件/%3件</p>\n</div>\n"_s
               .arg(page.shownFirst()).arg(page.lastNumber()).arg(page.total);
    return out;
}

// The compact count depends only on page number and total: page 1 of 10 listings gives (7 + 10) %
// 3 = 2, so the last two entries become compact, while page 2 gives 24 % 3 = 0. A page with a
// single entry never gets a compact block.
QString blocks(const ListPage &page)
{
    // The page's last few entries stand in the compact box; they always
    // follow every box-shop-07 block of the page.
    const int compact = (page.page * 7 + page.total) % 3;
    QString out = u"<!-- result list -->\n"_s;
    for (int i = 0; i < page.entries.size(); ++i) {
        const Business &b = page.entries.at(i);
        // A group link is made only for a group entry on a page given a groupUrl callback;
        // otherwise the empty string makes block write the single-shop form.
        const QString group = b.isGroup() && page.groupUrl ? page.groupUrl(b) : QString();
        out += LayoutAWriter::block(b, i >= page.entries.size() - compact && page.entries.size() > 1, group);
    }
    return out + u"<!-- /result list -->\n"_s;
}

} // namespace

QString LayoutAWriter::block(const Business &b, bool compact, const QString &groupUrl)
{
    QString out = compact ? u"<div class=\"box-shop-08\">\n"_s : u"<div class=\"box-shop-07\">\n"_s;
    out += u"<div class=\"head-shop\">\n<h2 class=\"ttl-shop\"><a href=\"/shop/%1/\" target=\"_blank\">%2</a></h2>\n"_s
               .arg(b.shopId, b.nameMarkup());
    // No paragraph may close between the title and the memo: the memo's end
    // is searched from the title, not from the memo's start.
    out += u"<span class=\"category\">"_s + b.category.toHtmlEscaped() + u"</span>\n</div>\n"_s;
    // A group entry shows its group link instead of the image and memo, and further down drops the
    // URL and mail rows.
    if (!groupUrl.isEmpty()) {
        out += u"<p class=\"txt-multi\">複数掲載あり <a href=\"%1\" target=\"_blank\">掲載一覧を見る</a></p>\n"_s
                   .arg(htmlLink(groupUrl));
    } else {
        if (b.imageBox)
            out += u"<div class=\"image\"><img src=\"/img/shop/%1.jpg\" alt=\"\" width=\"100\" height=\"75\" /></div>\n"_s.arg(b.shopId);
        if (!b.memoCell.isEmpty())
            out += u"<p>"_s + b.memoCell + u"</p>\n"_s;
    }
    out += u"<table class=\"tbl-shop\">\n"_s + addressRow(b) + phoneRow(b);
    if (groupUrl.isEmpty()) {
        if (!b.urlCell.isEmpty())
            out += u"<tr>\n<th>URL</th>\n<td>"_s + b.urlCell + u"</td>\n</tr>\n"_s;
        if (!b.mailCell.isEmpty())
            out += mailRow(b);
    }
    out += u"</table>\n<ul class=\"list-status-01\">\n<li><a href=\"/shop/%1/\">詳細を見る</a></li>\n</ul>\n</div>\n"_s
               .arg(b.shopId);
    return out;
}

QString LayoutAWriter::resultPage(const ListPage &page)
{
    const QString body = u"<div id=\"main\">\n"_s + listHead(page, true) + blocks(page) + Pager::layoutA(page)
        + u"</div>\n"_s;
    return HtmlFrame::page(Layout::A, page.heading, page.word, body);
}

QString LayoutAWriter::groupPage(const ListPage &page)
{
    const QString body = u"<div id=\"main\">\n"_s + listHead(page, false) + blocks(page) + Pager::layoutA(page)
        + u"</div>\n"_s;
    return HtmlFrame::page(Layout::A, page.heading, page.word, body);
}

} // namespace narute::sim
