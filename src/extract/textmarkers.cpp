#include "textmarkers.h"

#include <string>

namespace narute::text {
namespace {

constexpr char16_t foldAscii(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}

bool equalFoldedAt(QStringView page, qsizetype at, QStringView marker)
{
    for (qsizetype k = 0; k < marker.size(); ++k) {
        if (foldAscii(page[at + k].unicode()) != foldAscii(marker[k].unicode()))
            return false;
    }
    return true;
}

} // namespace

qsizetype find(QStringView page, QStringView marker, qsizetype from)
{
    if (from < 0)
        from = 0;
    if (marker.isEmpty())
        return from <= page.size() ? from : kNotFound;
    const qsizetype last = page.size() - marker.size();
    const char16_t first = foldAscii(marker[0].unicode());
    for (qsizetype i = from; i <= last; ++i) {
        if (foldAscii(page[i].unicode()) == first && equalFoldedAt(page, i, marker))
            return i;
    }
    return kNotFound;
}

qsizetype findExact(QStringView page, QStringView marker, qsizetype from)
{
    if (from < 0)
        from = 0;
    if (from > page.size())
        return kNotFound;
    return page.indexOf(marker, from, Qt::CaseSensitive);
}

qsizetype findLastEndingAtOrBefore(QStringView page, QStringView marker, qsizetype pos)
{
    if (marker.isEmpty() || pos < 0)
        return kNotFound;
    qsizetype start = qMin(pos - marker.size() + 1, page.size() - marker.size());
    for (; start >= 0; --start) {
        if (equalFoldedAt(page, start, marker))
            return start;
    }
    return kNotFound;
}

QString between(QStringView page, qsizetype markerPos, qsizetype markerLength, qsizetype end)
{
    return slice(page, markerPos + markerLength, end);
}

QString slice(QStringView page, qsizetype start, qsizetype end)
{
    if (start < 0 || end < start || end > page.size())
        throw CutError("invalid cut: " + std::to_string(start) + ".." + std::to_string(end));
    return page.sliced(start, end - start).toString();
}

bool matches(QStringView page, QStringView pattern)
{
    // Greedy wildcard match with one backtrack point: on a mismatch, let the
    // last "*" swallow one more character and try again.
    qsizetype p = 0;
    qsizetype t = 0;
    qsizetype star = kNotFound;
    qsizetype resume = 0;
    while (t < page.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && pattern[p] == page[t]) {
            ++p;
            ++t;
        } else if (star != kNotFound) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace narute::text
