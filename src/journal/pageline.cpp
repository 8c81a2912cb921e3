#include "pageline.h"

#include <QString>

#include <cstring>

namespace narute {
namespace {

constexpr char kHex[] = "0123456789abcdef";

char *putUnicodeEscape(char *out, char16_t unit)
{
    *out++ = '\\';
    *out++ = 'u';
    *out++ = kHex[(unit >> 12) & 0xf];
    *out++ = kHex[(unit >> 8) & 0xf];
    *out++ = kHex[(unit >> 4) & 0xf];
    *out++ = kHex[unit & 0xf];
    return out;
}

// As the JSON document writes a string: quotes, backslashes and control
// characters escaped, every other character in UTF-8, a surrogate without
// its pair as an escape. Written in place: a page holds some thousand of
// them, and appending them character by character costs more than the rest
// of the run's journal.
void appendString(QByteArray &line, const QString &text)
{
    const qsizetype size = text.size();
    const qsizetype start = line.size();
    // At most six bytes for each unit (an escape), and the quotes.
    line.resize(start + 6 * size + 2);
    char *out = line.data() + start;
    *out++ = '"';
    const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = units[i];
        if (u < 0x80) {
            if (u >= 0x20 && u != u'"' && u != u'\\') {
                *out++ = char(u);
                continue;
            }
            switch (u) {
            case u'"': *out++ = '\\'; *out++ = '"'; break;
            case u'\\': *out++ = '\\'; *out++ = '\\'; break;
            case u'\b': *out++ = '\\'; *out++ = 'b'; break;
            case u'\f': *out++ = '\\'; *out++ = 'f'; break;
            case u'\n': *out++ = '\\'; *out++ = 'n'; break;
            case u'\r': *out++ = '\\'; *out++ = 'r'; break;
            case u'\t': *out++ = '\\'; *out++ = 't'; break;
            default: out = putUnicodeEscape(out, u);
            }
        } else if (u < 0x800) {
            *out++ = char(0xc0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3f));
        } else if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
            const char32_t c = QChar::surrogateToUcs4(u, units[++i]);
            *out++ = char(0xf0 | (c >> 18));
            *out++ = char(0x80 | ((c >> 12) & 0x3f));
            *out++ = char(0x80 | ((c >> 6) & 0x3f));
            *out++ = char(0x80 | (c & 0x3f));
        } else if (QChar::isSurrogate(u)) {
            out = putUnicodeEscape(out, u);
        } else {
            *out++ = char(0xe0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3f));
            *out++ = char(0x80 | (u & 0x3f));
        }
    }
    *out++ = '"';
    line.resize(out - line.constData());
}

// Reads the one form pageLine writes. Anything else, and anything the
// general reader might judge otherwise (spaces, other number forms, a raw
// control character, a surrogate escape, bytes that are not strict UTF-8),
// makes it give up.
class PageLineReader
{
public:
    PageLineReader(QByteArrayView line, bool recordText)
        : m_at(line.data()), m_end(line.data() + line.size()), m_recordText(recordText)
    {
    }

    std::optional<JournalPage> read()
    {
        JournalPage page;
        if (!literal("{\"at\":[") || !count(page.place.pass) || !literal(",") || !count(page.place.area)
            || !literal("],\"e\":\"page\","))
            return std::nullopt;
        if (literal("\"keys\":[")) {
            if (!(m_recordText ? strings(page.keys) : packedStrings(page.packedKeys)) || !literal(","))
                return std::nullopt;
        }
        if (!literal("\"page\":") || !count(page.page) || !literal(",\"records\":["))
            return std::nullopt;
        if (!literal("]")) {
            // Counted records are only counted: their text is checked, never made.
            qsizetype counted = 0;
            do {
                RecData *record = m_recordText ? &page.records.emplace_back() : nullptr;
                if (!literal("[") || !fields(record))
                    return std::nullopt;
                ++counted;
            } while (literal(","));
            if (!literal("]"))
                return std::nullopt;
            if (!m_recordText)
                page.counted = counted;
        }
        if (!literal("}") || m_at != m_end)
            return std::nullopt;
        return page;
    }

private:
    template <size_t N>
    bool literal(const char (&text)[N])
    {
        constexpr size_t size = N - 1;
        if (size_t(m_end - m_at) < size || std::memcmp(m_at, text, size) != 0)
            return false;
        m_at += size;
        return true;
    }

    // A whole number as the writer puts it: digits, no leading zero.
    bool count(int &value)
    {
        const char *start = m_at;
        qint64 number = 0;
        while (m_at < m_end && *m_at >= '0' && *m_at <= '9' && m_at - start < 9)
            number = number * 10 + (*m_at++ - '0');
        const qsizetype digits = m_at - start;
        if (digits == 0 || (digits > 1 && *start == '0') || (m_at < m_end && *m_at >= '0' && *m_at <= '9'))
            return false;
        value = int(number);
        return true;
    }

    // The strings of an array whose "[" was read, up to its "]".
    bool strings(QStringList &list)
    {
        if (literal("]"))
            return true;
        do {
            QString text;
            if (!string(&text))
                return false;
            list.append(std::move(text));
        } while (literal(","));
        return literal("]");
    }

    // Into record, or only checked when there is none.
    // The same, each string kept as the UTF-8 it is written in, and only
    // one with an escape made into text.
    bool packedStrings(JournalKeys &keys)
    {
        if (literal("]"))
            return true;
        do {
            const char *quote = m_at;
            if (!literal("\""))
                return false;
            const char *run = m_at;
            if (!scanPlain() || m_at == m_end)
                return false;
            if (*m_at == '"') {
                keys.appendUtf8(QByteArrayView(run, m_at - run));
                ++m_at;
                continue;
            }
            m_at = quote;
            QString text;
            if (!string(&text))
                return false;
            keys.appendText(text);
        } while (literal(","));
        return literal("]");
    }

    bool fields(RecData *record)
    {
        if (literal("]"))
            return true;
        int f = 0;
        do {
            if (f == kFieldCount || !string(record ? &record->fields[size_t(f)] : nullptr))
                return false;
            ++f;
        } while (literal(","));
        return literal("]");
    }

    // Into text, or only checked when there is none.
    bool string(QString *text)
    {
        if (!literal("\""))
            return false;
        for (;;) {
            const char *run = m_at;
            if (!scanPlain() || m_at == m_end)
                return false;
            if (text && text->isEmpty() && *m_at == '"')
                *text = QString::fromUtf8(run, m_at - run);
            else if (text)
                text->append(QString::fromUtf8(run, m_at - run));
            if (*m_at++ == '"')
                return true;
            if (!escape(text))
                return false;
        }
    }

    bool escape(QString *text)
    {
        if (m_at == m_end)
            return false;
        char16_t unit = 0;
        switch (*m_at++) {
        case '"': unit = u'"'; break;
        case '\\': unit = u'\\'; break;
        case '/': unit = u'/'; break;
        case 'b': unit = u'\b'; break;
        case 'f': unit = u'\f'; break;
        case 'n': unit = u'\n'; break;
        case 'r': unit = u'\r'; break;
        case 't': unit = u'\t'; break;
        case 'u':
            if (!hexUnit(unit))
                return false;
            break;
        default: return false;
        }
        if (text)
            text->append(QChar(unit));
        return true;
    }

    // The four digits of a "\\u" escape; a surrogate is left to the general
    // reader.
    bool hexUnit(char16_t &unit)
    {
        if (m_end - m_at < 4)
            return false;
        for (int i = 0; i < 4; ++i) {
            const char c = *m_at++;
            const int digit = c >= '0' && c <= '9' ? c - '0'
                            : c >= 'a' && c <= 'f' ? c - 'a' + 10
                            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                   : -1;
            if (digit < 0)
                return false;
            unit = char16_t(unit << 4 | digit);
        }
        return !QChar::isSurrogate(unit);
    }

    static constexpr quint64 kOnes = 0x0101010101010101ULL;
    static constexpr quint64 kHigh = 0x8080808080808080ULL;
    // For words of ASCII bytes only.
    static bool hasByteBelow(quint64 w, unsigned char n) { return ((w - kOnes * n) & ~w & kHigh) != 0; }
    static bool hasByte(quint64 w, unsigned char b) { return hasByteBelow(w ^ (kOnes * b), 1); }

    // A three-byte sequence that is neither an overlong form nor a surrogate.
    static bool plainThreeBytes(const unsigned char *p, const unsigned char *end)
    {
        return end - p >= 3 && p[0] >= 0xe1 && p[0] <= 0xef && p[0] != 0xed && (p[1] & 0xc0) == 0x80
            && (p[2] & 0xc0) == 0x80;
    }

    // Moves to the next quote or backslash, over printable ASCII and
    // well-formed UTF-8 sequences of scalar values only.
    bool scanPlain()
    {
        const auto *p = reinterpret_cast<const unsigned char *>(m_at);
        const auto *end = reinterpret_cast<const unsigned char *>(m_end);
        while (p < end) {
            // Eight plain ASCII bytes at a time.
            while (end - p >= 8) {
                quint64 w;
                std::memcpy(&w, p, 8);
                if ((w & kHigh) || hasByteBelow(w, 0x20) || hasByte(w, '"') || hasByte(w, '\\'))
                    break;
                p += 8;
            }
            if (p == end)
                break;
            const unsigned char c = *p;
            if (c < 0x80) {
                if (c == '"' || c == '\\')
                    break;
                if (c < 0x20)
                    return false;
                ++p;
                continue;
            }
            // Nearly all of a Japanese text: three-byte sequences one after
            // another.
            if (plainThreeBytes(p, end)) {
                do
                    p += 3;
                while (plainThreeBytes(p, end));
                continue;
            }
            int more = 0;
            unsigned char low = 0x80, high = 0xbf;
            if (c >= 0xc2 && c <= 0xdf) {
                more = 1;
            } else if (c >= 0xe0 && c <= 0xef) {
                more = 2;
                low = c == 0xe0 ? 0xa0 : 0x80;
                high = c == 0xed ? 0x9f : 0xbf;
            } else if (c >= 0xf0 && c <= 0xf4) {
                more = 3;
                low = c == 0xf0 ? 0x90 : 0x80;
                high = c == 0xf4 ? 0x8f : 0xbf;
            } else {
                return false;
            }
            if (end - p <= more || p[1] < low || p[1] > high)
                return false;
            for (int i = 2; i <= more; ++i)
                if ((p[i] & 0xc0) != 0x80)
                    return false;
            p += more + 1;
        }
        m_at = reinterpret_cast<const char *>(p);
        return true;
    }

    const char *m_at;
    const char *m_end;
    const bool m_recordText;
};

} // namespace

QByteArray pageLine(const JournalPage &page)
{
    QByteArray line;
    line.reserve(64 + 256 * page.records.size());
    line.append("{\"at\":[");
    line.append(QByteArray::number(page.place.pass)).append(',').append(QByteArray::number(page.place.area));
    line.append("],\"e\":\"page\",");
    if (!page.keys.isEmpty()) {
        line.append("\"keys\":[");
        for (qsizetype i = 0; i < page.keys.size(); ++i) {
            if (i > 0)
                line.append(',');
            appendString(line, page.keys[i]);
        }
        line.append("],");
    }
    line.append("\"page\":").append(QByteArray::number(page.page)).append(",\"records\":[");
    for (qsizetype r = 0; r < page.records.size(); ++r) {
        if (r > 0)
            line.append(',');
        // Trailing empty fields are left out; most records have no coordinates.
        const RecData &record = page.records[r];
        int used = kFieldCount;
        while (used > 0 && record.fields[size_t(used - 1)].isEmpty())
            --used;
        line.append('[');
        for (int f = 0; f < used; ++f) {
            if (f > 0)
                line.append(',');
            appendString(line, record.fields[size_t(f)]);
        }
        line.append(']');
    }
    line.append("]}");
    return line;
}

std::optional<JournalPage> pageOfLine(QByteArrayView line, RecordText records)
{
    return PageLineReader(line, records == RecordText::Made).read();
}

} // namespace narute
