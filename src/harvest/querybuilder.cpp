/*
 * Prepares search words and builds the query addresses that start a search. The word helpers
 * replace characters in a search word: half-width characters become full-width, and abbreviated
 * company forms are written out in full. The URL builders append the area and the category or
 * word, each passed through Url_Encode, to the base address, so the order of calls does not
 * matter.
 */
#include "querybuilder.h"

#include "extract/fieldcleanup.h"
#include "net/urlencode.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace narute {

QString widenSearchWord(QString word)
{
    static constexpr std::pair<char16_t, char16_t> kWidths[] = {
        {u',', u'，'}, {u'\'', u'’'}, {u'*', u'＊'}, {u'%', u'％'}, {u'&', u'＆'},
        {u'=', u'＝'}, {u'+', u'＋'}, {u'(', u'（'}, {u')', u'）'}, {u'?', u'？'},
        {u'|', u'｜'}, {u'<', u'＜'}, {u'>', u'＞'},
    };
    for (const auto &[half, full] : kWidths) {
        // Trimming runs before each of the thirteen replacements, so the word is trimmed before
        // any character is replaced.
        word = trimBlanks(word);
        word.replace(QChar(half), QChar(full));
    }
    return word;
}

QString expandCompanyForms(QString word)
{
    static const std::pair<QString, QString> kForms[] = {
        {u"（株）"_s, u"株式会社"_s}, {u"（有）"_s, u"有限会社"_s},
        {u"（社）"_s, u"社団法人"_s}, {u"（財）"_s, u"財団法人"_s},
        {u"㈱"_s, u"株式会社"_s},     {u"㈲"_s, u"有限会社"_s},
    };
    // Every occurrence of each abbreviation is replaced, and an empty word comes back empty.
    for (const auto &[abbreviation, full] : kForms)
        word.replace(abbreviation, full);
    return word;
}

QString industryQueryUrl(const QString &baseAddress, const QString &areaValue, const QString &categoryId)
{
    // Only ad and gr vary between calls; the rest of the query string is fixed and names page 1.
    return baseAddress + u"/dir_result/?ad="_s + Url_Encode(areaValue) + u"&gr="_s + Url_Encode(categoryId)
        + u"&cp=0&tb=1&st=1&pg=1&sk=3&srk=1&num=50"_s;
}

QString keywordQueryUrl(const QString &baseAddress, const QString &areaValue, const QString &searchWord)
{
    return baseAddress + u"/result/?ad="_s + Url_Encode(areaValue) + u"&kw="_s + Url_Encode(searchWord)
        + u"&num=50"_s;
}

} // namespace narute
