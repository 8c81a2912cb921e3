#include "net/urlencode.h"

#include <gtest/gtest.h>

using namespace narute;
using namespace Qt::StringLiterals;

TEST(UrlEncode, WorkedExamplesAndByteClasses)
{
    struct Case { QString in; QString out; };
    const Case cases[] = {
        {u""_s, u""_s},
        {u"abc"_s, u"abc"_s},
        {u"a b"_s, u"a+b"_s},
        {u"   "_s, u"+++"_s},
        {u"A&B"_s, u"A%26B"_s},
        {u"~/"_s, u"%7E%2F"_s},
        {u"+/?&=%"_s, u"%2B%2F%3F%26%3D%25"_s},
        {u"@AZaz09*-._"_s, u"@AZaz09*-._"_s},
        {u"\n"_s, u"%0A"_s},
        {u"東京"_s, u"%93%8C%8B%9E"_s},
        // The byte after a lead byte is escaped even when it is a letter.
        {u"ア"_s, u"%83%41"_s},
        // Half-width katakana is a single byte of its own class.
        {u"ｱ"_s, u"%B1"_s},
        // 0xFA40: a lead byte above 0xEF does not pair; its trail byte "@"
        // is then kept as a character.
        {u"\u2170"_s, u"%FA@"_s},
        // Unmappable characters are sent as "?".
        {u"한"_s, u"%3F"_s},
        {u"〜"_s, u"%81%60"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(Url_Encode(c.in), c.out);
    }
}
