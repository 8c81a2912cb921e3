#include "extract/textmarkers.h"

#include <gtest/gtest.h>

#include <random>

using namespace narute;
using namespace Qt::StringLiterals;

TEST(TextMarkers, FindFoldsAsciiLettersOnly)
{
    const QString page = u"<DIV Class=\"x\">ａｂ<div class=\"x\">"_s;
    EXPECT_EQ(text::find(page, u"<div class=\"x\">"), 0);
    EXPECT_EQ(text::find(page, u"<div class=\"x\">", 1), 17);
    EXPECT_EQ(text::find(page, u"ＡＢ"), text::kNotFound); // full-width letters do not fold
    EXPECT_EQ(text::find(page, u"ａｂ"), 15);
    EXPECT_EQ(text::findExact(page, u"<div"), 17);
}

TEST(TextMarkers, FindEdges)
{
    const QString page = u"abcabc"_s;
    struct Case { qsizetype from; QString marker; qsizetype expected; };
    const Case cases[] = {
        {0, u"abc"_s, 0},
        {1, u"abc"_s, 3},
        {3, u"ABC"_s, 3},        // a match that ends at the last character
        {4, u"abc"_s, text::kNotFound},
        {6, u"c"_s, text::kNotFound}, // from just past the end
        {99, u"c"_s, text::kNotFound},
        {-5, u"b"_s, 1},         // a negative start searches from the beginning
        {0, u"abcabcd"_s, text::kNotFound}, // longer than the page
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(text::find(page, QStringView(c.marker), c.from), c.expected);
    }
}

TEST(TextMarkers, LastOccurrenceEndingAtOrBefore)
{
    //                    0123456789012345
    const QString page = u"<a href=1<A HREF=2"_s;
    EXPECT_EQ(text::findLastEndingAtOrBefore(page, u"<a href=", 17), 9);
    EXPECT_EQ(text::findLastEndingAtOrBefore(page, u"<a href=", 16), 9); // ends exactly at 16
    EXPECT_EQ(text::findLastEndingAtOrBefore(page, u"<a href=", 15), 0);
    EXPECT_EQ(text::findLastEndingAtOrBefore(page, u"<a href=", 7), 0);
    EXPECT_EQ(text::findLastEndingAtOrBefore(page, u"<a href=", 6), text::kNotFound);
    EXPECT_EQ(text::findLastEndingAtOrBefore(page, u"<a href=", 500), 9);
    EXPECT_EQ(text::findLastEndingAtOrBefore(page, u"<a href=", -1), text::kNotFound);
}

TEST(TextMarkers, Cut)
{
    const QString page = u"<td>value</td>"_s;
    EXPECT_EQ(text::cut(page, 4, 9), u"value"_s);
    EXPECT_EQ(text::cut(page, 4, 4), QString());
    EXPECT_EQ(text::cut(page, 9, 14), u"</td>"_s);
    EXPECT_FALSE(text::cut(page, 4, 3));
    EXPECT_FALSE(text::cut(page, 3, 15));
    EXPECT_FALSE(text::cut(page, -1, 2));
}

// The searches filter on two characters of the marker, eight positions at a
// time, before they compare it whole: they must find exactly what a plain
// scan finds, at every alignment and near both ends.
TEST(TextMarkers, SearchesAgreeWithAPlainScan)
{
    auto fold = [](QChar c) { return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c; };
    auto plainFind = [&](const QString &page, const QString &marker, qsizetype from, bool folded) {
        for (qsizetype i = qMax<qsizetype>(from, 0); i + marker.size() <= page.size(); ++i) {
            qsizetype k = 0;
            while (k < marker.size()
                   && (folded ? fold(page[i + k]) == fold(marker[k]) : page[i + k] == marker[k]))
                ++k;
            if (k == marker.size())
                return i;
        }
        return text::kNotFound;
    };
    // Few characters, so markers occur often; letters in both cases, markup,
    // a kanji and the characters folding must not confuse with letters.
    const QString alphabet = u"aAbB<>\"= 住@`[{"_s;
    std::mt19937 random(20240611);
    auto pick = [&](int length) {
        QString s;
        for (int i = 0; i < length; ++i)
            s += alphabet[int(random() % alphabet.size())];
        return s;
    };
    for (int round = 0; round < 4000; ++round) {
        const QString page = pick(int(random() % 70));
        const QString marker = round % 3 == 0 ? pick(1 + int(random() % 4))
                                              : page.mid(int(random() % (page.size() + 1)), 1 + int(random() % 5));
        if (marker.isEmpty())
            continue;
        const qsizetype from = qsizetype(random() % (page.size() + 3)) - 1;
        SCOPED_TRACE(page.toStdString() + " / " + marker.toStdString() + " / " + std::to_string(from));
        ASSERT_EQ(text::find(page, QStringView(marker), from), plainFind(page, marker, from, true));
        ASSERT_EQ(text::findExact(page, QStringView(marker), from), plainFind(page, marker, from, false));
    }
}

TEST(TextMarkers, PatternIsAnchoredBinaryAndStarOnly)
{
    struct Case { QString page; QString pattern; bool expected; };
    const Case cases[] = {
        {u"xx検索結果<span>12件</span>yy"_s, u"*検索結果<span>*"_s, true},
        {u"検索結果<span>"_s, u"*検索結果<span>*"_s, true},   // stars match nothing
        {u"検索結果<SPAN>"_s, u"*検索結果<span>*"_s, false},  // binary comparison
        {u"abc"_s, u"abc"_s, true},
        {u"abcd"_s, u"abc"_s, false},                          // anchored at the end
        {u"xabc"_s, u"abc*"_s, false},                         // anchored at the start
        {u"混んでいます。しばらくお待ちください。"_s, u"*混んでいます*。"_s, true},
        {u"混んでいます。しばらくお待ちください"_s, u"*混んでいます*。"_s, false},
        {u"a?c"_s, u"a?c"_s, true},
        {u"abc"_s, u"a?c"_s, false},                           // "?" is not a wildcard
        {u"aXbXc"_s, u"*a*b*c"_s, true},
        {u"ab"_s, u"*a*b*c"_s, false},
        {u""_s, u"*"_s, true},
        {u""_s, u""_s, true},
        {u"x"_s, u""_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page.toStdString() + " ~ " + c.pattern.toStdString());
        EXPECT_EQ(text::matches(c.page, c.pattern), c.expected);
    }
}
