/*
 * Reads directory result pages of three layouts into ReadEntry values, one for each entry block,
 * by searching for fixed HTML markers rather than parsing the HTML. Each layout first cuts the
 * page into blocks and then reads each block with a forward cursor q, so every field is looked for
 * only after the field before it. Layouts B and C share readBC for everything after the name. A
 * block that is a group listing, or that lacks its name markers, still yields an entry, so the
 * output keeps one entry per block.
 */
#include "entryreader.h"

#include "markertext.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace narute::simtest {

using namespace markers;

QList<ReadEntry> EntryReader::layoutA(const QString &page)
{
    // Icon file names, in the fixed order that lineType maps to its line-type words.
    static const QStringList icons = {u"icon_teltype-delegate_01.gif"_s, u"icon_teltype-faxonly_01.gif"_s,
                                      u"icon_teltype-faxcombined_01.gif"_s, u"icon_teltype-sharp_01.gif"_s,
                                      u"icon_teltype-q2_01.gif"_s};
    QList<ReadEntry> out;
    // A block starts at either shop box class and ends at the status list that follows each entry.
    const auto texts = blocks(page, {u"<div class=\"box-shop-07\">"_s, u"<div class=\"box-shop-08\">"_s},
                              [&](qsizetype b) { return find(page, u"<ul class=\"list-status-01\">"_s, b); });
    for (const QString &block : texts) {
        ReadEntry e;
        e.groupUrl = groupLink(block);
        // A group listing keeps only its link; none of its other fields are read.
        if (!e.groupUrl.isEmpty()) {
            out.append(e);
            continue;
        }
        const qsizetype n1 = find(block, u"target=\"_blank\">"_s, 0);
        const qsizetype n2 = find(block, u"</a></h2"_s, n1);
        // Without both name markers the entry is appended empty, which keeps entries and blocks
        // aligned.
        if (n1 < 0 || n2 < 0) {
            out.append(e);
            continue;
        }
        // 16 is the length of target="_blank">, so the name starts right after the link's opening
        // tag.
        e.name = cut(block, n1 + 16, n2);
        qsizetype q = n2;
        const qsizetype image = find(block, u"<div class=\"image\">"_s, q);
        // When an image box is present, the memo paragraph is looked for after the box's closing
        // div; 19 skips the box's opening tag.
        if (image >= 0)
            q = find(block, u"</div>"_s, image + 19);
        const qsizetype a = find(block, u"<p>"_s, q);
        const qsizetype b = find(block, u"</p>"_s, q);
        if (a >= 0 && b >= 0) {
            e.memo = cut(block, a + 3, b);
            // A paragraph that holds a link is not taken as a memo.
            if (e.memo.contains(u"<a href="_s))
                e.memo.clear();
        }
        const qsizetype h = find(block, u"<th>住所</th>"_s, q);
        if (h >= 0) {
            q = h;
            // With a postal mark, the code runs from just after <td>〒 (5 characters) to the first
            // full-width space, and the address starts one character past that space. Without the
            // mark, the address starts right after <td>.
            const qsizetype z = find(block, u"<td>〒"_s, h);
            qsizetype start = -1;
            if (z >= 0) {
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
                // When a map button follows, the address stops at the shop link that wraps the
                // button; otherwise it stops at the cell's end.
                const qsizetype end = find(block, u"btn_map_01.gif"_s, start) >= 0 ? find(block, u"<a href=\"/shop/"_s, h)
                                                                                  : find(block, u"</td>"_s, h);
                if (end >= 0) {
                    e.address = cut(block, start, end);
                    q = end;
                }
            }
        }
        // The phone-mark link only decides whether lineType runs; lineType then checks for the
        // icons anywhere in the block.
        if (find(block, u"<td><a href=\"/guide/phonemark.html"_s, q) >= 0)
            e.lineType = lineType(block, icons);
        const qsizetype tel = find(block, u"<th>TEL</th>"_s, q);
        if (tel >= 0) {
            q = tel;
            const qsizetype c = find(block, u"</td>"_s, tel);
            const bool marked = find(block, u"<td><a href=\"/guide/phonemark.html"_s, tel) >= 0;
            const QString opener = marked ? u"</a>"_s : u"<td>"_s;
            // The number is the text between the last opener before </td> and the </td> itself.
            // With a phone mark the opener is </a>, so the icon link in front of the number is
            // skipped. Bold tags are stripped afterwards.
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
        // The mailto link is searched from the block's start, ignoring q; only when there is none
        // is the E-mail row read. 16 is the length of <a href="mailto:.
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
    // Text marks, in the same order that lineType maps to its words.
    static const QStringList marks = {u"(代)"_s, u"F専"_s, u"F兼"_s, u"(＃)"_s, u"Ｑ２"_s};
    ReadEntry e;
    // Layouts B and C put the memo paragraph after the icon-links box; 23 is the length of that
    // box's opening tag.
    const qsizetype memoBox = find(block, u"<div class=\"iconLinks\">"_s, q);
    if (memoBox >= 0) {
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
        // Layout B puts the postal mark after </span> and a space, and ends the code with a
        // full-width space. Layout C uses a bare 〒 and ends the code with &nbsp;.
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
        // End markers are tried in list order, and the first one found after start wins even if
        // another ends sooner. So in layout B with a postal code, the shop link is preferred over
        // the paragraph end.
        for (const QString &end : ends) {
            const qsizetype at = find(block, end, start);
            if (start >= 0 && at >= 0) {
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
        // The same rule as layout A, except that </p> ends the cell and </span> is the plain
        // opener.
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
        // Both the URL value and the e-mail value end at the </ br> marker; 7 skips </span>.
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
    // The caller cleans the name, and lineType is left as built.
    for (QString *v : {&e.number, &e.postalCode, &e.address, &e.url, &e.mail, &e.memo})
        *v = clean(*v);
    return e;
}

} // namespace

QList<ReadEntry> EntryReader::layoutB(const QString &page)
{
    const QString start = u"<div class=\"normalResultsBox\">"_s;
    QList<ReadEntry> out;
    const auto texts = blocks(page, {start}, [&](qsizetype b) {
        // Each box ends where the next box starts; the last box ends at the bottom navigation.
        const qsizetype next = find(page, start, b);
        return next >= 0 ? next : find(page, u"<div class=\"bottomNav\">"_s, b);
    });
    for (const QString &block : texts) {
        const QString group = groupLink(block);
        const qsizetype t0 = find(block, u"<h4 class=\"clearfix\">"_s, 0);
        // The name link is looked for only after the h4 heading tag (21 characters), so earlier
        // links in the box are not taken.
        const qsizetype n1 = t0 < 0 ? -1 : find(block, u"target=\"_blank\">"_s, t0 + 21);
        const qsizetype n2 = find(block, u"</a>"_s, n1);
        ReadEntry e;
        if (group.isEmpty() && n1 >= 0 && n2 >= 0) {
            // readBC builds a fresh entry, so the name can only be set after it returns.
            e = readBC(block, n2, false);
            e.name = clean(cut(block, n1 + 16, n2));
        }
        e.groupUrl = group;
        out.append(e);
    }
    return out;
}

QList<ReadEntry> EntryReader::layoutC(const QString &page)
{
    const QString start = u"<h4><a href=\"/shop/"_s;
    QList<ReadEntry> out;
    // Each block is the text between one shop heading and the next.
    const auto texts = blocks(page, {start}, [&](qsizetype b) { return find(page, start, b); });
    for (const QString &block : texts) {
        const QString group = groupLink(block);
        // The name link is the first one in the block, which begins right after the shop heading's
        // href.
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

} // namespace narute::simtest
