#include "refdata/readingmatch.h"

#include <gtest/gtest.h>

using namespace narute;
using namespace Qt::StringLiterals;

// Rows as the master file gives them: the name, and its reading in
// half-width katakana.
TEST(ReadingMatch, FindsNameOrReadingInAnyKanaForm)
{
    const struct
    {
        QString typed;
        QString name;
        QString reading;
        bool found;
    } cases[] = {
        {u""_s, u"札幌市中央区"_s, u"ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ"_s, true},
        {u"　 "_s, u"函館市"_s, u"ﾊｺﾀﾞﾃｼ"_s, true},
        // kanji, part of the name
        {u"中央"_s, u"札幌市中央区"_s, u"ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ"_s, true},
        {u"中央"_s, u"函館市"_s, u"ﾊｺﾀﾞﾃｼ"_s, false},
        // hiragana, with small letters and voiced marks
        {u"さっぽろ"_s, u"札幌市中央区"_s, u"ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ"_s, true},
        {u"はこだて"_s, u"函館市"_s, u"ﾊｺﾀﾞﾃｼ"_s, true},
        {u"はこたて"_s, u"函館市"_s, u"ﾊｺﾀﾞﾃｼ"_s, false},
        // full-width katakana
        {u"ハコダテ"_s, u"函館市"_s, u"ﾊｺﾀﾞﾃｼ"_s, true},
        {u"チュウオウ"_s, u"札幌市中央区"_s, u"ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ"_s, true},
        // half-width katakana, as typed or pasted
        {u"ﾎﾟﾛ"_s, u"札幌市中央区"_s, u"ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ"_s, true},
        {u"ﾎﾛ"_s, u"札幌市中央区"_s, u"ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ"_s, false},
        // kana in the name itself
        {u"にせこ"_s, u"ニセコ町"_s, u"ﾆｾｺﾁｮｳ"_s, true},
        {u"えりも"_s, u"えりも町"_s, u"ｴﾘﾓﾁｮｳ"_s, true},
        // blanks inside what was typed do not count
        {u"ハコ ダテ"_s, u"函館市"_s, u"ﾊｺﾀﾞﾃｼ"_s, true},
        // a row without a reading is still found by its name
        {u"小樽"_s, u"小樽市"_s, u""_s, true},
        {u"おたる"_s, u"小樽市"_s, u""_s, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(matchesNameOrReading(c.name, c.reading, c.typed), c.found)
            << qPrintable(c.typed) << " / " << qPrintable(c.name);
}
