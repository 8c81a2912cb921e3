/*
 * Unit tests for Add_Listing, run through a small Harness that holds a RunContext, the accumulated
 * rows text and a running counter. The harness swaps in a row formatter that writes only name,
 * phone and fax, so each test can read back which entries were emitted and where the number
 * landed. Each test builds entries with entry(), sets the context's filters or duplicate rule,
 * feeds them through add(), and then checks three things: context.record for the last entry
 * handled, the rows split on CR LF, and the counter.
 */
#include "extract/addlisting.h"
#include "extract/runcontext.h"

#include <gtest/gtest.h>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

const QString kPref = u"東京都"_s;
const QString kCity = u"千代田区"_s;

// Every entry shares one number and the address "東京都千代田区1-1", so duplicate rules can only tell
// entries apart by name, line type or mail.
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

struct Harness
{
    RunContext context;
    QString rows;
    // The counter starts at 1 and rises once per emitted entry, so after n entries are kept it is
    // 1 + n.
    int counter = 1;

    Harness()
    {
        // Rows become "name|phone|fax\r\n", which the tests split on CR LF and cut at the first
        // '|' to recover names.
        context.formatRow = [](const RecData &r) {
            return r[FieldName] + u"|"_s + r[FieldPhone] + u"|"_s + r[FieldFax] + u"\r\n"_s;
        };
    }
    void add(const ListingValues &v, bool cleaned = false)
    {
        Add_Listing(context, v, kPref, kCity, cleaned, rows, counter);
    }
};

} // namespace

TEST(AddListing, NumberGoesToFaxOnlyForPureFaxLines)
{
    struct Case { QString lineType; bool toFax; };
    // Only "Fax兼用" and "FAX専用" send the number to fax; a prefix such as "代表:" or a change of
    // letter case keeps it in phone.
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
        EXPECT_EQ(h.context.record[FieldPhone].isEmpty(), c.toFax);
        EXPECT_EQ(h.context.record[FieldFax].isEmpty(), !c.toFax);
        EXPECT_EQ(h.context.record[FieldLineType], c.lineType);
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
    // With no filters and no rule, all four adds are emitted as "A,A,B,C", and the counter ends at
    // 5.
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
        SCOPED_TRACE(static_cast<int>(c.rule));
        Harness h;
        h.context.faxOnly = c.faxOnly;
        h.context.mailOnly = c.mailOnly;
        h.context.duplicateRule = c.rule;
        h.add(entry(u"A"_s, u"代表"_s, u"a@x.jp"_s));
        h.add(entry(u"A"_s, u"代表"_s, u"a@x.jp"_s));
        // B's mail is blanks only, and mailOnly drops it, so blank mail counts as none.
        h.add(entry(u"B"_s, u"FAX専用"_s, u"  "_s));
        h.add(entry(u"C"_s, u"＃ダイヤル"_s));
        QStringList names;
        for (const QString &line : h.rows.split(u"\r\n"_s, Qt::SkipEmptyParts))
            names << line.section(u'|', 0, 0);
        EXPECT_EQ(names.join(u','), c.expectedNames);
        EXPECT_EQ(h.counter, 1 + names.size());
    }
}

TEST(AddListing, KeyIsExactNotASubstringOfEarlierKeys)
{
    Harness h;
    h.context.duplicateRule = DuplicateRule::SamePhoneNameAddress;
    h.add(entry(u"大山田商店"_s, u"代表"_s));
    h.add(entry(u"山田商店"_s, u"代表"_s)); // its key is the tail of the first key
    // A counter of 3 means both entries were kept.
    EXPECT_EQ(h.counter, 3);
}

TEST(AddListing, CleanedValuesAreStrippedButKeysUseTheCutText)
{
    Harness h;
    h.context.duplicateRule = DuplicateRule::SamePhoneNameAddress;
    ListingValues v = entry(u" 山田\r\n商店 "_s, u""_s);
    v.postalCode = u"\t100-0001 "_s;
    h.add(v, true);
    EXPECT_EQ(h.context.record[FieldName], u"山田商店"_s);
    EXPECT_EQ(h.context.record[FieldPostal], u"100-0001"_s);
    EXPECT_EQ(h.context.record[FieldStreet], u"1-1"_s);

    ListingValues same = entry(u"山田商店"_s, u""_s);
    h.add(same, true); // differs from the first only in blanks: not a duplicate
    // Both entries were kept, although the stored names are equal after stripping.
    EXPECT_EQ(h.counter, 3);

    // Layout A stores the values as cut.
    Harness raw;
    raw.add(entry(u" 山田 "_s, u""_s), false);
    EXPECT_EQ(raw.context.record[FieldName], u" 山田 "_s);
}

TEST(AddListing, StreetKeepsAddressesOutsideTheQueryArea)
{
    Harness h;
    ListingValues v = entry(u"店"_s, u""_s);
    v.address = u"神奈川県横浜市1-1 東京都千代田区"_s;
    h.add(v);
    // The trailing prefecture and city are cut off, but the leading text outside the query area
    // stays in the street.
    EXPECT_EQ(h.context.record[FieldStreet], u"神奈川県横浜市1-1 "_s);
    EXPECT_EQ(h.context.record[FieldCity], kCity);
}

TEST(AddListing, EntryWithNothingExtractedIsDroppedEvenWithoutRules)
{
    Harness h;
    ListingValues empty;
    empty.industry = u"ラーメン"_s;
    h.add(empty);
    EXPECT_TRUE(h.rows.isEmpty());
    EXPECT_EQ(h.counter, 1);
}

TEST(AddListing, CounterCountsEmittedEntriesEvenWithoutColumns)
{
    Harness h;
    // The formatter returns nothing, yet the entry still advances the counter.
    h.context.formatRow = [](const RecData &) { return QString(); };
    h.add(entry(u"A"_s, u""_s));
    EXPECT_EQ(h.counter, 2);
    EXPECT_TRUE(h.rows.isEmpty());
}
