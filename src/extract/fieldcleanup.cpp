/*
 * Provides the clean-ups applied to cut values: removing CR and LF, trimming ASCII blanks, and
 * repairs for each of the phone, home page, mail, memo and address fields.
 */
#include "fieldcleanup.h"

using namespace Qt::StringLiterals;

namespace narute {

QString DltCRLF(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c != u'\r' && c != u'\n')
            out.append(c);
    }
    return out;
}

QString trimBlanks(QStringView text)
{
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && blank(text[start]))
        ++start;
    // Text made only of blanks trims to an empty string, because end stops at start.
    while (end > start && blank(text[end - 1]))
        --end;
    return text.sliced(start, end - start).toString();
}

namespace cleanup {
namespace {

void dropTrailing(QString &value, QChar c)
{
    // Only one trailing separator is removed.
    if (!value.isEmpty() && value.back() == c)
        value.chop(1);
}

} // namespace

QString phone(QStringView cell)
{
    QString v = cell.toString();
    v.remove(u"<b>"_s, Qt::CaseSensitive);
    v.remove(u"</b>"_s, Qt::CaseSensitive);
    return v;
}

QString url(QStringView cell)
{
    // Order matters: each step sees the output of the previous one.
    static const std::pair<QString, QString> kRepairs[] = {
        {u"hhttp://"_s, u"http://"_s},
        {u"http:///"_s, u"http://"_s},
        {u"http//"_s, u"http://"_s},
        {u"http://:"_s, u"http://"_s},
        {u"http::"_s, u"http:"_s},
        {u"httpwww"_s, u"http://www"_s},
        {u"<br />"_s, u"、"_s},
    };
    QString v = cell.toString();
    for (const auto &[from, to] : kRepairs)
        v.replace(from, to, Qt::CaseSensitive);
    // "a<br />b<br />" becomes "a、b、" and then "a、b".
    dropTrailing(v, u'、');
    return v;
}

QString mail(QStringView cell)
{
    QString v = cell.toString();
    v.replace(u"<br />"_s, u";"_s, Qt::CaseSensitive);
    // Mail works the same way with ";": "a<br />b<br />" becomes "a;b".
    dropTrailing(v, u';');
    return v;
}

QString memo(QStringView paragraph)
{
    // Any link makes the whole memo empty, not only the link.
    if (paragraph.contains(u"<a href=", Qt::CaseSensitive))
        return {};
    return paragraph.toString();
}

QString address(QStringView cell)
{
    QString v = cell.toString();
    v.remove(u"&nbsp;"_s, Qt::CaseSensitive);
    return v;
}

} // namespace cleanup
} // namespace narute
