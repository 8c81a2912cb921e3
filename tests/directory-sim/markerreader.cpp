/*
 * Reads directory pages by fixed markers. It extracts entries from result pages of three layouts,
 * finds the next-page link of result and group pages, and classifies the first result page. Every
 * search goes through find, which is case-insensitive and turns a negative start into -1; a failed
 * search therefore makes every search chained on it fail too, and callers test only the final
 * positions. The entry readers cut the page into blocks and move a cursor forward through each
 * block field by field, with layouts B and C sharing readBC. classify strips HTML comments first,
 * so a commented-out message cannot decide the page kind.
 */
#include "markerreader.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace narute::simtest {

namespace {

qsizetype find(const QString &text, const QString &marker, qsizetype from)
{
    // A negative from means an earlier marker was missing; returning -1 instead of searching from
    // the start passes that failure on.
    return from < 0 ? -1 : text.indexOf(marker, from, Qt::CaseInsensitive);
}

// Start of the last marker that ends before pos.
qsizetype lastBefore(const QString &text, const QString &marker, qsizetype pos)
{
    // Searching back from pos minus the marker length means a match must end at or before pos: for
    // the marker </a> and pos 10, the search starts at 6. A pos shorter than the marker gives -1.
    return pos - marker.size() < 0 ? -1 : text.lastIndexOf(marker, pos - marker.size(), Qt::CaseInsensitive);
}

QString cut(const QString &text, qsizetype from, qsizetype to)
{
    // Takes the half-open range [from, to); for example, cut on "abcdef" from 1 to 4 gives "bcd".
    return text.mid(from, to - from);
}

QString clean(QString value)
{
    // Line breaks are removed everywhere, and then only ASCII spaces and tabs are trimmed from
    // both ends; a full-width space stays.
    value.remove(u'\r').remove(u'\n');
    qsizetype b = 0;
    qsizetype e = value.size();
    while (b < e && (value.at(b) == u' ' || value.at(b) == u'\t'))
        ++b;
    while (e > b && (value.at(e - 1) == u' ' || value.at(e - 1) == u'\t'))
        --e;
    return value.mid(b, e - b);
}

QString repairUrl(QString url)
{
    const QStringList from = {u"hhttp://"_s, u"http:///"_s, u"http//"_s, u"http://:"_s, u"http::"_s, u"httpwww"_s, u"<br />"_s};
    const QStringList to = {u"http://"_s, u"http://"_s, u"http://"_s, u"http://"_s, u"http:"_s, u"http://www"_s, u"、"_s};
    for (qsizetype i = 0; i < from.size(); ++i)
        url.replace(from.at(i), to.at(i));
    if (url.endsWith(u'、'))
        url.chop(1);
    return url;
}

QString mailValue(QString mail)
{
    // Line breaks between addresses become separators: "a@x<br />b@y<br />" gives "a@x;b@y;" and
    // then "a@x;b@y".
    mail.replace(u"<br />"_s, u";"_s);
    if (mail.endsWith(u';'))
        mail.chop(1);
    return mail;
}

QString lineType(const QString &block, const QStringList &marks)
{
    // Parallel to marks by index. A block containing the marks at index 1 and index 0 yields
    // "代表:FAX専用", always in list order, wherever the marks appear in the block.
    static const QStringList words = {u"代表"_s, u"FAX専用"_s, u"Fax兼用"_s, u"＃ダイヤル"_s, u"ダイヤルＱ２"_s};
    QStringList found;
    for (qsizetype i = 0; i < marks.size(); ++i) {
        if (block.contains(marks.at(i)))
            found.append(words.at(i));
    }
    return found.join(u':');
}

// The group link of a block marked "複数掲載あり", or empty.
QString groupLink(const QString &block)
{
    // A block without the multi-listing label never yields a link, even when a group href is
    // present.
    if (!block.contains(u"複数掲載あり"_s))
        return QString();
    const qsizetype g = find(block, u"href=\"/result/group.html"_s, 0);
    const qsizetype t = find(block, u" target=\"_blank"_s, g);
    if (g < 0 || t < 0)
        return QString();
    // g + 6 skips href=" and t - 1 drops the closing quote before target, leaving the relative
    // group path.
    return cut(block, g + 6, t - 1).remove(u"amp;"_s);
}

// Blocks between a start marker and an end found by endOf.
template <typename EndOf>
QList<QString> blocks(const QString &page, const QStringList &starts, EndOf endOf)
{
    QList<QString> out;
    qsizetype p = 0;
    while (p >= 0) {
        qsizetype s = -1;
        qsizetype len = 0;
        // Start markers are tried in list order, and the first one found anywhere after p wins,
        // even when a later marker in the list occurs earlier in the page.
        for (const QString &start : starts) {
            s = find(page, start, p);
            len = start.size();
            if (s >= 0)
                break;
        }
        if (s < 0)
            break;
        const qsizetype begin = s + len;
        // endOf receives the position just past the start marker. A negative end takes the rest of
        // the page and, through p, ends the loop after this block.
        const qsizetype e = endOf(begin);
        out.append(e < 0 ? page.mid(begin) : cut(page, begin, e));
        // The next search resumes at this end; for layouts whose blocks end at the next start
        // marker, that is exactly where the next block begins.
        p = e;
    }
    return out;
}

QString nextAfterCurrent(const QString &page, const QString &current, const QStringList &items)
{
    // current marks the current page in the pager; with no current marker there is no next page.
    const qsizetype p = find(page, current, 0);
    if (p < 0)
        return QString();
    const qsizetype s = p + current.size();
    bool more = false;
    // A later item link proves that a following page exists; without one, the current page is the
    // last.
    for (const QString &item : items)
        more = more || find(page, item, s) >= 0;
    if (!more)
        return QString();
    // The next page is the first link after the current marker; 9 skips <a href=", and the value
    // runs to the closing "> with amp; removed.
    const qsizetype g = find(page, u"<a href=\""_s, s);
    const qsizetype h = find(page, u"\">"_s, g + 9);
    return h < 0 ? QString() : cut(page, g + 9, h).remove(u"amp;"_s).trimmed();
}

} // namespace

QList<ReadEntry> MarkerReader::layoutA(const QString &page)
{
    // Icon file names, in the order that lineType maps to its words.
    static const QStringList icons = {u"icon_teltype-delegate_01.gif"_s, u"icon_teltype-faxonly_01.gif"_s,
                                      u"icon_teltype-faxcombined_01.gif"_s, u"icon_teltype-sharp_01.gif"_s,
                                      u"icon_teltype-q2_01.gif"_s};
    QList<ReadEntry> out;
    // A block starts at either shop box class and ends at the status list that closes each entry.
    const auto texts = blocks(page, {u"<div class=\"box-shop-07\">"_s, u"<div class=\"box-shop-08\">"_s},
                              [&](qsizetype b) { return find(page, u"<ul class=\"list-status-01\">"_s, b); });
    for (const QString &block : texts) {
        ReadEntry e;
        e.groupUrl = groupLink(block);
        // A group listing records only its link.
        if (!e.groupUrl.isEmpty()) {
            out.append(e);
            continue;
        }
        const qsizetype n1 = find(block, u"target=\"_blank\">"_s, 0);
        const qsizetype n2 = find(block, u"</a></h2"_s, n1);
        // Appended empty, so the result keeps one entry per block.
        if (n1 < 0 || n2 < 0) {
            out.append(e);
            continue;
        }
        e.name = cut(block, n1 + 16, n2);
        qsizetype q = n2;
        const qsizetype image = find(block, u"<div class=\"image\">"_s, q);
        // If the image box has no closing div, q becomes -1 and every later cursor search fails;
        // the mailto search from 0 still runs.
        if (image >= 0)
            q = find(block, u"</div>"_s, image + 19);
        const qsizetype a = find(block, u"<p>"_s, q);
        const qsizetype b = find(block, u"</p>"_s, q);
        if (a >= 0 && b >= 0) {
            e.memo = cut(block, a + 3, b);
            if (e.memo.contains(u"<a href="_s))
                e.memo.clear();
        }
        const qsizetype h = find(block, u"<th>住所</th>"_s, q);
        if (h >= 0) {
            q = h;
            const qsizetype z = find(block, u"<td>〒"_s, h);
            qsizetype start = -1;
            if (z >= 0) {
                // The postal code lies between <td>〒 (5 characters) and the first full-width space
                // after it; the address starts one character after that space.
                const qsizetype w = find(block, u"\u3000"_s, z);
                if (w >= 0) {
                    e.postalCode = cut(block, z + 5, w);
                    start = w + 1;
                }
            } else {
                const qsizetype d = find(block, u"<td>"_s, h);
                start = d < 0 ? -1 : d + 4;
            }
            if (start >= 0) {
                // A map button means the address cell ends in a shop link, so the address stops at
                // that link instead of at </td>.
                const qsizetype end = find(block, u"btn_map_01.gif"_s, start) >= 0 ? find(block, u"<a href=\"/shop/"_s, h)
                                                                                  : find(block, u"</td>"_s, h);
                if (end >= 0) {
                    e.address = cut(block, start, end);
                    q = end;
                }
            }
        }
        if (find(block, u"<td><a href=\"/guide/phonemark.html"_s, q) >= 0)
            e.lineType = lineType(block, icons);
        const qsizetype tel = find(block, u"<th>TEL</th>"_s, q);
        if (tel >= 0) {
            q = tel;
            const qsizetype c = find(block, u"</td>"_s, tel);
            const bool marked = find(block, u"<td><a href=\"/guide/phonemark.html"_s, tel) >= 0;
            const QString opener = marked ? u"</a>"_s : u"<td>"_s;
            // With a phone mark the number follows the mark's </a>, otherwise it follows the
            // cell's <td>. Taking the last opener before </td> keeps earlier cells out of the
            // number.
            const qsizetype s = c < 0 ? -1 : lastBefore(block, opener, c);
            if (s >= 0) {
                e.number = cut(block, s + opener.size(), c).remove(u"<b>"_s).remove(u"</b>"_s);
                q = c;
            }
        }
        const qsizetype urlHeader = find(block, u"<th>URL</th>"_s, q);
        if (urlHeader >= 0) {
            q = urlHeader;
            const qsizetype d = find(block, u"<td>"_s, urlHeader);
            const qsizetype c = find(block, u"</td>"_s, urlHeader);
            if (d >= 0 && c >= 0) {
                e.url = repairUrl(cut(block, d + 4, c));
                q = c;
            }
        }
        // Searched from the block start, independent of q; the E-mail row is only the fallback.
        const qsizetype m = find(block, u"<a href=\"mailto:"_s, 0);
        if (m >= 0) {
            const qsizetype o = find(block, u"\"  onclick=\"openMail"_s, m);
            if (o >= 0)
                e.mail = mailValue(cut(block, m + 16, o));
        } else {
            const qsizetype mh = find(block, u"<th>E-mail</th>"_s, q);
            const qsizetype d = find(block, u"<td>"_s, mh);
            const qsizetype c = find(block, u"</td>"_s, mh);
            if (mh >= 0 && d >= 0 && c >= 0)
                e.mail = mailValue(cut(block, d + 4, c));
        }
        out.append(e);
    }
    return out;
}

namespace {

// The reading both layouts B and C share once name and block are known.
ReadEntry readBC(const QString &block, qsizetype q, bool layoutC)
{
    // Text marks rather than icons, in the same order as the lineType words.
    static const QStringList marks = {u"(代)"_s, u"F専"_s, u"F兼"_s, u"(＃)"_s, u"Ｑ２"_s};
    ReadEntry e;
    const qsizetype memoBox = find(block, u"<div class=\"iconLinks\">"_s, q);
    if (memoBox >= 0) {
        // 23 is the length of the icon-links opening tag; the memo is the first paragraph after
        // that box.
        q = find(block, u"</div>"_s, memoBox + 23);
        const qsizetype a = find(block, u"<p>"_s, q);
        const qsizetype b = find(block, u"</p>"_s, q);
        if (a >= 0 && b >= 0) {
            e.memo = cut(block, a + 3, b);
            if (e.memo.contains(u"<a href="_s))
                e.memo.clear();
        }
    }
    const qsizetype h = find(block, u"<span class=\"inlineSmallHeader\">住所"_s, q);
    if (h >= 0) {
        q = h;
        // Layout B marks the postal code with </span> and a space and ends it with a full-width
        // space; layout C uses 〒 and &nbsp;.
        const QString postalMark = layoutC ? u"〒"_s : u"</span> 〒"_s;
        const QString postalEnd = layoutC ? u"&nbsp;"_s : u"\u3000"_s;
        const QStringList withPostal = layoutC ? QStringList{u"&nbsp;<a href="_s, u"</p>"_s}
                                               : QStringList{u" <a href=\"/shop/"_s, u" </p>"_s, u"</p>"_s};
        const QStringList withoutPostal = layoutC ? QStringList{u"&nbsp;<a href="_s, u"</p>"_s}
                                                  : QStringList{u" <a href="_s, u"</p>"_s};
        const qsizetype z = find(block, postalMark, h);
        qsizetype start = -1;
        QStringList ends;
        if (z >= 0) {
            const qsizetype w = find(block, postalEnd, z);
            if (w >= 0) {
                e.postalCode = cut(block, z + postalMark.size(), w);
                start = w + postalEnd.size();
                ends = withPostal;
            }
        } else {
            const QString opener = layoutC ? u"</span>"_s : u"</span> "_s;
            const qsizetype s = find(block, opener, h);
            start = s < 0 ? -1 : s + opener.size();
            ends = withoutPostal;
        }
        // The first end marker in list order that occurs after start is used, not the nearest one;
        // a missing start skips them all.
        for (const QString &end : ends) {
            const qsizetype at = find(block, end, start);
            if (start >= 0 && at >= 0) {
                // Non-breaking space entities are stripped from the address after cutting.
                e.address = cut(block, start, at).remove(u"&nbsp;"_s);
                q = at;
                break;
            }
        }
    }
    if (find(block, u"<a href=\"/guide/phonemark.html"_s, q) >= 0)
        e.lineType = lineType(block, marks);
    const qsizetype tel = find(block, u"<span class=\"inlineSmallHeader\">TEL</span>"_s, q);
    if (tel >= 0) {
        q = tel;
        const qsizetype c = find(block, u"</p>"_s, tel);
        const bool marked = find(block, u"<a href=\"/guide/phonemark.html"_s, tel) >= 0;
        const QString opener = marked ? u"</a>"_s : u"</span>"_s;
        // As in layout A, except that the cell ends with </p> and the plain opener is </span>.
        const qsizetype s = c < 0 ? -1 : lastBefore(block, opener, c);
        if (s >= 0) {
            e.number = cut(block, s + opener.size(), c).remove(u"<b>"_s).remove(u"</b>"_s);
            q = c;
        }
    }
    const qsizetype urlHeader = find(block, u"<span class=\"inlineSmallHeader\">URL</span>"_s, q);
    if (urlHeader >= 0) {
        q = urlHeader;
        const qsizetype d = find(block, u"</span>"_s, urlHeader);
        // Both the URL cell and the e-mail cell end at </ br>; 7 skips </span>.
        const qsizetype c = find(block, u"</ br>"_s, urlHeader);
        if (d >= 0 && c >= 0) {
            e.url = repairUrl(cut(block, d + 7, c));
            q = c;
        }
    }
    const qsizetype m = find(block, u"<a href=\"mailto:"_s, 0);
    if (m >= 0) {
        const qsizetype o = find(block, u"\"  onclick=\"openMail"_s, m);
        if (o >= 0)
            e.mail = mailValue(cut(block, m + 16, o));
    } else {
        const qsizetype mh = find(block, u"<span class=\"inlineSmallHeader\">EMAIL</span>"_s, q);
        const qsizetype d = find(block, u"</span>"_s, mh);
        const qsizetype c = find(block, u"</ br>"_s, mh);
        if (mh >= 0 && d >= 0 && c >= 0)
            e.mail = mailValue(cut(block, d + 7, c));
    }
    // The caller cleans the name, and lineType is built from fixed words, so neither is cleaned
    // here.
    for (QString *v : {&e.number, &e.postalCode, &e.address, &e.url, &e.mail, &e.memo})
        *v = clean(*v);
    return e;
}

} // namespace

QList<ReadEntry> MarkerReader::layoutB(const QString &page)
{
    const QString start = u"<div class=\"normalResultsBox\">"_s;
    QList<ReadEntry> out;
    const auto texts = blocks(page, {start}, [&](qsizetype b) {
        // Each box ends at the start of the next box, and the last one ends at the bottom
        // navigation.
        const qsizetype next = find(page, start, b);
        return next >= 0 ? next : find(page, u"<div class=\"bottomNav\">"_s, b);
    });
    for (const QString &block : texts) {
        const QString group = groupLink(block);
        const qsizetype t0 = find(block, u"<h4 class=\"clearfix\">"_s, 0);
        // The name link is sought only after the 21-character h4 heading tag.
        const qsizetype n1 = t0 < 0 ? -1 : find(block, u"target=\"_blank\">"_s, t0 + 21);
        const qsizetype n2 = find(block, u"</a>"_s, n1);
        ReadEntry e;
        if (group.isEmpty() && n1 >= 0 && n2 >= 0) {
            e = readBC(block, n2, false);
            // Set after readBC, because readBC returns a new entry.
            e.name = clean(cut(block, n1 + 16, n2));
        }
        // Always copied, so a group entry carries only its link and a nameless entry stays empty.
        e.groupUrl = group;
        out.append(e);
    }
    return out;
}

QList<ReadEntry> MarkerReader::layoutC(const QString &page)
{
    const QString start = u"<h4><a href=\"/shop/"_s;
    QList<ReadEntry> out;
    // Each block runs from one shop heading to the next.
    const auto texts = blocks(page, {start}, [&](qsizetype b) { return find(page, start, b); });
    for (const QString &block : texts) {
        const QString group = groupLink(block);
        const qsizetype n1 = find(block, u"target=\"_blank\">"_s, 0);
        const qsizetype n2 = find(block, u"</a>"_s, n1);
        ReadEntry e;
        if (group.isEmpty() && n1 >= 0 && n2 >= 0) {
            e = readBC(block, n2, true);
            e.name = clean(cut(block, n1 + 16, n2));
        }
        e.groupUrl = group;
        out.append(e);
    }
    return out;
}

QString MarkerReader::nextResultA(const QString &page)
{
    // Finds the 次へ link text and walks back to the anchor that opens it. Starting the backward
    // search 8 characters before the text, the length of <a href=, finds the nearest anchor that
    // ends before that text. The href is the text between the first pair of double quotes after
    // the anchor, with amp; removed.
    const qsizetype p = find(page, u"次へ</a>"_s, 0);
    const qsizetype a = p < 0 ? -1 : page.lastIndexOf(u"<a href="_s, p - 8, Qt::CaseInsensitive);
    const qsizetype q1 = a < 0 ? -1 : page.indexOf(u'"', a);
    const qsizetype q2 = q1 < 0 ? -1 : page.indexOf(u'"', q1 + 1);
    return q2 < 0 ? QString() : cut(page, q1 + 1, q2).remove(u"amp;"_s);
}

QString MarkerReader::nextResultB(const QString &page)
{
    // On layout B result pages the current page is a non-clickable javascript:void(0) link; a next
    // page exists only if a result or dir_result item follows it.
    return nextAfterCurrent(page, u"<a href=\"javascript:void(0)\" style=\"cursor: default\">"_s,
                            {u"<li ><a href=\"/dir_result/"_s, u"<li ><a href=\"/result/"_s});
}

QString MarkerReader::nextGroupA(const QString &page)
{
    // Group pages of layout A show the current page as a span inside the current list item.
    return nextAfterCurrent(page, u"<li class=\"current\"><span>"_s, {u"<li ><a href=\"/result/"_s});
}

QString MarkerReader::nextGroupC(const QString &page)
{
    // Layout C group pages mark the current page with both the current class and a void link.
    return nextAfterCurrent(page, u"<li class=\"current\"><a href=\"javascript:void(0)\" style=\"cursor: default\">"_s,
                            {u"<li ><a href=\"/result/"_s});
}

QString MarkerReader::withoutComments(const QString &text)
{
    // Copies the text between comments, so "a<!--x-->b" gives "ab". A comment with no closing -->
    // drops everything from its start.
    QString out;
    qsizetype a = 0;
    while (true) {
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

FirstPage MarkerReader::classify(const QString &raw, const QString &word)
{
    // Trimmed so that the busy check below can test the page's last character.
    const QString page = withoutComments(raw.trimmed());
    FirstPage r;
    // Reads the total between open and the next close after it. A zero total, which includes text
    // that toInt cannot read, marks the page as having no results.
    auto count = [&](const QString &open, const QString &close, bool trim) {
        const qsizetype a = page.indexOf(open);
        const qsizetype b = page.indexOf(close, a + open.size());
        const QString text = cut(page, a + open.size(), b);
        r.total = (trim ? text.trimmed() : text).toInt();
        if (r.total == 0)
            r.status = u"該当結果なし"_s;
    };
    if (page.contains(u"検索結果<span>"_s)) {
        // In this form the count sits directly between the markers; the other form has spaces
        // around it, hence the trimming.
        count(u"検索結果<span>"_s, u"件</span>"_s, false);
    } else if (page.contains(u"検索した結果 "_s)) {
        count(u"検索した結果 "_s, u"件"_s, true);
    } else if (page.contains(u"検索条件を絞ってください"_s) || page.contains(u"検索結果が1000件を越えました"_s)) {
        const QString candidates = u"検索結果1,000件以上、複数候補がありましたので、データを取得できませんでした。"_s;
        const QString lead = u"●検索結果の業種内訳から業種を指定して絞り込んでください"_s;
        if (page.contains(u"には複数候補が存在します。"_s)) {
            r.status = candidates;
        } else if (page.contains(lead)) {
            // Looks for the search word in the breakdown after the lead line and takes the href of
            // the link just before it; 8 is the length of <a href=. If found, that href becomes
            // the URL to narrow to, with 1000 as the total; if not, the page counts as several
            // candidates.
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
            // Without a breakdown, the 業種を指定する marker separates the several-industries case from a
            // plain over-1000 result.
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
        // Any other page is an error. The busy message counts only when the page ends in 。 at or
        // after the end of that message.
        const QString busy = u"ただいま大変混み合っております。しばらくしてからやりなおしてください"_s;
        const qsizetype at = page.indexOf(busy);
        // Example: for a page that is exactly the busy text followed by 。, at is 0 and size - 1
        // equals busy.size(), so the page counts as busy.
        const bool endsBusy = at >= 0 && page.endsWith(u'。') && page.size() - 1 >= at + busy.size();
        r.status = endsBusy ? u"通信エラー（iタウンページ混雑）、データを取得できませんでした。"_s
                            : u"エラー、データを取得できませんでした。"_s;
    }
    return r;
}

} // namespace narute::simtest
