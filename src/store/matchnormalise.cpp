#include "matchnormalise.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace narute::matchkey {
namespace {

// Written after NFKC and case folding, so "（株）" and "㈱" arrive as "(株)".
const std::array<QString, 8> kCompanyForms = {
    u"株式会社"_s, u"(株)"_s, u"有限会社"_s, u"(有)"_s,
    u"社団法人"_s, u"(社)"_s, u"財団法人"_s, u"(財)"_s,
};

// Hyphens, dashes, minus signs, box-drawing lines and the long-vowel mark
// (full and half width): all stand for the same stroke in a name or a street
// number. The forms NFKC already maps are listed too, so the rule does not
// hang on the order of the steps.
bool isDashLike(char16_t c)
{
    switch (c) {
    case 0x002D: // HYPHEN-MINUS
    case 0x02D7: // MODIFIER LETTER MINUS SIGN
    case 0x2010: // HYPHEN
    case 0x2011: // NON-BREAKING HYPHEN
    case 0x2012: // FIGURE DASH
    case 0x2013: // EN DASH
    case 0x2014: // EM DASH
    case 0x2015: // HORIZONTAL BAR
    case 0x2043: // HYPHEN BULLET
    case 0x2212: // MINUS SIGN
    case 0x2500: // BOX DRAWINGS LIGHT HORIZONTAL
    case 0x2501: // BOX DRAWINGS HEAVY HORIZONTAL
    case 0x30FC: // KATAKANA-HIRAGANA PROLONGED SOUND MARK
    case 0xFE58: // SMALL EM DASH
    case 0xFE63: // SMALL HYPHEN-MINUS
    case 0xFF0D: // FULLWIDTH HYPHEN-MINUS
    case 0xFF70: // HALFWIDTH KATAKANA-HIRAGANA PROLONGED SOUND MARK
        return true;
    default:
        return false;
    }
}

int digitOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= 0xFF10 && u <= 0xFF19)
        return u - 0xFF10;
    return -1;
}

// Every company form holds one of these; most names and addresses hold none.
bool mayHoldCompanyForm(QStringView text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c == u'株' || c == u'有' || c == u'社' || c == u'財'; });
}

QString withoutCompanyForms(const QString &text)
{
    if (!mayHoldCompanyForm(text))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const QStringView rest = QStringView(text).sliced(i);
        const auto form = std::find_if(kCompanyForms.cbegin(), kCompanyForms.cend(), [rest](const QString &f) {
            return rest.front() == f.front() && rest.startsWith(f);
        });
        if (form != kCompanyForms.cend()) {
            i += form->size();
        } else {
            out.append(text[i]);
            ++i;
        }
    }
    return out;
}

// Bank and ledger notation: "カ)ヤマダ" is 株式会社ヤマダ, "ヤマダ(カ" is
// ヤマダ株式会社; ユ stands for 有限会社. A カ with no parenthesis is a letter.
QString withoutKanaCompanyForms(QString text)
{
    if (!text.contains(u')') && !text.contains(u'('))
        return text;
    for (const QStringView form : {u"(カ)", u"(ユ)"})
        text.remove(form.toString());
    for (const QStringView lead : {u"カ)", u"ユ)"}) {
        if (text.startsWith(lead))
            text.remove(0, lead.size());
    }
    for (const QStringView tail : {u"(カ", u"(ユ"}) {
        if (text.endsWith(tail))
            text.chop(tail.size());
    }
    return text;
}

bool isSeparatorOfMails(QChar c)
{
    return c == u';' || c == u',' || c == u'、' || c == u'；' || c == u'，' || c.isSpace();
}

} // namespace

QString normaliseNumber(QStringView number)
{
    QString digits;
    digits.reserve(number.size());
    for (const QChar c : number) {
        if (const int d = digitOf(c); d >= 0)
            digits.append(QChar(u'0' + d));
    }
    const QStringView trimmed = number.trimmed();
    const bool international = trimmed.startsWith(u'+') || trimmed.startsWith(u'＋');
    if (international && digits.startsWith(u"81"_s)) {
        // "+81 (0)3 ..." keeps the trunk zero it already shows.
        digits.remove(0, 2);
        if (!digits.startsWith(u'0'))
            digits.prepend(u'0');
    }
    return digits;
}

QString normaliseText(QStringView text)
{
    const QString folded = text.toString().normalized(QString::NormalizationForm_KC).toCaseFolded();
    QString out;
    out.reserve(folded.size());
    for (const QChar c : folded) {
        if (c.isSpace())
            continue;
        out.append(isDashLike(c.unicode()) ? QChar(u'-') : c);
    }
    return withoutCompanyForms(out);
}

QString normaliseName(QStringView text)
{
    return withoutKanaCompanyForms(normaliseText(text));
}

QString normaliseMail(QStringView mail)
{
    return mail.toString().normalized(QString::NormalizationForm_KC).trimmed().toLower();
}

QStringList mailAddresses(QStringView field)
{
    QStringList mails;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= field.size(); ++i) {
        if (i < field.size() && !isSeparatorOfMails(field[i]))
            continue;
        const QString mail = normaliseMail(field.sliced(start, i - start));
        const qsizetype at = mail.indexOf(u'@');
        if (at > 0 && at < mail.size() - 1 && !mails.contains(mail))
            mails.append(mail);
        start = i + 1;
    }
    return mails;
}

} // namespace narute::matchkey
