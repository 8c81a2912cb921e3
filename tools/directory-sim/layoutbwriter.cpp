/*
 * Renders layout B result pages and the paragraph pieces layout C reuses. resultPage writes the
 * heading and count, then one normalResultsBox per entry from block, then the layout B pager
 * inside the bottom navigation, and frames it with Layout::B. block assembles an entry from the
 * paragraph helpers; variant gives each shop its own choice between markup forms, so the choice
 * follows the shop id rather than the page.
 */
#include "directory-sim/layoutbwriter.h"

#include "directory-sim/htmlframe.h"
#include "directory-sim/pager.h"
#include "directory-sim/simrandom.h"

using namespace Qt::StringLiterals;

namespace narute::sim {

namespace {

// Three endings: a map link, a trailing blank before the close for some entries that have a postal
// code, or a plain close. The map link takes precedence over the blank.
QString addressParagraph(const Business &b)
{
    QString p = u"<p><span class=\"inlineSmallHeader\">住所</span> "_s;
    if (!b.postalCode.isEmpty())
        p += u"〒"_s + b.postalCode + u"　"_s;
    p += b.addressMarkup;
    if (b.mapButton)
        p += u" <a href=\"/shop/%1/map/\" target=\"_blank\">地図</a></p>\n"_s.arg(b.shopId);
    else if (!b.postalCode.isEmpty() && LayoutBWriter::variant(b, 1))
        p += u" </p>\n"_s;
    else
        p += u"</p>\n"_s;
    return p;
}

} // namespace

// Takes the low bit of stableHash keyed by which over the shop id, so different which values give
// separate choices for one entry.
bool LayoutBWriter::variant(const Business &b, int which)
{
    return stableHash(std::uint64_t(which), b.shopId) & 1;
}

QString LayoutBWriter::memoBox(const Business &b)
{
    // No memo means no coupon icon either: the whole box is left out.
    if (b.memoCell.isEmpty())
        return QString();
    return u"<div class=\"iconLinks\"><ul><li><img src=\"/img/icon_coupon.png\" alt=\"クーポン\"></li></ul></div>\n"
           "<p>\n\t\t"_s
        + b.memoCell + u"\n\t</p>\n"_s;
}

QString LayoutBWriter::phoneParagraph(const Business &b)
{
    static const struct { unsigned kind; const char16_t *mark; } marks[] = {
        {MainNumber, u"(代)"},
        {FaxOnly, u"F専"},
        {PhoneAndFax, u"F兼"},
        {SharpDial, u"(＃)"},
        {DialQ2, u"Ｑ２"},
    };
    QString p = u"<p><span class=\"inlineSmallHeader\">TEL</span>"_s;
    // Unlike layout A, each mark gets its own link to the phone mark guide, in this table's order;
    // the space before the number is written even when no mark is.
    for (const auto &m : marks) {
        if (b.lineKinds & m.kind)
            p += u"<a href=\"/guide/phonemark.html\" target=\"_blank\">"_s + QString::fromUtf16(m.mark) + u"</a>"_s;
    }
    p += u' ';
    p += b.boldNumber ? u"<b>"_s + b.number + u"</b>"_s : b.number;
    return p + u"</p>\n"_s;
}

QString LayoutBWriter::urlParagraph(const Business &b)
{
    if (b.urlCell.isEmpty())
        return QString();
    return u"<p><span class=\"inlineSmallHeader\">URL</span>"_s + b.urlCell + u"</ br></p>\n"_s;
}

QString LayoutBWriter::mailParagraph(const Business &b)
{
    if (b.mailCell.isEmpty())
        return QString();
    if (b.mailAsLink) {
        return u"<p><span class=\"inlineSmallHeader\">EMAIL</span><a href=\"mailto:%1\"  onclick=\"openMail(this);\">%1</a></p>\n"_s
            .arg(b.mailCell);
    }
    return u"<p><span class=\"inlineSmallHeader\">EMAIL</span>"_s + b.mailCell + u"</ br></p>\n"_s;
}

QString LayoutBWriter::block(const Business &b, const QString &groupUrl)
{
    // Some titles stand on a line of their own, as the service's templates do.
    const QString name = variant(b, 2) ? u"\n\t\t\t"_s + b.nameMarkup() + u"\n\t\t"_s : b.nameMarkup();
    QString out = u"<div class=\"normalResultsBox\">\n<h4 class=\"clearfix\"><a href=\"/shop/%1/\" target=\"_blank\">%2</a>"
                  "<span class=\"genre\">%3</span></h4>\n"_s.arg(b.shopId, name, b.category.toHtmlEscaped());
    // A group entry keeps only address and phone after its group link; memo, URL and mail are left
    // out.
    if (!groupUrl.isEmpty()) {
        out += u"<p class=\"multiple\">複数掲載あり <a href=\"%1\" target=\"_blank\">すべての掲載を見る</a></p>\n"_s
                   .arg(htmlLink(groupUrl));
        return out + addressParagraph(b) + phoneParagraph(b) + u"</div>\n"_s;
    }
    return out + memoBox(b) + addressParagraph(b) + phoneParagraph(b) + urlParagraph(b) + mailParagraph(b)
        + u"</div>\n"_s;
}

QString LayoutBWriter::resultPage(const ListPage &page)
{
    QString body = u"<div id=\"mainContents\">\n<div class=\"searchResultHeader\">\n<h2>"_s
        + page.heading.toHtmlEscaped() + u"</h2>\n"_s;
    body += page.altCountForm
        ? u"<p class=\"resultCount\">「%1」を検索した結果 %2件</p>\n"_s.arg(page.word.toHtmlEscaped(), QString::number(page.total))
        : u"<p class=\"resultCount\">検索結果<span>%1件</span></p>\n"_s.arg(page.total);
    body += u"</div>\n<!-- results -->\n"_s;
    for (const Business &b : page.entries)
        body += block(b, b.isGroup() && page.groupUrl ? page.groupUrl(b) : QString());
    body += u"<!-- /results -->\n<div class=\"bottomNav\">\n"_s + Pager::layoutB(page) + u"</div>\n</div>\n"_s;
    return HtmlFrame::page(Layout::B, page.heading, page.word, body);
}

} // namespace narute::sim
