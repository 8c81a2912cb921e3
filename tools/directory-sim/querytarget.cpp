/*
 * Parses a raw request target into a path, a query and an ordered list of parameters, and
 * percent-encodes bytes back into query values. Parameter names are decoded from code page 932 at
 * parse time, while values are kept as percent-decoded bytes. value() therefore decodes a value on
 * demand, and bytes() lets callers re-encode it unchanged.
 */
#include "directory-sim/querytarget.h"

#include "io/cp932.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace narute::sim {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// A "%" not followed by two hex digits stays as it is.
QByteArray percentDecode(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '+') {
            out.append(' ');
        } else if (c == '%' && i + 2 < text.size() && hexValue(text.at(i + 1)) >= 0 && hexValue(text.at(i + 2)) >= 0) {
            out.append(char(hexValue(text.at(i + 1)) * 16 + hexValue(text.at(i + 2))));
            i += 2;
        } else {
            out.append(c);
        }
    }
    return out;
}

} // namespace

QueryTarget QueryTarget::parse(QByteArrayView raw)
{
    QueryTarget t;
    QByteArray origin = raw.toByteArray();
    const QByteArray lower = origin.toLower();
    if (lower.startsWith("http://") || lower.startsWith("https://")) {
        t.m_absolute = true;
        const qsizetype hostStart = origin.indexOf("//") + 2;
        const qsizetype slash = origin.indexOf('/', hostStart);
        const qsizetype question = origin.indexOf('?', hostStart);
        if (slash >= 0 && (question < 0 || slash < question))
            origin = origin.mid(slash);
        else if (question >= 0)
            origin = "/" + origin.mid(question);
        else
            origin = "/";
    }
    // Targets are ASCII on the wire; anything else is kept byte for byte.
    t.m_origin = QString::fromLatin1(origin);
    const qsizetype question = origin.indexOf('?');
    const QByteArray path = question < 0 ? origin : origin.left(question);
    const QByteArray query = question < 0 ? QByteArray() : origin.mid(question + 1);
    t.m_path = QString::fromLatin1(path);
    t.m_query = QString::fromLatin1(query);
    // Empty pieces, such as those from "a=1&&b=2" or a trailing "&", are skipped, and a name
    // without "=" gets an empty value.
    for (const QByteArray &part : QByteArray(query).replace("&amp;", "&").split('&')) {
        if (part.isEmpty())
            continue;
        const qsizetype eq = part.indexOf('=');
        const QByteArray name = eq < 0 ? part : part.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : part.mid(eq + 1);
        t.m_params.append({cp932::decode(percentDecode(name)), percentDecode(value)});
    }
    return t;
}

bool QueryTarget::has(QStringView name) const
{
    for (const Param &p : m_params) {
        if (p.name == name)
            return true;
    }
    return false;
}

QString QueryTarget::value(QStringView name) const
{
    return cp932::decode(bytes(name));
}

QByteArray QueryTarget::bytes(QStringView name) const
{
    // With a repeated name, both has and bytes stop at the first occurrence, so later values are
    // never read.
    for (const Param &p : m_params) {
        if (p.name == name)
            return p.value;
    }
    return QByteArray();
}

int QueryTarget::page() const
{
    // Capped so that no page arithmetic can overflow.
    constexpr int kLastPage = 1000000;
    bool ok = false;
    const int n = QString::fromLatin1(bytes(u"pg")).toInt(&ok);
    // "pg=abc" and "pg=0" give 1, and "pg=5000000" gives 1000000.
    return ok && n >= 1 ? std::min(n, kLastPage) : 1;
}

QString percentEncode(QByteArrayView bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= '@' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '*' || c == '-' || c == '.' || c == '_') {
            out.append(QLatin1Char(char(c)));
        } else if (c == ' ') {
            out.append(u'+');
        } else {
            out.append(u'%');
            // Writes the high nibble, then the low nibble, so byte 0x82 becomes "%82".
            out.append(QLatin1Char(hex[c >> 4]));
            out.append(QLatin1Char(hex[c & 15]));
        }
    }
    return out;
}

} // namespace narute::sim
