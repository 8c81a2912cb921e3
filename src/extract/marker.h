#pragma once

#include <QStringView>

#include <string_view>

namespace narute::text {

// A marker text and the two of its characters that a search compares first,
// eight page positions at a time: the rarest in result pages, and the rarest
// that does not stand next to it (neighbours such as `="` come together). A
// marker constant chooses them when the program is compiled.
class Marker
{
public:
    constexpr Marker() = default;
    constexpr Marker(QStringView text) : m_text(text)
    {
        m_first = rarest(-2);
        m_second = rarest(m_first);
        if (m_second < 0)
            m_second = m_text.size() - 1 == m_first ? 0 : m_text.size() - 1;
    }

    template <std::size_t N>
    constexpr Marker(const char16_t (&text)[N]) : Marker(QStringView(text))
    {
    }

    constexpr QStringView text() const { return m_text; }
    constexpr qsizetype size() const { return m_text.size(); }
    constexpr bool isEmpty() const { return m_text.isEmpty(); }
    constexpr qsizetype firstAnchor() const { return m_first; }
    constexpr qsizetype secondAnchor() const { return m_second; }

private:
    // Lower is rarer: any particular Japanese character; digits and most
    // punctuation; the letters English and markup use little; the others;
    // then the characters of the markup itself.
    static constexpr int commonness(char16_t c)
    {
        if (c >= 0x80)
            return c == u'\u3000' ? 7 : 0;
        switch (c) {
        case u'=': return 4;
        case u'"': return 5;
        case u'<': case u'>': case u'/': return 6;
        case u' ': case u'\t': case u'\r': case u'\n': return 7;
        default: break;
        }
        const char16_t lower = c | 0x20;
        if (lower < u'a' || lower > u'z')
            return 1;
        return std::u16string_view(u"bfgjkqvwxyz").find(lower) != std::u16string_view::npos ? 2 : 3;
    }

    // The rarest position, leaving out `beside` and its neighbours; -1 if
    // none is left.
    constexpr qsizetype rarest(qsizetype beside) const
    {
        qsizetype best = -1;
        int bestRank = 99;
        for (qsizetype k = 0; k < m_text.size(); ++k) {
            const int rank = commonness(m_text[k].unicode());
            if (rank < bestRank && (k < beside - 1 || k > beside + 1)) {
                best = k;
                bestRank = rank;
            }
        }
        return best;
    }

    QStringView m_text;
    qsizetype m_first = 0;
    qsizetype m_second = 0;
};

} // namespace narute::text
