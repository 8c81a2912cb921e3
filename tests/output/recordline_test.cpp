#include "output/recordline.h"

#include <gtest/gtest.h>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

ColumnSet onlyPositions(std::initializer_list<int> on, bool quote = false)
{
    ColumnSet set;
    for (auto &pos : set.positions)
        pos.output = false;
    for (int p : on)
        set.positions[static_cast<size_t>(p)].output = true;
    set.quote = quote;
    return set;
}

RecData record(std::initializer_list<std::pair<int, QString>> values)
{
    RecData rec;
    for (const auto &[f, v] : values)
        rec[f] = v;
    return rec;
}

} // namespace

TEST(ColumnSet, LineFormats)
{
    const RecData rec = record({{0, u"山田,商店"_s}, {2, u"03-1"_s}, {10, u"a\"b\"<br />c\r\nd<BR />"_s}});
    struct Case { ColumnSet set; QString line; };
    const Case cases[] = {
        {onlyPositions({}), u""_s},
        {onlyPositions({}, true), u""_s},
        {onlyPositions({2}), u"03-1\r\n"_s},
        {onlyPositions({2}, true), u"\"03-1\"\r\n"_s},
        {onlyPositions({0, 1, 2}), u"山田，商店,,03-1\r\n"_s},
        {onlyPositions({0, 1, 2}, true), u"\"山田，商店\",\"\",\"03-1\"\r\n"_s},
        {onlyPositions({10}), u"a\"b\"cd<BR />\r\n"_s},
        // With quoting, quotes inside a value are doubled so the file stays CSV.
        {onlyPositions({10}, true), u"\"a\"\"b\"\"cd<BR />\"\r\n"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Set_Col_Data(c.set, rec).value(), c.line);
}

// Texts from the directory are written by third parties: a cell that a
// spreadsheet would read as a formula starts with an apostrophe, judged as the
// value stands in the line; in unquoted output a value that would open a
// quoted field has its double quotes written full-width.
TEST(ColumnSet, CellsASpreadsheetWouldMisread)
{
    struct Case { QString value; QString plain; QString quoted; };
    const Case cases[] = {
        {u"=1+2"_s, u"'=1+2"_s, u"\"'=1+2\""_s},
        {u"+81-3-1234"_s, u"'+81-3-1234"_s, u"\"'+81-3-1234\""_s},
        {u"-"_s, u"'-"_s, u"\"'-\""_s},
        {u"@SUM(A1)"_s, u"'@SUM(A1)"_s, u"\"'@SUM(A1)\""_s},
        {u"\tx"_s, u"'\tx"_s, u"\"'\tx\""_s},
        // Judged after the line drops line breaks and "<br />".
        {u"\r\n=HYPERLINK(\"http://x\")"_s, u"'=HYPERLINK(\"http://x\")"_s,
         u"\"'=HYPERLINK(\"\"http://x\"\")\""_s},
        {u"<br />@a"_s, u"'@a"_s, u"\"'@a\""_s},
        {u"=a,b"_s, u"'=a，b"_s, u"\"'=a，b\""_s},
        {u"\"a,\"b\"c"_s, u"＂a，＂b＂c"_s, u"\"\"\"a，\"\"b\"\"c\""_s},
        {u"\n\"x\""_s, u"＂x＂"_s, u"\"\"\"x\"\"\""_s},
        // Left alone: later characters, blanks, the full-width forms.
        {u"a=b-c"_s, u"a=b-c"_s, u"\"a=b-c\""_s},
        {u" =1"_s, u" =1"_s, u"\" =1\""_s},
        {u"＝1"_s, u"＝1"_s, u"\"＝1\""_s},
        {u"a\"b"_s, u"a\"b"_s, u"\"a\"\"b\""_s},
        {u"03-1234-5678"_s, u"03-1234-5678"_s, u"\"03-1234-5678\""_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        const RecData rec = record({{0, c.value}, {2, u"山田"_s}, {10, c.value}});
        EXPECT_EQ(Set_Col_Data(onlyPositions({0, 2}), rec).value(), c.plain + u",山田\r\n"_s);
        EXPECT_EQ(Set_Col_Data(onlyPositions({2, 10}, true), rec).value(), u"\"山田\","_s + c.quoted + u"\r\n"_s);
    }
}

TEST(ColumnSet, FollowsTheOrderOfThePositions)
{
    ColumnSet set = onlyPositions({3, 7});
    set.swap(3, 7);
    EXPECT_EQ(set.positions[3].field, 7);
    EXPECT_EQ(set.positions[7].field, 3);
    const RecData rec = record({{3, u"fax"_s}, {7, u"street"_s}});
    EXPECT_EQ(Set_Col_Data(set, rec).value(), u"street,fax\r\n"_s);

    ColumnSet unchanged;
    unchanged.swap(4, 4);
    unchanged.swap(-1, 4);
    unchanged.swap(4, 12);
    EXPECT_EQ(unchanged, ColumnSet());
}

TEST(ColumnSet, SwapExchangesSwitchesToo)
{
    ColumnSet set;
    set.positions[3].output = false;
    set.swap(3, 7);
    EXPECT_TRUE(set.positions[3].output);
    EXPECT_FALSE(set.positions[7].output);
    EXPECT_EQ(set.positions[0].field, 0);
}

TEST(ColumnSet, FieldOutsideTheRecordFails)
{
    ColumnSet set;
    set.positions[5].field = 14;
    EXPECT_FALSE(Set_Col_Data(set, RecData()).has_value());
    set.positions[5].output = false; // an unexported bad position is not read
    EXPECT_TRUE(Set_Col_Data(set, RecData()).has_value());
}

TEST(ColumnSet, HeaderAndSample)
{
    const ColumnSet defaults;
    const QString header = Set_Col_Data(defaults, captionRecord()).value();
    EXPECT_EQ(header, u"会社名,回線種別,電話番号,ＦＡＸ,郵便番号,都道府県,市区町村,番地以下,ＵＲＬ,メール,メモ,業種\r\n"_s);
    EXPECT_FALSE(header.contains(u"緯度"_s));

    const QString sample = View_Col_Sample(onlyPositions({0, 5}), true);
    EXPECT_EQ(sample, u"会社名,都道府県\r\nサンプル会社,東京都\r\n"_s);
    EXPECT_EQ(View_Col_Sample(onlyPositions({}), true), QString());
}
