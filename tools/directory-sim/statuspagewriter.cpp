/*
 * Builds the pages without listings. page() maps a PageKind to its message lines and wraps them in
 * a message box inside HtmlFrame's frame for the layout. Busy instead returns a bare notice
 * without any frame. Count kinds add no lines, so page() with them gives an empty box. notFound()
 * and top() use the same box and frame.
 */
#include "directory-sim/statuspagewriter.h"

#include "directory-sim/htmlframe.h"
#include "directory-sim/listpage.h"

using namespace Qt::StringLiterals;

namespace narute::sim {

namespace {

QString messageBox(const QString &heading, const QString &lines)
{
    // The heading is escaped here, but the lines are inserted as given, so callers must pass ready
    // HTML.
    return u"<div id=\"main\">\n<div class=\"box-message\">\n<h2>"_s + heading.toHtmlEscaped() + u"</h2>\n"_s + lines
        + u"</div>\n</div>\n"_s;
}

QString breakdownList(const QList<BreakdownItem> &items)
{
    // This lead sentence must match the one TruthWriter::narrowingLink searches for, or the truth
    // loses its narrowing link.
    QString out = u"<p class=\"txt-lead\">●検索結果の業種内訳から業種を指定して絞り込んでください</p>\n<ul class=\"list-breakdown\">\n"_s;
    for (const BreakdownItem &item : items) {
        // The URL goes through htmlLink and the name is escaped. The count follows in full-width
        // parentheses, right after the link, with no space.
        out += u"<li><a href=\"%1\">%2</a>（%3件）</li>\n"_s.arg(htmlLink(item.url), item.name.toHtmlEscaped(),
                                                               QString::number(item.count));
    }
    return out + u"</ul>\n"_s;
}

// A notice an overloaded front server sends: no frame, and it ends with the
// message's last "。". The comment holds a sentence of another notice, so a
// reader that leaves comments in takes this page for that notice.
QString busyNotice()
{
    return u"<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\n"
           "<title>iタウンページ</title>\n</head>\n<body>\n<h1>iタウンページ</h1>\n"
           "<!-- 旧文言: 条件を再入力してください。 -->\n"
           "<p>ただいま大変混み合っております。しばらくしてからやりなおしてください。"_s;
}

} // namespace

QString StatusPageWriter::page(PageKind kind, Layout layout, const QString &heading, const QString &word,
                               const QList<BreakdownItem> &breakdown)
{
    // Used only in the candidates message; HtmlFrame receives the raw heading and word.
    const QString word1 = word.toHtmlEscaped();
    QString lines;
    switch (kind) {
    case PageKind::Count:
    case PageKind::CountAlt:
        break;
    case PageKind::TooMany:
        lines = u"<p>検索結果が1000件を越えました。</p>\n<p>検索条件を絞ってください。</p>\n"_s;
        break;
    case PageKind::TooManyIndustry:
        lines = u"<p>検索結果が1000件を越えました。</p>\n<p>検索条件を絞ってください。</p>\n"
                "<p>【業種を指定する】から業種を選んで、もう一度検索してください。</p>\n"_s;
        break;
    case PageKind::TooManyBreakdown:
        // Only this kind shows the breakdown argument; every other kind ignores it.
        lines = u"<p>検索結果が1000件を越えました。</p>\n<p>検索条件を絞ってください。</p>\n"_s + breakdownList(breakdown);
        break;
    case PageKind::TooManyCandidates:
        lines = u"<p>検索結果が1000件を越えました。</p>\n<p>「%1」には複数候補が存在します。</p>\n<p>検索条件を絞ってください。</p>\n"_s
                    .arg(word1);
        break;
    case PageKind::None:
        lines = u"<p>入力された検索条件に合致するものがありません。</p>\n<p>キーワードを変えて検索してください。</p>\n"_s;
        break;
    case PageKind::NoneIndustry:
        lines = u"<p>入力された業種に該当する業種がありません。</p>\n"_s;
        break;
    case PageKind::Reenter:
        lines = u"<p>条件を再入力してください。</p>\n"_s;
        break;
    case PageKind::Over5000:
        lines = u"<p>検索結果が5000件を越えました。</p>\n<p>地域や業種を変えて検索してください。</p>\n"_s;
        break;
    case PageKind::Busy:
        // Returns before the frame, unlike BusyHtml, which puts the same sentence inside the
        // normal frame.
        return busyNotice();
    case PageKind::BusyHtml:
        lines = u"<p>ただいま大変混み合っております。しばらくしてからやりなおしてください。</p>\n"_s;
        break;
    }
    return HtmlFrame::page(layout, heading, word, messageBox(heading, lines));
}

QString StatusPageWriter::notFound(Layout layout)
{
    // Same frame and box as the status pages, with the fixed heading used as both title and box
    // heading.
    return HtmlFrame::page(layout, u"ページが見つかりません"_s, QString(),
                           messageBox(u"ページが見つかりません"_s, u"<p>お探しのページは見つかりませんでした。</p>\n"_s));
}

QString StatusPageWriter::top(Layout layout)
{
    const QString lines = u"<p>業種・キーワード・地域から、お店や会社を探せます。</p>\n"
                          "<ul class=\"list-top\">\n<li><a href=\"/guide/\">はじめての方へ</a></li>\n"
                          "<li><a href=\"/help/\">よくあるご質問</a></li>\n</ul>\n"_s;
    return HtmlFrame::page(layout, u"iタウンページ トップ"_s, QString(), messageBox(u"iタウンページ"_s, lines));
}

} // namespace narute::sim
