/*
 * Renders layout C group pages, whose entries have no wrapping element: each is a heading, a genre
 * paragraph, the memo box, an address paragraph and the phone, URL and mail paragraphs shared with
 * layout B, and the page is framed with Layout::B.
 */
#include "directory-sim/layoutcwriter.h"

#include "directory-sim/htmlframe.h"
#include "directory-sim/layoutbwriter.h"
#include "directory-sim/pager.h"

using namespace Qt::StringLiterals;

namespace narute::sim {

QString LayoutCWriter::block(const Business &b)
{
    QString out = u"<h4><a href=\"/shop/%1/\" target=\"_blank\">%2</a></h4>\n<p class=\"genre\">%3</p>\n"_s.arg(
        b.shopId, b.nameMarkup(), b.category.toHtmlEscaped());
    out += LayoutBWriter::memoBox(b);
    out += u"<p><span class=\"inlineSmallHeader\">住所</span>"_s;
    // Here the postal code and the map link are set off with &nbsp; rather than the full-width
    // space and blank that layout B uses.
    if (!b.postalCode.isEmpty())
        out += u"〒"_s + b.postalCode + u"&nbsp;"_s;
    out += b.addressMarkup;
    if (b.mapButton)
        out += u"&nbsp;<a href=\"/shop/%1/map/\" target=\"_blank\">地図</a>"_s.arg(b.shopId);
    out += u"</p>\n"_s;
    return out + LayoutBWriter::phoneParagraph(b) + LayoutBWriter::urlParagraph(b) + LayoutBWriter::mailParagraph(b);
}

QString LayoutCWriter::groupPage(const ListPage &page)
{
    QString body = u"<div id=\"mainContents\">\n<div class=\"groupHeader\"><h2>"_s + page.heading.toHtmlEscaped()
        + u"</h2></div>\n<div class=\"groupResults\">\n"_s;
    for (const Business &b : page.entries)
        body += block(b);
    body += u"</div>\n<div class=\"bottomNav\">\n"_s + Pager::layoutB(page) + u"</div>\n</div>\n"_s;
    return HtmlFrame::page(Layout::B, page.heading, page.word, body);
}

} // namespace narute::sim
