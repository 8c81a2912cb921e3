/*
 * Decodes HTML character references in cut values. decodeCharacterReferences scans from each "&"
 * to the next ";" and tries the five named references first, then numericValue. A match replaces
 * the whole reference. Otherwise the "&" is copied as it is and scanning resumes just after it, so
 * a later reference in the same text is still found. The ListingValues overload applies this to
 * each text field in turn.
 */
#include "charrefs.h"

using namespace Qt::StringLiterals;

namespace narute {
namespace {

struct Named
{
    QStringView name; // between "&" and ";"
    char16_t character;
};

constexpr Named kNamed[] = {
    {u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"apos", u'\''},
};

// Longest reference body worth reading: "#x10FFFF" and a few leading zeros.
constexpr qsizetype kMaxBody = 16;

// The code point of a numeric reference body ("#123", "#x7B"), or 0 when it
// is none or names no character.
char32_t numericValue(QStringView body)
{
    if (body.size() < 2 || body[0] != u'#')
        return 0;
    // "#x41" and "#X41" are hex, "#65" is decimal; a body of only "#x" gives no digits and returns
    // 0.
    const bool hex = body[1] == u'x' || body[1] == u'X';
    const QStringView digits = body.sliced(hex ? 2 : 1);
    if (digits.isEmpty())
        return 0;
    char32_t value = 0;
    for (const QChar c : digits) {
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c.unicode() - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c.unicode() - u'A' + 10;
        if (digit < 0)
            return 0;
        value = value * (hex ? 16 : 10) + char32_t(digit);
        // The limit is checked after every digit, so a long body stops at the first digit that
        // goes past U+10FFFF and the value cannot overflow.
        if (value > 0x10FFFF)
            return 0;
    }
    if (QChar::isSurrogate(value))
        return 0;
    // 0 means no character, so "&#0;" is left as written.
    return value;
}

} // namespace

QString decodeCharacterReferences(QStringView text)
{
    if (!text.contains(u'&'))
        return text.toString();
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype amp = text.indexOf(u'&', i);
        if (amp < 0)
            break;
        out.append(text.sliced(i, amp - i));
        const qsizetype semi = text.indexOf(u';', amp + 1);
        // The "&" is copied at once and removed again by chop only when the reference decodes.
        i = amp + 1;
        out.append(u'&');
        // With no ";" or a body longer than kMaxBody, the "&" is plain text; this keeps a
        // semicolon far away from turning the text between into a body.
        if (semi < 0 || semi - amp - 1 > kMaxBody)
            continue;
        const QStringView body = text.sliced(amp + 1, semi - amp - 1);
        QString decoded;
        for (const Named &named : kNamed) {
            if (body == named.name)
                decoded = QChar(named.character);
        }
        if (decoded.isEmpty()) {
            if (const char32_t value = numericValue(body))
                decoded = QString::fromUcs4(&value, 1);
        }
        if (!decoded.isEmpty()) {
            out.chop(1);
            out.append(decoded);
            // Scanning resumes after the ";", so decoded output is never read again.
            i = semi + 1;
        }
    }
    out.append(text.sliced(i));
    return out;
}

void decodeCharacterReferences(ListingValues &values)
{
    for (QString *value : {&values.name, &values.lineType, &values.number, &values.postalCode, &values.address,
                           &values.url, &values.mail, &values.memo})
        *value = decodeCharacterReferences(*value);
}

} // namespace narute
