/*
 * Turns a simulator entry's raw cells into what a correct reader should extract: the name is
 * escaped as the pages write it, and the other accessors mend or strip the faults the raw cells
 * keep.
 */
#include "directory-sim/business.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace narute::sim {

QString Business::nameMarkup() const
{
    QString out;
    // Working on UCS-4 code points keeps surrogate pairs whole; U+20BB7, for instance, becomes
    // "&#134071;".
    for (const char32_t c : name.toUcs4()) {
        if (c == U'&')
            out += u"&amp;"_s;
        else if (c == U'<')
            out += u"&lt;"_s;
        else if (c == U'>')
            out += u"&gt;"_s;
        else if (c > 0xFFFF)
            out += u"&#"_s + QString::number(quint32(c)) + u';';
        else
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

QString Business::lineTypeWord() const
{
    // The table order fixes the join order, so MainNumber plus PhoneAndFax gives "代表:Fax兼用".
    static const struct { unsigned kind; const char16_t *word; } words[] = {
        {MainNumber, u"代表"},
        {FaxOnly, u"FAX専用"},
        {PhoneAndFax, u"Fax兼用"},
        {SharpDial, u"＃ダイヤル"},
        {DialQ2, u"ダイヤルＱ２"},
    };
    QStringList parts;
    for (const auto &w : words) {
        if (lineKinds & w.kind)
            parts.append(QString::fromUtf16(w.word));
    }
    return parts.join(u':');
}

bool Business::numberIsFax() const
{
    const QString word = lineTypeWord();
    // Only a word naming a single fax kind counts; a joined word such as "代表:Fax兼用" does not.
    return word == u"Fax兼用"_s || word == u"FAX専用"_s;
}

QString Business::address() const
{
    return QString(addressMarkup).remove(u"&nbsp;"_s);
}

QString Business::url() const
{
    // Repairs apply in table order, each to every occurrence; "<br />" separators become "、" and a
    // trailing one is dropped.
    static const struct { const char16_t *from; const char16_t *to; } repairs[] = {
        {u"hhttp://", u"http://"},
        {u"http:///", u"http://"},
        {u"http//", u"http://"},
        {u"http://:", u"http://"},
        {u"http::", u"http:"},
        {u"httpwww", u"http://www"},
        {u"<br />", u"、"},
    };
    QString value = urlCell;
    for (const auto &r : repairs)
        value.replace(QString::fromUtf16(r.from), QString::fromUtf16(r.to));
    if (value.endsWith(u'、'))
        value.chop(1);
    return value;
}

QString Business::mail() const
{
    QString value = QString(mailCell).replace(u"<br />"_s, u";"_s);
    if (value.endsWith(u';'))
        value.chop(1);
    return value;
}

QString Business::memo() const
{
    return memoCell.contains(u"<a href="_s) ? QString() : memoCell;
}

} // namespace narute::sim
