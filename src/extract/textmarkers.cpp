#include "textmarkers.h"

#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace narute::text {
namespace {

constexpr bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// ORing 0x20 folds an ASCII letter to lower case; no other character turns
// into a letter that way.
constexpr char16_t kFoldBit = 0x20;

// One marker position the search filters on: the character there, folded
// to lower case when it is a letter and the search folds.
struct Anchor
{
    qsizetype at;
    char16_t c;
    char16_t fold;
};

template <bool Folded>
Anchor anchor(const Marker &marker, qsizetype at)
{
    const char16_t c = marker.text()[at].unicode();
    if (Folded && isAsciiLetter(c))
        return Anchor{at, char16_t(c | kFoldBit), kFoldBit};
    return Anchor{at, c, 0};
}

bool hits(const char16_t *page, qsizetype start, const Anchor &a)
{
    return char16_t(page[start + a.at] | a.fold) == a.c;
}

constexpr char16_t foldAscii(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}

template <bool Folded>
bool equalAt(const char16_t *page, qsizetype at, QStringView marker)
{
    const char16_t *m = reinterpret_cast<const char16_t *>(marker.utf16());
    for (qsizetype k = 0; k < marker.size(); ++k) {
        if (Folded ? foldAscii(page[at + k]) != foldAscii(m[k]) : page[at + k] != m[k])
            return false;
    }
    return true;
}

// Filters the starts whose two anchor characters match, eight at a time
// where the processor allows, and compares the whole marker only there.
template <bool Folded>
qsizetype search(QStringView pageView, const Marker &marker, qsizetype from)
{
    if (from < 0)
        from = 0;
    if (marker.isEmpty())
        return from <= pageView.size() ? from : kNotFound;
    const qsizetype lastStart = pageView.size() - marker.size();
    if (from > lastStart)
        return kNotFound;

    const char16_t *page = reinterpret_cast<const char16_t *>(pageView.utf16());
    const Anchor first = anchor<Folded>(marker, marker.firstAnchor());
    const Anchor second = anchor<Folded>(marker, marker.secondAnchor());
    const QStringView text = marker.text();
    qsizetype i = from;
#ifdef __SSE2__
    const __m128i c1 = _mm_set1_epi16(short(first.c));
    const __m128i c2 = _mm_set1_epi16(short(second.c));
    const __m128i f1 = _mm_set1_epi16(short(first.fold));
    const __m128i f2 = _mm_set1_epi16(short(second.fold));
    for (; i + 7 <= lastStart; i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(page + i + first.at));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(page + i + second.at));
        const __m128i both = _mm_and_si128(_mm_cmpeq_epi16(_mm_or_si128(a, f1), c1),
                                           _mm_cmpeq_epi16(_mm_or_si128(b, f2), c2));
        // Two mask bits per 16-bit lane.
        unsigned mask = unsigned(_mm_movemask_epi8(both));
        while (mask != 0) {
            const int bit = std::countr_zero(mask);
            mask &= ~(3u << bit);
            const qsizetype start = i + bit / 2;
            if (equalAt<Folded>(page, start, text))
                return start;
        }
    }
#endif
    for (; i <= lastStart; ++i) {
        if (hits(page, i, first) && hits(page, i, second) && equalAt<Folded>(page, i, text))
            return i;
    }
    return kNotFound;
}

} // namespace

qsizetype find(QStringView page, const Marker &marker, qsizetype from)
{
    return search<true>(page, marker, from);
}

qsizetype findExact(QStringView page, const Marker &marker, qsizetype from)
{
    return search<false>(page, marker, from);
}

qsizetype findLastEndingAtOrBefore(QStringView page, QStringView marker, qsizetype pos)
{
    if (marker.isEmpty() || pos < 0)
        return kNotFound;
    const char16_t *text = reinterpret_cast<const char16_t *>(page.utf16());
    for (qsizetype start = qMin(pos - marker.size() + 1, page.size() - marker.size()); start >= 0; --start) {
        if (equalAt<true>(text, start, marker))
            return start;
    }
    return kNotFound;
}

std::optional<QStringView> cut(QStringView page, qsizetype start, qsizetype end)
{
    if (start < 0 || end < start || end > page.size())
        return std::nullopt;
    return page.sliced(start, end - start);
}

bool matches(QStringView page, QStringView pattern)
{
    const qsizetype firstStar = pattern.indexOf(u'*');
    if (firstStar < 0)
        return page == pattern;
    // The text before the first "*" opens the page, the text after the last
    // closes it, and the pieces between the stars follow in order in
    // between, each as early as it can: taking a later occurrence never
    // helps the pieces after it.
    const qsizetype lastStar = pattern.lastIndexOf(u'*');
    const QStringView head = pattern.first(firstStar);
    const QStringView tail = pattern.sliced(lastStar + 1);
    if (head.size() + tail.size() > page.size() || !page.startsWith(head) || !page.endsWith(tail))
        return false;
    const QStringView between = page.first(page.size() - tail.size());
    qsizetype at = head.size();
    qsizetype piece = firstStar + 1;
    while (piece < lastStar) {
        const qsizetype star = pattern.indexOf(u'*', piece);
        const QStringView text = pattern.sliced(piece, star - piece);
        if (!text.isEmpty()) {
            const qsizetype found = findExact(between, text, at);
            if (found == kNotFound)
                return false;
            at = found + text.size();
        }
        piece = star + 1;
    }
    return true;
}

} // namespace narute::text
