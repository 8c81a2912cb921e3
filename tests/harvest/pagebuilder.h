#pragma once

// Small result pages in the service's layouts, for the engine tests.

#include <QString>

namespace narute::testing {

inline QString entryB(int i)
{
    const QString n = QString::number(i);
    return QStringLiteral("<div class=\"normalResultsBox\"><h4 class=\"clearfix\"><a href=\"/shop/%1/\" target=\"_blank\">店%1</a></h4>"
                          "<p><span class=\"inlineSmallHeader\">TEL</span>03-0000-%1</p></div>\n")
        .arg(n);
}

// A layout B result page with entries first..first+count-1; nextPath (with
// "&amp;" separators) is the pager's link to the next page, if any.
inline QString pageB(int first, int count, int announced, const QString &nextPath = {})
{
    QString html = QStringLiteral("<!DOCTYPE html><html><head><title>検索結果</title></head><body>"
                                  "<!-- 広告枠 --><p>検索した結果 %1件</p>\n")
                       .arg(announced);
    for (int i = first; i < first + count; ++i)
        html += entryB(i);
    html += QStringLiteral("<div class=\"bottomNav\"><ul><li class=\"current\"><a href=\"javascript:void(0)\" "
                           "style=\"cursor: default\">1</a></li>");
    if (!nextPath.isEmpty())
        html += QStringLiteral("<li ><a href=\"%1\">次</a></li>").arg(nextPath);
    html += QStringLiteral("</ul></div></body></html>");
    return html;
}

inline QString entryA(int i)
{
    const QString n = QString::number(i);
    return QStringLiteral("<div class=\"box-shop-07\"><h2><a href=\"/shop/%1/\" target=\"_blank\">店%1</a></h2>"
                          "<table><tr><th>TEL</th><td>03-0000-%1</td></tr></table></div>"
                          "<ul class=\"list-status-01\"></ul>\n")
        .arg(n);
}

// A layout A page; a group listing block is added when groupPath is given.
inline QString pageA(int first, int count, int announced, const QString &nextPath = {},
                     const QString &groupPath = {})
{
    QString html = QStringLiteral("<html><body><p class=\"number m00\">検索結果<span>%1件</span></p>\n").arg(announced);
    for (int i = first; i < first + count; ++i)
        html += entryA(i);
    if (!groupPath.isEmpty())
        html += QStringLiteral("<div class=\"box-shop-07\"><h2><a href=\"/shop/g/\" target=\"_blank\">本店</a></h2>"
                               "<p>複数掲載あり <a href=\"%1\" target=\"_blank\">一覧</a></p></div>"
                               "<ul class=\"list-status-01\"></ul>\n")
                    .arg(groupPath);
    if (!nextPath.isEmpty())
        html += QStringLiteral("<div class=\"pager\"><a href=\"%1\">次へ</a></div>").arg(nextPath);
    html += QStringLiteral("</body></html>");
    return html;
}

// The pager of a group page whose current page is followed by a link to
// nextPath, when given.
inline QString groupPager(const QString &current, const QString &nextPath)
{
    QString html = QStringLiteral("<ul>") + current;
    if (!nextPath.isEmpty())
        html += QStringLiteral("<li ><a href=\"%1\">次</a></li>").arg(nextPath);
    return html + QStringLiteral("</ul>");
}

// A layout A group page with its own count line.
inline QString groupPageA(int first, int count, int announced, const QString &nextPath = {})
{
    QString html = QStringLiteral("<html><body><p class=\"number m00\">1～%1件/%1件</p>\n").arg(announced);
    for (int i = first; i < first + count; ++i)
        html += entryA(i);
    html += groupPager(QStringLiteral("<li class=\"current\"><span>1</span></li>"), nextPath);
    html += QStringLiteral("</body></html>");
    return html;
}

// A layout B entry that stands for a group listing.
inline QString groupEntryB(const QString &groupPath)
{
    return QStringLiteral("<div class=\"normalResultsBox\"><h4 class=\"clearfix\"><a href=\"/shop/g/\" target=\"_blank\">本店</a></h4>"
                          "<p>複数掲載あり <a href=\"%1\" target=\"_blank\">一覧</a></p></div>\n")
        .arg(groupPath);
}

// A layout C group page (the group pages reached from layout B); count is
// the text of its count.
inline QString groupPageC(int first, int entries, const QString &count, const QString &nextPath = {})
{
    QString html = QStringLiteral("<html><body><div class=\"groupResults\">");
    for (int i = first; i < first + entries; ++i)
        html += QStringLiteral("<h4><a href=\"/shop/%1/\" target=\"_blank\">店%1</a></h4>"
                               "<p><span class=\"inlineSmallHeader\">TEL</span>03-0000-%1</p>\n")
                    .arg(i);
    html += QStringLiteral("</div><div class=\"bottomNav\">");
    html += groupPager(QStringLiteral("<li class=\"current\"><a href=\"javascript:void(0)\" style=\"cursor: default\">1</a></li>"),
                       nextPath);
    html += QStringLiteral("<p><span>1～%1件/%2件</span></p></div></body></html>").arg(entries).arg(count);
    return html;
}

} // namespace narute::testing
