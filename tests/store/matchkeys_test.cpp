/*
 * Checks the matching keys that decide when two listings are one business. It covers the
 * normalisers for numbers, text and mail, the splitting of mail fields, the joining of address
 * parts, the keys keysOf gives a listing, and the folded duplicate keys. Each table-driven test
 * normalises or keys both sides of a case and compares the results, and SCOPED_TRACE names the row
 * that fails. The helpers pick a normaliser by rule, build a listing with a fixed prefecture and
 * city, and test two key sets for a shared hash.
 */
#include "store/duplicatekeyfold.h"
#include "store/listingkeys.h"
#include "store/matchnormalise.h"

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

// Selects which of the three normalisers a case in SpellingVariants runs through.
enum class Rule { Number, Text, Mail };

// Dispatches to the matchkey normaliser for the rule. The trailing empty return is reached only by
// a value outside the enum, and the caller rejects empty results.
QString normalised(Rule rule, const QString &value)
{
    switch (rule) {
    case Rule::Number: return matchkey::normaliseNumber(value);
    case Rule::Text: return matchkey::normaliseText(value);
    case Rule::Mail: return matchkey::normaliseMail(value);
    }
    return {};
}

// Fixes the prefecture to 東京都 and the city to 千代田区, so cases that vary only the street still
// differ in the full address. The mail field defaults to empty.
RecData listing(const QString &name, const QString &phone, const QString &fax, const QString &street,
                const QString &mail = {})
{
    RecData rec;
    rec[FieldName] = name;
    rec[FieldPhone] = phone;
    rec[FieldFax] = fax;
    rec[FieldPrefecture] = u"東京都"_s;
    rec[FieldCity] = u"千代田区"_s;
    rec[FieldStreet] = street;
    rec[FieldMail] = mail;
    return rec;
}

// Compares every hash of a with every hash of b and returns true at the first equal pair. Sharing
// any single key counts as the same business in these tests.
bool shareKey(const ListingKeys &a, const ListingKeys &b)
{
    for (const quint64 h : a.hashes()) {
        for (const quint64 g : b.hashes()) {
            if (h == g)
                return true;
        }
    }
    return false;
}

} // namespace

TEST(MatchKeys, SpellingVariants)
{
    struct Case { Rule rule; QString a; QString b; bool same; };
    // Each row names the normaliser, two spellings and whether they must normalise to the same
    // text. The false rows guard against folding that goes too far, such as dropping a hyphen
    // between block numbers or turning 一 into the long vowel mark.
    const Case cases[] = {
        // Numbers: only the digits count, full width too; the country code
        // becomes the trunk zero.
        {Rule::Number, u"03-1234-5678"_s, u"０３（１２３４）５６７８"_s, true},
        {Rule::Number, u"03-1234-5678"_s, u"03 1234 5678"_s, true},
        {Rule::Number, u"03-1234-5678"_s, u"+81-3-1234-5678"_s, true},
        {Rule::Number, u"03-1234-5678"_s, u"+81 (0)3-1234-5678"_s, true},
        {Rule::Number, u"0120-123-456"_s, u"０１２０ー１２３ー４５６"_s, true},
        {Rule::Number, u"03-1234-5678"_s, u"03-1234-5679"_s, false},
        {Rule::Number, u"81-3-1234-5678"_s, u"03-1234-5678"_s, false},
        // Company forms go wherever they stand, in every width and form.
        {Rule::Text, u"株式会社山田商店"_s, u"山田商店（株）"_s, true},
        {Rule::Text, u"株式会社山田商店"_s, u"㈱山田商店"_s, true},
        {Rule::Text, u"株式会社山田商店"_s, u"(株)山田商店"_s, true},
        {Rule::Text, u"株式会社山田商店"_s, u"山田商店 株式会社"_s, true},
        {Rule::Text, u"有限会社山田"_s, u"山田（有）"_s, true},
        {Rule::Text, u"有限会社山田"_s, u"㈲山田"_s, true},
        {Rule::Text, u"社団法人山田会"_s, u"（社）山田会"_s, true},
        {Rule::Text, u"財団法人山田会"_s, u"(財)山田会"_s, true},
        {Rule::Text, u"山田商店"_s, u"山田商事"_s, false},
        // Half-width katakana folds to full width, never to kanji.
        {Rule::Text, u"ﾔﾏﾀﾞ商店"_s, u"ヤマダ商店"_s, true},
        {Rule::Text, u"ﾔﾏﾀﾞ商店"_s, u"山田商店"_s, false},
        // Latin letters: width and case.
        {Rule::Text, u"ABC商事"_s, u"ＡＢＣ商事"_s, true},
        {Rule::Text, u"ABC商事"_s, u"abc商事"_s, true},
        // Blanks: ASCII, ideographic, tabs.
        {Rule::Text, u"山田商店"_s, u"山田　商店"_s, true},
        {Rule::Text, u"山田商店"_s, u" 山田\t商店 "_s, true},
        // Long vowel and hyphen look-alikes are one stroke: unified, kept.
        {Rule::Text, u"コーヒー"_s, u"コ－ヒ－"_s, true},
        {Rule::Text, u"コーヒー"_s, u"ｺｰﾋｰ"_s, true},
        {Rule::Text, u"コーヒー"_s, u"コ―ヒ―"_s, true},
        {Rule::Text, u"コーヒー"_s, u"コヒ"_s, false},
        {Rule::Text, u"東京都千代田区1-2-3"_s, u"東京都千代田区１−２−３"_s, true},
        {Rule::Text, u"東京都千代田区1-2-3"_s, u"東京都千代田区１ー２ー３"_s, true},
        {Rule::Text, u"東京都千代田区1-2-3"_s, u"東京都千代田区1‐2–3"_s, true},
        {Rule::Text, u"東京都千代田区1-2-3"_s, u"東京都千代田区1-23"_s, false},
        {Rule::Text, u"一丁目"_s, u"ー丁目"_s, false},
        // Mail addresses: trimmed, lower case, full width folded.
        {Rule::Mail, u" Info@Example.JP "_s, u"info@example.jp"_s, true},
        {Rule::Mail, u"ｉｎｆｏ＠ｅｘａｍｐｌｅ．ｊｐ"_s, u"info@example.jp"_s, true},
        {Rule::Mail, u"info@example.jp"_s, u"info@example.co.jp"_s, false},
    };
    // Both sides go through the same rule. The first result must be non-empty, so two empty
    // results can never pass as equal; then their equality must match the expected flag.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.a.toStdString() + " / " + c.b.toStdString());
        const QString a = normalised(c.rule, c.a);
        EXPECT_FALSE(a.isEmpty());
        EXPECT_EQ(a == normalised(c.rule, c.b), c.same) << a.toStdString();
    }
}

TEST(MatchKeys, MailFieldsSplit)
{
    EXPECT_EQ(matchkey::mailAddresses(u"a@x.jp;B@Y.JP"_s), (QStringList{u"a@x.jp"_s, u"b@y.jp"_s}));
    EXPECT_EQ(matchkey::mailAddresses(u"a@x.jp, b@y.jp、c@z.jp；a@x.jp"_s),
              (QStringList{u"a@x.jp"_s, u"b@y.jp"_s, u"c@z.jp"_s}));
    // Entries lacking a local part or a domain around @, or lacking @ at all, are dropped. A field
    // with nothing valid left gives an empty list.
    EXPECT_EQ(matchkey::mailAddresses(u"なし; @x.jp; a@; info"_s), QStringList());
}

TEST(MatchKeys, AddressPartsJoinOnce)
{
    // The one-part join is the reference. Splitting the same address into parts, or repeating a
    // prefix that a later part already holds, must give the same text, so 東京都 is not counted
    // twice.
    const QString whole = joinAddress({u"東京都千代田区丸の内1-2-3"_s});
    EXPECT_EQ(joinAddress({u"東京都"_s, u"千代田区"_s, u"丸の内１－２－３"_s}), whole);
    EXPECT_EQ(joinAddress({u"東京都"_s, u"東京都千代田区丸の内1-2-3"_s}), whole);
    EXPECT_EQ(joinAddress({u"東京都"_s, u"千代田区"_s, u"東京都千代田区丸の内1-2-3"_s}), whole);
    // A different ward must change the result, showing that the overlap check drops only parts a
    // later part repeats.
    EXPECT_NE(joinAddress({u"東京都"_s, u"港区"_s, u"丸の内1-2-3"_s}), whole);
}

// The matching keys see one place through its notations (block numbers in
// kanji or with 丁目/番地/号, old character forms, ヶ and ノ, 大字 and 字)
// and one business through the kana company forms, but keep apart the
// addresses and names those notations tell apart.
TEST(MatchKeys, AddressAndNameNotations)
{
    const QString shop = u"ナルト商事"_s;
    struct Case { QString nameA; QString addressA; QString nameB; QString addressB; bool same; };
    const Case cases[] = {
        {shop, u"東京都千代田区丸の内一丁目２番３号"_s, shop, u"東京都千代田区丸の内1-2-3"_s, true},
        {shop, u"東京都千代田区丸の内1丁目2番地3号"_s, shop, u"東京都千代田区丸の内１－２－３"_s, true},
        {shop, u"東京都新宿区西新宿二丁目8番1号"_s, shop, u"東京都新宿区西新宿2丁目8-1"_s, true},
        {shop, u"東京都港区芝公園四丁目2-8 ナルトビル3階"_s, shop, u"東京都港区芝公園4-2-8ナルトビル3階"_s, true},
        {shop, u"大阪府大阪市北区梅田二十三丁目百五番十一号"_s, shop, u"大阪府大阪市北区梅田23-105-11"_s, true},
        {shop, u"長野県長野市大字鶴賀１２３番地の４"_s, shop, u"長野県長野市鶴賀123-4"_s, true},
        {shop, u"茨城県つくば市大字上郷１２３番地"_s, shop, u"茨城県つくば市上郷123番地"_s, true},
        {shop, u"沖縄県那覇市字安里三丁目5番"_s, shop, u"沖縄県那覇市安里3-5"_s, true},
        {shop, u"東京都千代田区霞ヶ関一丁目1番1号"_s, shop, u"東京都千代田区霞ケ関1-1-1"_s, true},
        {shop, u"千葉県鎌ヵ谷市初富1-1"_s, shop, u"千葉県鎌ケ谷市初富1-1"_s, true},
        {shop, u"神奈川県足柄下郡箱根町塔之沢1"_s, shop, u"神奈川県足柄下郡箱根町塔ノ沢1"_s, true},
        {shop, u"東京都世田谷区深澤三丁目1番1号"_s, shop, u"東京都世田谷区深沢3-1-1"_s, true},
        {shop, u"静岡県濱松市中区元城町103-2"_s, shop, u"静岡県浜松市中区元城町103-2"_s, true},
        {shop, u"宮﨑県宮﨑市橘通東1-9-10"_s, shop, u"宮崎県宮崎市橘通東1-9-10"_s, true},
        {shop, u"滋賀県髙島市新旭町北畑5"_s, shop, u"滋賀県高島市新旭町北畑5"_s, true},
        {u"カ)ナルトシヨウジ"_s, u"東京都千代田区丸の内1-2-3"_s, u"ナルトシヨウジ"_s, u"東京都千代田区丸の内1-2-3"_s, true},
        {u"ﾅﾙﾄｼﾖｳｼﾞ(ｶ"_s, u"東京都千代田区丸の内1-2-3"_s, u"ナルトシヨウジ"_s, u"東京都千代田区丸の内1-2-3"_s, true},
        {u"ナルト(ユ)"_s, u"東京都千代田区丸の内1-2-3"_s, u"有限会社ナルト"_s, u"東京都千代田区丸の内1-2-3"_s, true},
        // Another 号, another 番地, another 丁目.
        {shop, u"東京都千代田区丸の内一丁目２番３号"_s, shop, u"東京都千代田区丸の内1-2-4"_s, false},
        {shop, u"東京都千代田区丸の内一丁目２番３号"_s, shop, u"東京都千代田区丸の内1-3-3"_s, false},
        {shop, u"東京都千代田区丸の内一丁目２番３号"_s, shop, u"東京都千代田区丸の内十一丁目２番３号"_s, false},
        {shop, u"東京都千代田区丸の内一丁目２３号"_s, shop, u"東京都千代田区丸の内1-2-3"_s, false},
        {shop, u"東京都千代田区丸の内1-2-3"_s, shop, u"東京都千代田区丸の内1-23"_s, false},
        // A number alone keeps its mark; kanji that are part of a place name stay.
        {shop, u"東京都江東区亀戸三丁目"_s, shop, u"東京都江東区亀戸3番地"_s, false},
        {shop, u"東京都千代田区三番町5"_s, shop, u"東京都千代田区3-5"_s, false},
        {shop, u"東京都千代田区九段北一丁目2番3号"_s, shop, u"東京都千代田区9段北1-2-3"_s, false},
        // 大字 and 字 go only where a locality starts.
        {shop, u"東京都大田区大森北1-1大字ビル"_s, shop, u"東京都大田区大森北1-1ビル"_s, false},
        {shop, u"茨城県水戸市文字町1-1"_s, shop, u"茨城県水戸市文町1-1"_s, false},
        // Names: numerals and 字 stay, カ is a kana without its parenthesis.
        {u"第一商事"_s, u"東京都千代田区丸の内1-2-3"_s, u"第1商事"_s, u"東京都千代田区丸の内1-2-3"_s, false},
        {u"字幕工房"_s, u"東京都千代田区丸の内1-2-3"_s, u"幕工房"_s, u"東京都千代田区丸の内1-2-3"_s, false},
        {u"カ商店"_s, u"東京都千代田区丸の内1-2-3"_s, u"商店"_s, u"東京都千代田区丸の内1-2-3"_s, false},
        {u"ナルト(カフェ)"_s, u"東京都千代田区丸の内1-2-3"_s, u"ナルトフェ)"_s, u"東京都千代田区丸の内1-2-3"_s, false},
    };
    // Only the nameAddress key is compared. Numbers and mails are passed empty so they cannot make
    // two rows match.
    for (const Case &c : cases) {
        SCOPED_TRACE((c.nameA + c.addressA + u" / "_s + c.nameB + c.addressB).toStdString());
        const QString a = keysOf(c.nameA, {c.addressA}, {}, {}).nameAddress;
        // An empty key would make any two failing rows look equal, so each first key must exist.
        EXPECT_FALSE(a.isEmpty());
        EXPECT_EQ(a == keysOf(c.nameB, {c.addressB}, {}, {}).nameAddress, c.same) << a.toStdString();
    }
    // A block number may run across the parts of an address.
    EXPECT_EQ(joinAddress({u"東京都"_s, u"千代田区丸の内一丁目"_s, u"２番３号"_s}),
              joinAddress({u"東京都千代田区丸の内1-2-3"_s}));
}

TEST(MatchKeys, ListingKeysIdentifyTheBusiness)
{
    // One phone number and two mail addresses in one semicolon-separated field.
    const RecData saved = listing(u"株式会社山田商店"_s, u"03-1234-5678"_s, {}, u"丸の内1-2-3"_s,
                                  u"info@yamada.example.jp;sales@yamada.example.jp"_s);
    const ListingKeys keys = keysOf(saved);
    // The number key keeps digits only: 03-1234-5678 becomes 0312345678.
    EXPECT_EQ(keys.numbers, QStringList{u"0312345678"_s});
    // Each address from the split mail field gives its own key.
    EXPECT_EQ(keys.mails.size(), 2);
    EXPECT_FALSE(keys.nameAddress.isEmpty());

    struct Case { const char *what; RecData other; bool same; };
    // Each matching row shares a different kind of key: a fax equal to the saved phone, a name and
    // address that fold alike, or the second mail in another case. The last two rows share only
    // the name or only the address, which gives no common key.
    const Case cases[] = {
        {"same number as a fax line", listing(u"別の名前"_s, {}, u"03(1234)5678"_s, u"別の番地"_s), true},
        {"name and address variants", listing(u"山田商店㈱"_s, {}, {}, u"丸の内１ー２ー３"_s), true},
        {"second mail address", listing(u"x"_s, {}, {}, u"y"_s, u"SALES@yamada.example.jp"_s), true},
        {"same name elsewhere", listing(u"山田商店"_s, u"03-9999-0000"_s, {}, u"丸の内9-9"_s), false},
        {"other name, same address", listing(u"田中商店"_s, {}, {}, u"丸の内1-2-3"_s), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shareKey(keys, keysOf(c.other)), c.same);
    }

    // A name or an address alone names no business.
    EXPECT_TRUE(keysOf(u""_s, {u"東京都千代田区1-2"_s}, {}, {}).isEmpty());
    // A name with no address and placeholder words in the other two fields yields no key at all.
    EXPECT_TRUE(keysOf(u"山田商店"_s, {}, {u"非公開"_s}, {u"なし"_s}).isEmpty());
}

TEST(MatchKeys, FoldedDuplicateKeys)
{
    // Fixes prefecture and city so only the name, number and street vary between calls.
    const auto key = [](DuplicateRule rule, const QString &name, const QString &number, const QString &street) {
        return foldedDuplicateKey(rule, name, number, u"東京都"_s, u"千代田区"_s, street);
    };
    // Both keyed rules must fold the same variants of name, number and street alike, and keep a
    // different name or street apart.
    for (const DuplicateRule rule : {DuplicateRule::SamePhoneNameAddress, DuplicateRule::SameNameAddress}) {
        SCOPED_TRACE(static_cast<int>(rule));
        const QString base = key(rule, u"株式会社山田商店"_s, u"03-1234-5678"_s, u"丸の内1-2-3"_s);
        EXPECT_EQ(key(rule, u"山田商店（株）"_s, u"０３（１２３４）５６７８"_s, u"丸の内１−２−３"_s), base);
        EXPECT_NE(key(rule, u"山田商事"_s, u"03-1234-5678"_s, u"丸の内1-2-3"_s), base);
        // 丸の内1-23 must differ from 1-2-3, so the hyphen between block numbers survives folding.
        EXPECT_NE(key(rule, u"山田商店"_s, u"03-1234-5678"_s, u"丸の内1-23"_s), base);
        // Only rule 1 keys the number.
        EXPECT_EQ(key(rule, u"山田商店"_s, u"03-9999-9999"_s, u"丸の内1-2-3"_s) == base,
                  rule == DuplicateRule::SameNameAddress);
    }
    // With DuplicateRule::None the key is empty.
    EXPECT_TRUE(key(DuplicateRule::None, u"山田商店"_s, u"03"_s, u"1"_s).isEmpty());
}
