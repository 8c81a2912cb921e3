/*
 * Checks the pager helpers that find the next result or group page and read the group's total
 * entry count, plus the parseCount they rest on. Layout A follows the link written before 次へ.
 * Layout B takes a result link that comes after the current page item. Found links are made
 * absolute against the base address and their &amp; decoded. groupCount reads the total written
 * after the slash of an "a～b件/N件" line.
 */
#include "extract/counttext.h"
#include "extract/pagerlinks.h"

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

const QString kBase = u"http://dir.test"_s;
// The current page item of layout B and C pagers. Its javascript link is not a page to follow, so
// only links after it count as next.
const QString kCurrentB = u"<li class=\"current\"><a href=\"javascript:void(0)\" style=\"cursor: default\">2</a></li>"_s;

} // namespace

TEST(PagerLinks, NextResultPage)
{
    struct Case
    {
        const char *what;
        // Both result-page finders share this signature, so one table of cases drives them.
        QString (*next)(QStringView, const QString &);
        QString page;
        QString expected;
    };
    const Case cases[] = {
        {"A: the link before 次へ, separators plain", &pager::nextResultLinkA,
         u"<a href=\"/x/\">1</a> <A HREF=\"/dir_result/?ad=1&amp;pg=3\" class=\"n\">次へ</a>"_s,
         u"http://dir.test/dir_result/?ad=1&pg=3"_s},
        {"A: no 次へ", &pager::nextResultLinkA, u"<a href=\"/x/\">前へ</a>"_s, QString()},
        {"B: an industry result page after the current one", &pager::nextResultLinkB,
         kCurrentB + u"<li ><a href=\"/dir_result/?pg=3&amp;gr=1 \">3</a></li>"_s,
         u"http://dir.test/dir_result/?pg=3&gr=1"_s},
        {"B: a keyword result page", &pager::nextResultLinkB, kCurrentB + u"<li ><a href=\"/result/?pg=3\">3</a></li>"_s,
         u"http://dir.test/result/?pg=3"_s},
        {"B: only earlier pages", &pager::nextResultLinkB,
         u"<li ><a href=\"/result/?pg=1\">1</a></li>"_s + kCurrentB, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The first B case also shows that a trailing blank inside the href is trimmed away.
        EXPECT_EQ(c.next(c.page, kBase), c.expected);
    }
}

TEST(PagerLinks, GroupCountAndNextPage)
{
    const QString pageA = u"<p class=\"number m00\">1～50件/120件</p><li class=\"current\"><span>1</span></li>"
                          "<li ><a href=\"/result/group.html?gid=9&amp;pg=2\">2</a></li>"_s;
    // 120 is the number after the slash, not the 50 of the shown range.
    EXPECT_EQ(pager::groupCount(pageA, pager::kGroupPagerA), 120);
    EXPECT_EQ(pager::groupNextLink(pageA, pager::kGroupPagerA, kBase), u"http://dir.test/result/group.html?gid=9&pg=2"_s);

    const QString pageC = kCurrentB + u"<span>51～60件/60件</span>"_s;
    EXPECT_EQ(pager::groupCount(pageC, pager::kGroupPagerC), 60);
    // 60 of 60 are shown and nothing follows the current item, so there is no next group page.
    EXPECT_EQ(pager::groupNextLink(pageC, pager::kGroupPagerC, kBase), QString());

    // Missing markers count as 0; a count that is not a number is no count.
    EXPECT_EQ(pager::groupCount(u"<p class=\"number m00\">120件</p>"_s, pager::kGroupPagerA), 0);
    // A count line that lacks its opening marker gives 0, the same as having no count at all.
    EXPECT_EQ(pager::groupCount(u"件/5件</p>"_s, pager::kGroupPagerA), 0);
    EXPECT_EQ(pager::groupCount(u"<p class=\"number m00\">1～5件/五件</p>"_s, pager::kGroupPagerA), std::nullopt);
}

TEST(PagerLinks, ParseCount)
{
    EXPECT_EQ(parseCount(u" 1,234 "_s), 1234);
    // Full-width digits are read as digits.
    EXPECT_EQ(parseCount(u"１２"_s), 12);
    EXPECT_EQ(parseCount(u"2147483647"_s), 2147483647);
    // One past the largest 32-bit int is rejected rather than wrapped.
    EXPECT_FALSE(parseCount(u"2147483648"_s));
    EXPECT_FALSE(parseCount(u""_s));
    // A sign is not accepted, so negative counts cannot come out.
    EXPECT_FALSE(parseCount(u"-5"_s));
    EXPECT_FALSE(parseCount(u"12a"_s));
}
