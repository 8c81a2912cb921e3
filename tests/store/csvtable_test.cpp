#include "io/cp932.h"
#include "store/csvtable.h"
#include "store/textdecode.h"

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute;
using namespace Qt::StringLiterals;

TEST(CsvTable, SplitsRecordsAsRfc4180)
{
    struct Row { QStringList fields; qsizetype line; };
    struct Case { QString text; QList<Row> rows; };
    const Case cases[] = {
        {u"a,b\r\nc,d\r\n"_s, {{{u"a"_s, u"b"_s}, 0}, {{u"c"_s, u"d"_s}, 1}}},
        // Commas and doubled quotes inside quotes.
        {u"\"a,1\",\"b \"\"q\"\"\"\n"_s, {{{u"a,1"_s, u"b \"q\""_s}, 0}}},
        // A line break inside quotes: the next record starts two lines on.
        {u"\"x\r\ny\",z\r\nnext\r\n"_s, {{{u"x\r\ny"_s, u"z"_s}, 0}, {{u"next"_s}, 2}}},
        {u"\"x\ny\rz\",1\nnext"_s, {{{u"x\ny\rz"_s, u"1"_s}, 0}, {{u"next"_s}, 3}}},
        // CR, LF and CR LF all end a record; blank lines are left out.
        {u"a\rb\n\nc"_s, {{{u"a"_s}, 0}, {{u"b"_s}, 1}, {{u"c"_s}, 3}}},
        {u"a,,\n,,\n\"\"\n"_s, {{{u"a"_s, u""_s, u""_s}, 0}}},
        // Leniently: a quote inside an unquoted field, text after a closing quote.
        {u"ab\"c,\"d\"e\n"_s, {{{u"ab\"c"_s, u"de"_s}, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const CsvTable table = parseCsv(c.text);
        EXPECT_EQ(table.unclosedQuoteLine, -1);
        ASSERT_EQ(table.rows.size(), c.rows.size());
        for (qsizetype i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(table.rows[i].fields, c.rows[i].fields);
            EXPECT_EQ(table.rows[i].line, c.rows[i].line);
        }
    }
    EXPECT_EQ(parseCsv(u"a\n\"b,c\nd"_s).unclosedQuoteLine, 1);
}

TEST(CsvTable, EncodingOfAUserFile)
{
    const QString text = u"会社名,電話番号\r\nｶﾌﾞｼｷｶﾞｲｼｬ山田,03-1234-5678\r\n"_s;
    EXPECT_EQ(decodeUserText(text.toUtf8()), text);
    EXPECT_EQ(decodeUserText("\xEF\xBB\xBF" + text.toUtf8()), text);
    EXPECT_EQ(decodeUserText(cp932::encode(text)), text);
    // Half-width katakana alone is a byte sequence UTF-8 does not allow.
    EXPECT_EQ(decodeUserText(cp932::encode(u"ｱｲｳ"_s)), u"ｱｲｳ"_s);
    EXPECT_EQ(decodeUserText("name,tel\n"), u"name,tel\n"_s);
}
