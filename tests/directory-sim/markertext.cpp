/*
 * Implements the marker helpers: case-insensitive searches that pass -1 along, so a chain of
 * lookups fails as a whole, plus the clean-up rules the entry readers apply to cut values.
 */
#include "markertext.h"

using namespace Qt::StringLiterals;

namespace narute::simtest::markers {

qsizetype find(const QString &text, const QString &marker, qsizetype from)
{
    // A negative start yields -1 at once, so a search begun from a failed earlier search stays
    // failed.
    return from < 0 ? -1 : text.indexOf(marker, from, Qt::CaseInsensitive);
}

qsizetype lastBefore(const QString &text, const QString &marker, qsizetype pos)
{
    // The backward search starts at pos minus the marker length, so a match ends at or before pos;
    // a marker that cannot fit before pos gives -1.
    return pos - marker.size() < 0 ? -1 : text.lastIndexOf(marker, pos - marker.size(), Qt::CaseInsensitive);
}

QString cut(const QString &text, qsizetype from, qsizetype to)
{
    return text.mid(from, to - from);
}

QString clean(QString value)
{
    // Line breaks are removed anywhere in the value, but only spaces and tabs at the two ends are
    // trimmed.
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
    // "a@x<br />b@y<br />" becomes "a@x;b@y".
    mail.replace(u"<br />"_s, u";"_s);
    if (mail.endsWith(u';'))
        mail.chop(1);
    return mail;
}

QString lineType(const QString &block, const QStringList &marks)
{
    static const QStringList words = {u"代表"_s, u"FAX専用"_s, u"Fax兼用"_s, u"＃ダイヤル"_s, u"ダイヤルＱ２"_s};
    QStringList found;
    // The i-th mark selects the i-th word, so found words keep this fixed order, e.g. the first
    // and third marks give "代表:Fax兼用".
    for (qsizetype i = 0; i < marks.size(); ++i) {
        if (block.contains(marks.at(i)))
            found.append(words.at(i));
    }
    return found.join(u':');
}

QString groupLink(const QString &block)
{
    if (!block.contains(u"複数掲載あり"_s))
        return QString();
    const qsizetype g = find(block, u"href=\"/result/group.html"_s, 0);
    const qsizetype t = find(block, u" target=\"_blank"_s, g);
    if (g < 0 || t < 0)
        return QString();
    // Skips the six characters of href=" and stops one before the closing quote, so the link
    // starts with /result/group.html.
    return cut(block, g + 6, t - 1).remove(u"amp;"_s);
}

} // namespace narute::simtest::markers
