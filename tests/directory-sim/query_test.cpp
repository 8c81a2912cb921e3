#include "directory-sim/querytarget.h"

#include "net/urlencode.h"

#include <gtest/gtest.h>

using namespace narute;
using namespace Qt::StringLiterals;

// Whatever the program encodes comes back as the same word: double-byte
// characters whose second byte is an ASCII letter, half-width katakana,
// blanks as "+", and signs the encoder escapes.
TEST(DirectorySimQuery, KeywordsTheProgramEncodesDecodeToTheSameWord)
{
    const QString words[] = {
        u"歯科医院"_s, u"アイウ"_s, u"ｱｲｳ"_s, u"株式会社 山田"_s, u"Ｔ＆Ｙ"_s, u"a+b=c&d"_s, u"100%"_s,
        u"〜ラーメン〜"_s, u"東京 大阪  京都"_s, u"ⅠⅡ①"_s,
    };
    for (const QString &word : words) {
        SCOPED_TRACE(word.toStdString());
        const QString target = u"/result/?ad=13101&kw="_s + Url_Encode(word) + u"&num=50"_s;
        const sim::QueryTarget t = sim::QueryTarget::parse(target.toLatin1());
        QString expected = word;
        expected.replace(u'〜', u'～');
        EXPECT_EQ(t.value(u"kw"), expected);
        EXPECT_EQ(t.value(u"ad"), u"13101"_s);
        EXPECT_EQ(t.value(u"num"), u"50"_s);
    }
}

TEST(DirectorySimQuery, RawTargetsAsTheyArrive)
{
    struct Case
    {
        const char *raw;
        const char16_t *origin;
        bool absolute;
        const char16_t *kw;
        int page;
    };
    const Case cases[] = {
        // Links copied from a page with the entity left in.
        {"/result/?ad=13101&amp;kw=%83%89&amp;num=50&amp;pg=3", u"/result/?ad=13101&amp;kw=%83%89&amp;num=50&amp;pg=3", false, u"ラ", 3},
        // A proxy's absolute form.
        {"http://itp.ne.jp/result/?ad=13101&kw=A+B&num=50", u"/result/?ad=13101&kw=A+B&num=50", true, u"A B", 1},
        {"http://itp.ne.jp", u"/", true, u"", 1},
        {"http://itp.ne.jp?kw=x", u"/?kw=x", true, u"x", 1},
        // "%" without two hex digits stays; "%2B" is a plus.
        {"/result/?kw=%ZZ%2B%4", u"/result/?kw=%ZZ%2B%4", false, u"%ZZ+%4", 1},
        {"/result/?kw=&pg=0", u"/result/?kw=&pg=0", false, u"", 1},
        {"/result/?pg=x&kw", u"/result/?pg=x&kw", false, u"", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.raw);
        const sim::QueryTarget t = sim::QueryTarget::parse(c.raw);
        EXPECT_EQ(t.origin(), QString::fromUtf16(c.origin));
        EXPECT_EQ(t.isAbsoluteForm(), c.absolute);
        EXPECT_EQ(t.value(u"kw"), QString::fromUtf16(c.kw));
        EXPECT_EQ(t.page(), c.page);
    }
}
