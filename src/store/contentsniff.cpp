/*
 * Guesses the columns of a caption-less customer file from its values. tally scores up to
 * kColumnSampleRows rows: for each column it counts the non-blank values and how many of them pass
 * each test (phone, mail, exact prefecture, starting with a prefecture, containing letters).
 * columnsByContent then picks the columns where a test holds for more than half of the values. It
 * chooses phone and mail columns first, then one address, and a name only when an address was
 * found.
 */
#include "contentsniff.h"

#include "matchnormalise.h"

#include <QStringList>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// There are 47 names, matched as whole strings, so a value such as "東京" without "都" is no
// prefecture.
const QStringList &prefectures()
{
    static const QStringList names = {
        u"北海道"_s, u"青森県"_s, u"岩手県"_s, u"宮城県"_s, u"秋田県"_s, u"山形県"_s, u"福島県"_s,
        u"茨城県"_s, u"栃木県"_s, u"群馬県"_s, u"埼玉県"_s, u"千葉県"_s, u"東京都"_s, u"神奈川県"_s,
        u"新潟県"_s, u"富山県"_s, u"石川県"_s, u"福井県"_s, u"山梨県"_s, u"長野県"_s, u"岐阜県"_s,
        u"静岡県"_s, u"愛知県"_s, u"三重県"_s, u"滋賀県"_s, u"京都府"_s, u"大阪府"_s, u"兵庫県"_s,
        u"奈良県"_s, u"和歌山県"_s, u"鳥取県"_s, u"島根県"_s, u"岡山県"_s, u"広島県"_s, u"山口県"_s,
        u"徳島県"_s, u"香川県"_s, u"愛媛県"_s, u"高知県"_s, u"福岡県"_s, u"佐賀県"_s, u"長崎県"_s,
        u"熊本県"_s, u"大分県"_s, u"宮崎県"_s, u"鹿児島県"_s, u"沖縄県"_s,
    };
    return names;
}

// A Japanese number as people write it: digits with hyphens, brackets,
// blanks or a leading "+81", 10 or 11 digits starting with 0.
bool looksLikePhone(const QString &value)
{
    // NFKC folds full-width digits and signs to their ASCII forms before any character is checked.
    // The digit count comes from matchkey::normaliseNumber.
    const QString v = value.normalized(QString::NormalizationForm_KC).trimmed();
    // Any other character, such as a letter, rules the value out whatever its digit count.
    const bool onlyNumberChars = std::all_of(v.cbegin(), v.cend(), [](QChar c) {
        return c.isDigit() || c.isSpace() || c == u'(' || c == u')' || c == u'+' || c == u'.'
            || c == u'-' || c == u'‐' || c == u'−' || c == u'ー' || c == u'―';
    });
    const QString digits = matchkey::normaliseNumber(v);
    return onlyNumberChars && (digits.size() == 10 || digits.size() == 11) && digits.startsWith(u'0');
}

bool looksLikeMail(const QString &value)
{
    const QStringList mails = matchkey::mailAddresses(value);
    return !mails.isEmpty() && mails.front().indexOf(u'.', mails.front().indexOf(u'@')) > 0;
}

bool isPrefecture(const QString &value)
{
    return prefectures().contains(value.trimmed());
}

bool startsWithPrefecture(const QString &value)
{
    const QString v = value.trimmed();
    // The value must be strictly longer than the prefecture, so a bare "東京都" counts only for
    // isPrefecture and not as an address.
    return std::any_of(prefectures().cbegin(), prefectures().cend(),
                       [&v](const QString &p) { return v.size() > p.size() && v.startsWith(p); });
}

bool isText(const QString &value)
{
    // Needs at least one letter (kana and kanji are letters to QChar) and must not read as a mail
    // address. This keeps number-only and mail values from counting towards a name column.
    return std::any_of(value.cbegin(), value.cend(), [](QChar c) { return c.isLetter(); })
        && !looksLikeMail(value);
}

enum Test { Phone, Mail, Prefecture, Address, Text, kTests };

struct ColumnTally
{
    int values = 0;
    std::array<int, kTests> hits{};

    // More than half in integers: 5 values need 3 hits, and 4 values also need 3.
    bool mostly(Test test) const { return values > 0 && 2 * hits[test] > values; }
};

QList<ColumnTally> tally(const QList<CsvRow> &rows)
{
    QList<ColumnTally> columns;
    // Rows may differ in length, so the tally grows to the widest row. A column that is missing
    // from a row just gets no value counted for it.
    for (const CsvRow &row : rows.first(std::min(rows.size(), kColumnSampleRows))) {
        if (columns.size() < row.fields.size())
            columns.resize(row.fields.size());
        for (qsizetype i = 0; i < row.fields.size(); ++i) {
            const QString &v = row.fields[i];
            if (v.trimmed().isEmpty())
                continue;
            ColumnTally &t = columns[i];
            ++t.values;
            // The tests are independent, so one value can score for several. For example,
            // "東京都港区1-1" counts for Address and for Text.
            t.hits[Phone] += looksLikePhone(v);
            t.hits[Mail] += looksLikeMail(v);
            t.hits[Prefecture] += isPrefecture(v);
            t.hits[Address] += startsWithPrefecture(v);
            t.hits[Text] += isText(v);
        }
    }
    return columns;
}

} // namespace

ExclusionColumns columnsByContent(const QList<CsvRow> &rows)
{
    const QList<ColumnTally> columns = tally(rows);
    const int count = static_cast<int>(columns.size());
    ExclusionColumns found;
    QList<bool> used(count, false);
    for (int i = 0; i < count; ++i) {
        // A column that is mostly phone numbers is never also taken as mail. A claimed column is
        // marked used, which ends a prefecture run at it and keeps it from becoming the name.
        if (columns[i].mostly(Phone))
            found.numbers.append(i);
        else if (columns[i].mostly(Mail))
            found.mails.append(i);
        else
            continue;
        used[i] = true;
    }
    // Only the first address is kept, and the loop ends once addressParts is filled. A prefecture
    // column takes itself and up to two columns to its right, stopping at a used column or at the
    // end. With 4 columns and the prefecture at column 2, the parts are {2, 3}.
    for (int i = 0; i < count && found.addressParts.isEmpty(); ++i) {
        if (columns[i].mostly(Address)) {
            found.addressParts = {i};
        } else if (columns[i].mostly(Prefecture)) {
            // Prefecture, municipality and street side by side, as the
            // program's own export writes them.
            for (int j = i; j < std::min(i + 3, count) && !used[j]; ++j)
                found.addressParts.append(j);
        }
    }
    for (const int i : found.addressParts)
        used[i] = true;
    // No name is sought without an address, and the leftmost unclaimed column that is mostly text
    // wins.
    for (int i = 0; i < count && !found.addressParts.isEmpty(); ++i) {
        if (!used[i] && columns[i].mostly(Text)) {
            found.name = i;
            break;
        }
    }
    return found;
}

} // namespace narute
