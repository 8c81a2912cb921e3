/*
 * Reads page-level facts for the simulator tests: four next-page link finders, three of them
 * sharing one rule keyed on a current-page marker, and a first-page classifier that strips HTML
 * comments and tests status texts in a fixed order. The next-page links have "amp;" removed, while
 * the narrowing link from classify is kept as found in the page.
 */
#include "pagereader.h"

#include "markertext.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace narute::simtest {

using namespace markers;

namespace {

QString nextAfterCurrent(const QString &page, const QString &current, const QStringList &items)
{
    // Without the current-page marker there is no next link.
    const qsizetype p = find(page, current, 0);
    if (p < 0)
        return QString();
    const qsizetype s = p + current.size();
    bool more = false;
    // A next page exists only when some page-link item follows the current marker; otherwise this
    // is the last page.
    for (const QString &item : items)
        more = more || find(page, item, s) >= 0;
    if (!more)
        return QString();
    // The first link after the current marker is taken as the next page; 9 is the length of <a
    // href=".
    const qsizetype g = find(page, u"<a href=\""_s, s);
    const qsizetype h = find(page, u"\">"_s, g + 9);
    return h < 0 ? QString() : cut(page, g + 9, h).remove(u"amp;"_s).trimmed();
}

} // namespace

QString PageReader::nextResultA(const QString &page)
{
    const qsizetype p = find(page, u"次へ</a>"_s, 0);
    // Searching backward from 8 before "次へ</a>" finds the <a href= of the tag holding that label;
    // its quoted value is the link.
    const qsizetype a = p < 0 ? -1 : page.lastIndexOf(u"<a href="_s, p - 8, Qt::CaseInsensitive);
    const qsizetype q1 = a < 0 ? -1 : page.indexOf(u'"', a);
    const qsizetype q2 = q1 < 0 ? -1 : page.indexOf(u'"', q1 + 1);
    return q2 < 0 ? QString() : cut(page, q1 + 1, q2).remove(u"amp;"_s);
}

QString PageReader::nextResultB(const QString &page)
{
    return nextAfterCurrent(page, u"<a href=\"javascript:void(0)\" style=\"cursor: default\">"_s,
                            {u"<li ><a href=\"/dir_result/"_s, u"<li ><a href=\"/result/"_s});
}

QString PageReader::nextGroupA(const QString &page)
{
    return nextAfterCurrent(page, u"<li class=\"current\"><span>"_s, {u"<li ><a href=\"/result/"_s});
}

QString PageReader::nextGroupC(const QString &page)
{
    return nextAfterCurrent(page, u"<li class=\"current\"><a href=\"javascript:void(0)\" style=\"cursor: default\">"_s,
                            {u"<li ><a href=\"/result/"_s});
}

QString PageReader::withoutComments(const QString &text)
{
    QString out;
    qsizetype a = 0;
    while (true) {
        // Comments do not nest: each ends at the first "-->" after its "<!--", and an unclosed
        // comment drops the rest of the text.
        const qsizetype c = text.indexOf(u"<!--"_s, a);
        if (c < 0)
            return out + text.mid(a);
        out += cut(text, a, c);
        const qsizetype e = text.indexOf(u"-->"_s, c);
        if (e < 0)
            return out;
        a = e + 3;
    }
}

FirstPage PageReader::classify(const QString &raw, const QString &word)
{
    // Trimming comes before comment removal, so blanks beside a comment stay in the page.
    const QString page = withoutComments(raw.trimmed());
    FirstPage r;
    // Reads the number between open and close; a zero or unreadable count means no result.
    auto count = [&](const QString &open, const QString &close, bool trim) {
        const qsizetype a = page.indexOf(open);
        const qsizetype b = page.indexOf(close, a + open.size());
        const QString text = cut(page, a + open.size(), b);
        r.total = (trim ? text.trimmed() : text).toInt();
        if (r.total == 0)
            r.status = u"該当結果なし"_s;
    };
    // The first matching branch wins, so the order of these tests decides the status when a page
    // holds several of the texts.
    if (page.contains(u"検索結果<span>"_s)) {
        // This count form is read untrimmed, e.g. "検索結果<span>120件</span>" gives 120.
        count(u"検索結果<span>"_s, u"件</span>"_s, false);
    } else if (page.contains(u"検索した結果 "_s)) {
        // This form has a blank before the number and is trimmed, e.g. "検索した結果 120件" gives 120.
        count(u"検索した結果 "_s, u"件"_s, true);
    } else if (page.contains(u"検索条件を絞ってください"_s) || page.contains(u"検索結果が1000件を越えました"_s)) {
        const QString candidates = u"検索結果1,000件以上、複数候補がありましたので、データを取得できませんでした。"_s;
        const QString lead = u"●検索結果の業種内訳から業種を指定して絞り込んでください"_s;
        if (page.contains(u"には複数候補が存在します。"_s)) {
            r.status = candidates;
        } else if (page.contains(lead)) {
            // The word is looked for after the breakdown heading; the nearest <a href= before it
            // gives the quoted link, kept with its entities, and the total becomes 1000.
            const qsizetype d = page.indexOf(word, page.indexOf(lead) + lead.size());
            const qsizetype a = d < 0 ? -1 : page.lastIndexOf(u"<a href="_s, d - 8);
            const qsizetype q1 = a < 0 ? -1 : page.indexOf(u'"', a);
            const qsizetype q2 = q1 < 0 ? -1 : page.indexOf(u'"', q1 + 1);
            if (q2 < 0) {
                r.status = candidates;
            } else {
                r.narrowTo = cut(page, q1 + 1, q2);
                r.total = 1000;
            }
        } else {
            r.status = page.contains(u"【業種を指定する】"_s) ? u"【複数業種】候補ありますので、データを取得できませんでした。"_s
                                                             : u"検索結果1,000件以上、データを取得できませんでした。"_s;
        }
    } else if (page.contains(u"入力された業種に該当する業種がありません。"_s)
               || page.contains(u"入力された検索条件に合致するものがありません。"_s)) {
        r.status = u"該当結果なし"_s;
    } else if (page.contains(u"検索結果が5000件を越えました。"_s)) {
        r.status = u"検索結果5,000件以上なので、、データを取得できませんでした。"_s;
    } else if (page.contains(u"条件を再入力してください。"_s)) {
        r.status = u"該当結果なし"_s;
    } else {
        const QString busy = u"ただいま大変混み合っております。しばらくしてからやりなおしてください"_s;
        const qsizetype at = page.indexOf(busy);
        // The busy text counts only when the page ends in "。" lying after that text; any other
        // unrecognised page is a general error.
        const bool endsBusy = at >= 0 && page.endsWith(u'。') && page.size() - 1 >= at + busy.size();
        r.status = endsBusy ? u"通信エラー（iタウンページ混雑）、データを取得できませんでした。"_s
                            : u"エラー、データを取得できませんでした。"_s;
    }
    return r;
}

} // namespace narute::simtest
