/*
 * Checks ListingAcceptance::Add_Listing, which turns one listing's extracted values and the
 * query's prefecture, city and industry into a record or drops it. The tests show the order it
 * applies: the fax-only and mail-only filters, then the saved-listing and exclusion screens when
 * set, then the duplicate rule, plain or on folded keys. The Harness builds the acceptance from
 * its rules on the first add and collects every record returned; the cleaned flag decides whether
 * values are stripped of blanks.
 */
#include "harvest/listingacceptance.h"

#include "store/exclusionlist.h"
#include "store/savedlistingstore.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <span>

#include <gtest/gtest.h>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

const QString kPref = u"東京都"_s;
const QString kCity = u"千代田区"_s;

// Every entry has the same number and an address inside the query area, so its street is "1-1".
ListingValues entry(const QString &name, const QString &lineType, const QString &mail = {})
{
    ListingValues v;
    v.name = name;
    v.lineType = lineType;
    v.number = u"03-1111-2222"_s;
    v.address = kPref + kCity + u"1-1"_s;
    v.mail = mail;
    return v;
}

// One run's acceptance step, with the records it kept.
struct Harness
{
    AcceptanceRules rules;
    std::optional<ListingAcceptance> acceptance;
    QList<RecData> kept;
    QString industry;

    void add(const ListingValues &v, bool cleaned = false)
    {
        // Built only at the first add, so a test sets rules before adding; the screens test builds
        // it itself to set screens first.
        if (!acceptance)
            acceptance.emplace(rules);
        // An empty result means the listing was dropped; nothing is kept for it.
        if (auto record = acceptance->Add_Listing(v, QueryValues{kPref, kCity, industry}, cleaned))
            kept << *record;
    }
    const RecData &last() const { return kept.constLast(); }
    QStringList names() const
    {
        QStringList n;
        for (const RecData &r : kept)
            n << r[FieldName];
        return n;
    }
};

} // namespace

TEST(AddListing, NumberGoesToFaxOnlyForPureFaxLines)
{
    struct Case { QString lineType; bool toFax; };
    // The pure fax words match exactly: "FAX兼用" in capitals and "代表:FAX専用" with a prefix keep the
    // number as a phone.
    const Case cases[] = {
        {u""_s, false},
        {u"代表"_s, false},
        {u"Fax兼用"_s, true},
        {u"FAX専用"_s, true},
        {u"代表:FAX専用"_s, false},
        {u"FAX兼用"_s, false}, // the words are exact
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lineType.toStdString());
        Harness h;
        h.add(entry(u"店"_s, c.lineType));
        ASSERT_EQ(h.kept.size(), 1);
        EXPECT_EQ(h.last()[FieldPhone].isEmpty(), c.toFax);
        EXPECT_EQ(h.last()[FieldFax].isEmpty(), !c.toFax);
        EXPECT_EQ(h.last()[FieldLineType], c.lineType);
    }
}

TEST(AddListing, FiltersAndDuplicateRules)
{
    // Each case feeds the same three entries: a main number, a pure fax line
    // and a "#" dial line, the first one twice.
    struct Case {
        bool faxOnly;
        bool mailOnly;
        DuplicateRule rule;
        QString expectedNames;
    };
    // Traced for SameNameAddress: A is kept, the second A is a duplicate, and the fax line B and
    // the "#" line C are dropped, giving "A". Under mail-only B's blank mail counts as none, so
    // with fax-only too nothing is kept.
    const Case cases[] = {
        {false, false, DuplicateRule::None, u"A,A,B,C"_s},
        {false, false, DuplicateRule::SamePhoneNameAddress, u"A,B,C"_s},
        {false, false, DuplicateRule::SameNameAddress, u"A"_s},          // B (fax) and C (#) dropped
        {true, false, DuplicateRule::None, u"B"_s},
        {true, false, DuplicateRule::SameNameAddress, u"B"_s},
        {false, true, DuplicateRule::None, u"A,A"_s},                    // only A has mail
        {true, true, DuplicateRule::None, u""_s},
    };
    for (const Case &c : cases) {
        // The trace shows only the rule, so cases sharing a rule are told apart by their expected
        // names.
        SCOPED_TRACE(static_cast<int>(c.rule));
        Harness h;
        h.rules = {c.faxOnly, c.mailOnly, c.rule};
        h.add(entry(u"A"_s, u"代表"_s, u"a@x.jp"_s));
        h.add(entry(u"A"_s, u"代表"_s, u"a@x.jp"_s));
        h.add(entry(u"B"_s, u"FAX専用"_s, u"  "_s));
        h.add(entry(u"C"_s, u"＃ダイヤル"_s));
        EXPECT_EQ(h.names().join(u','), c.expectedNames);
    }
}

TEST(AddListing, KeyIsExactNotASubstringOfEarlierKeys)
{
    Harness h;
    h.rules.duplicateRule = DuplicateRule::SamePhoneNameAddress;
    h.add(entry(u"大山田商店"_s, u"代表"_s));
    // Keys compare whole, so a key that ends an earlier key is not a duplicate.
    h.add(entry(u"山田商店"_s, u"代表"_s)); // its key is the tail of the first key
    EXPECT_EQ(h.kept.size(), 2);
}

TEST(AddListing, CleanedValuesAreStrippedButKeysUseTheCutText)
{
    Harness h;
    h.rules.duplicateRule = DuplicateRule::SamePhoneNameAddress;
    ListingValues v = entry(u" 山田\r\n商店 "_s, u""_s);
    v.postalCode = u"\t100-0001 "_s;
    v.memo = u"駅前\n"_s;
    v.url = u"http://x.jp/"_s;
    // With cleaned set, blanks and line breaks are taken out of the values: " 山田\r\n商店 " becomes
    // "山田商店", and the street is the address after the query prefecture and city.
    h.add(v, true);
    ASSERT_EQ(h.kept.size(), 1);
    EXPECT_EQ(h.last()[FieldName], u"山田商店"_s);
    EXPECT_EQ(h.last()[FieldPostal], u"100-0001"_s);
    EXPECT_EQ(h.last()[FieldStreet], u"1-1"_s);
    EXPECT_EQ(h.last()[FieldMemo], u"駅前"_s);
    EXPECT_EQ(h.last()[FieldUrl], u"http://x.jp/"_s);

    ListingValues same = entry(u"山田商店"_s, u""_s);
    // The first key was built from the text as cut, blanks included, so the already clean name
    // gives another key and is kept.
    h.add(same, true); // differs from the first only in blanks: not a duplicate
    EXPECT_EQ(h.kept.size(), 2);

    // Layout A stores the values as cut.
    Harness raw;
    raw.add(entry(u" 山田 "_s, u""_s), false);
    EXPECT_EQ(raw.last()[FieldName], u" 山田 "_s);
}

// The query prefecture and city are taken out of the address wherever they stand, so a street
// elsewhere keeps its own area and trailing blank, while the city field still comes from the
// query.
TEST(AddListing, StreetKeepsAddressesOutsideTheQueryArea)
{
    Harness h;
    ListingValues v = entry(u"店"_s, u""_s);
    v.address = u"神奈川県横浜市1-1 東京都千代田区"_s;
    h.add(v);
    EXPECT_EQ(h.last()[FieldStreet], u"神奈川県横浜市1-1 "_s);
    EXPECT_EQ(h.last()[FieldCity], kCity);
}

TEST(AddListing, EntryWithNothingExtractedIsDroppedEvenWithoutRules)
{
    Harness h;
    h.industry = u"ラーメン"_s;
    h.add(ListingValues{});
    EXPECT_TRUE(h.kept.isEmpty());
}

TEST(AddListing, RecordTakesTheQueryFieldsAsGiven)
{
    Harness h;
    h.industry = u" ラーメン "_s;
    h.add(entry(u"店"_s, u""_s), true);
    ASSERT_EQ(h.kept.size(), 1);
    EXPECT_EQ(h.last()[FieldPrefecture], kPref);
    EXPECT_EQ(h.last()[FieldCity], kCity);
    // Cleaning applies to the listing values, not to the query fields, and no coordinates are
    // filled.
    EXPECT_EQ(h.last()[FieldIndustry], u" ラーメン "_s); // the search word is stored as it is
    EXPECT_EQ(h.last()[FieldLatitude], QString());
    EXPECT_EQ(h.last()[FieldLongitude], QString());
}

// With the spelling-variant switch the duplicate rule compares folded keys;
// without it the same pairs stay apart, as the rule was built.
TEST(AddListing, NormalisedDuplicatesSeeThroughSpellingVariants)
{
    struct Case
    {
        const char *what;
        QString name1, number1, name2, number2;
        DuplicateRule rule;
        bool sameFolded;
        QString street2 = u"1-1"_s; // the first entry's street is 1-1
    };
    const Case cases[] = {
        {"company form", u"株式会社山田商店"_s, u"03-1111-2222"_s, u"山田商店（株）"_s, u"03-1111-2222"_s,
         DuplicateRule::SamePhoneNameAddress, true},
        {"width and blanks", u"ＡＢＣ 食堂"_s, u"03-1111-2222"_s, u"ABC食堂"_s, u"０３１１１１２２２２"_s,
         DuplicateRule::SamePhoneNameAddress, true},
        {"other number", u"山田商店"_s, u"03-1111-2222"_s, u"山田商店"_s, u"03-1111-3333"_s,
         DuplicateRule::SamePhoneNameAddress, false},
        {"rule 2 ignores the number", u"㈱山田商店"_s, u"03-1111-2222"_s, u"山田商店"_s, u"03-9999-0000"_s,
         DuplicateRule::SameNameAddress, true},
        {"other name", u"山田商店"_s, u"03-1111-2222"_s, u"山中商店"_s, u"03-1111-2222"_s,
         DuplicateRule::SameNameAddress, false},
        {"other street", u"山田商店"_s, u"03-1111-2222"_s, u"山田商店"_s, u"03-1111-2222"_s,
         DuplicateRule::SamePhoneNameAddress, false, u"2-5"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool normalised : {false, true}) {
            Harness h;
            h.rules.duplicateRule = c.rule;
            h.rules.normalisedDuplicates = normalised;
            ListingValues first = entry(c.name1, QString());
            first.number = c.number1;
            ListingValues second = entry(c.name2, QString());
            second.number = c.number2;
            second.address = kPref + kCity + c.street2;
            h.add(first);
            h.add(second);
            // Without folding, only exact equality drops the second entry; no case here is equal
            // in every compared field, so each keeps two, and only sameFolded decides the folded
            // result.
            const bool identical = c.name1 == c.name2 && c.street2 == u"1-1"_s
                && (c.rule == DuplicateRule::SameNameAddress || c.number1 == c.number2);
            const bool dropped = normalised ? c.sameFolded : identical;
            EXPECT_EQ(h.kept.size(), dropped ? 1 : 2) << "normalised " << normalised;
        }
    }
}

// Saved listings and exclusion matches are left out after the fax and mail
// filters and before the duplicate rule, and counted apart.
TEST(AddListing, ScreensComeAfterTheFiltersAndBeforeTheDuplicateRule)
{
    QTemporaryDir folder;
    SavedListingStore store;
    ASSERT_TRUE(store.open(folder.path()).ok);
    RecData saved;
    saved[FieldName] = u"保存済み商店"_s;
    saved[FieldPhone] = u"03-5555-0001"_s;
    ASSERT_TRUE(store.record(std::span<const RecData>(&saved, 1), u"2026/12/01 9:00:00"_s).ok);
    const QString customers = folder.filePath(u"customers.csv"_s);
    QFile file(customers);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An exclusion file with a phone-number header and one number, so a listing with 03-5555-0002
    // matches it.
    file.write("電話番号\r\n03-5555-0002\r\n");
    file.close();
    ExclusionList exclusions;
    ASSERT_TRUE(exclusions.addFile(customers).ok);

    Harness h;
    h.rules.faxOnly = true;
    h.rules.duplicateRule = DuplicateRule::SamePhoneNameAddress;
    // Built before the first add so the screens are in place for every listing.
    h.acceptance.emplace(h.rules);
    h.acceptance->setScreens(ListingScreens{&store, &exclusions});
    const auto listing = [](const QString &name, const QString &number, const QString &lineType) {
        ListingValues v = entry(name, lineType);
        v.number = number;
        return v;
    };
    // The fax-only filter drops this main-number line before the store is asked, so it adds
    // nothing to the saved count.
    h.add(listing(u"保存済み商店"_s, u"03-5555-0001"_s, u"代表"_s)); // the fax filter first: not counted
    h.add(listing(u"保存済み商店"_s, u"03-5555-0001"_s, u"Fax兼用"_s));
    h.add(listing(u"顧客商店"_s, u"03-5555-0002"_s, u"Fax兼用"_s));
    h.add(listing(u"新規商店"_s, u"03-5555-0003"_s, u"Fax兼用"_s));
    // Left out before the rule: it kept no key, so the same listing again
    // is left out by the store, not by the rule.
    h.add(listing(u"保存済み商店"_s, u"03-5555-0001"_s, u"Fax兼用"_s));
    // Saved counts the two fax lines of the stored listing, the second because the first left no
    // key for the rule to match; excluded counts the customer number.
    EXPECT_EQ(h.names(), QStringList{u"新規商店"_s});
    EXPECT_EQ(h.acceptance->leftOut().saved, 2);
    EXPECT_EQ(h.acceptance->leftOut().excluded, 1);

    // Without screens nothing is left out or counted.
    Harness plain;
    // Without screens the same stored listing is kept and nothing is counted as left out.
    plain.add(listing(u"保存済み商店"_s, u"03-5555-0001"_s, u"代表"_s));
    EXPECT_EQ(plain.kept.size(), 1);
    EXPECT_EQ(plain.acceptance->leftOut().saved, 0);
}
