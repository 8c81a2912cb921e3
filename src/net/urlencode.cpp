/*
 * Encodes a query value for the Directory service. The text is turned into code page 932 bytes
 * first, then each byte is kept, turned into "+", or escaped. A lead byte always takes its
 * following byte with it as an escape.
 */
#include "urlencode.h"

#include "io/cp932.h"

namespace narute {
namespace {

bool isDoubleByteLead(unsigned char b)
{
    // Lead bytes of a double-byte character in code page 932. Bytes such as 0xA1–0xDF or 0xF0 and
    // above are not matched here and are treated as single bytes.
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF);
}

bool isKept(unsigned char b)
{
    // 0x40–0x5A covers "@" and the uppercase letters together.
    return (b >= 'a' && b <= 'z') || (b >= 0x40 && b <= 0x5A) || (b >= '0' && b <= '9')
        || b == '*' || b == '-' || b == '.' || b == '_';
}

void appendEscaped(QString &out, unsigned char b)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    out.append(QLatin1Char('%'));
    out.append(QLatin1Char(kHex[b >> 4]));
    out.append(QLatin1Char(kHex[b & 0x0F]));
}

} // namespace

QString Url_Encode(QStringView text)
{
    const QByteArray bytes = cp932::encode(text);
    QString out;
    // Three characters per byte is the worst case, when every byte is escaped.
    out.reserve(bytes.size() * 3);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (isDoubleByteLead(b)) {
            appendEscaped(out, b);
            // The pair is escaped as a unit, so lead 0x83 with trail 0x41 gives "%83%41", not
            // "%83A". A lead byte at the very end is escaped alone.
            if (i + 1 < bytes.size())
                appendEscaped(out, static_cast<unsigned char>(bytes[++i]));
        } else if (b == ' ') {
            // "a b" becomes "a+b", so a literal "+" in the text falls to the escape branch as
            // "%2B".
            out.append(QLatin1Char('+'));
        } else if (isKept(b)) {
            out.append(QLatin1Char(static_cast<char>(b)));
        } else {
            appendEscaped(out, b);
        }
    }
    return out;
}

} // namespace narute
