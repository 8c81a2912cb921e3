/*
 * Checks the readers that turn a page into a PageContent without a run. The result holds the
 * entries in page order, each being either listing values or a group URL, together with the next
 * page link, the group count, a cleaned flag and an optional CutFailure. Layout A takes a page
 * kind, so two wrappers fix it to result or group, letting all four readers share one Reader
 * signature. Fixture pages and pages written by directory-sim are compared field by field. Damaged
 * blocks must fail the whole page with the tag, description and checkpoint of the cut that broke.
 */
#include "extract/fieldcleanup.h"
#include "extract/layoutaparser.h"
#include "extract/layoutbcparser.h"

#include <QFile>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute;
using namespace Qt::StringLiterals;

namespace narute {

// Lives in namespace narute so gtest finds it by argument-dependent lookup. It shows an entry as
// its eight values joined by | and, for a group, its URL.
void PrintTo(const PageEntry &e, std::ostream *os)
{
    const ListingValues &v = e.values;
    *os << '{' << QStringList{v.name, v.lineType, v.number, v.postalCode, v.address, v.url, v.mail, v.memo}
                      .join(u'|')
                      .toStdString();
    if (e.isGroup())
        *os << " group " << e.groupUrl.toStdString();
    *os << '}';
}

// Shows a cut failure as its tag, description and checkpoint.
void PrintTo(const CutFailure &f, std::ostream *os)
{
    *os << '{' << QStringList{f.tag, f.description, f.checkpoint}.join(u' ').toStdString() << '}';
}

} // namespace narute

namespace {

const QString kBase = u"http://dir.test"_s;

QString readFile(const QString &path)
{
    QFile file(path);
    // A failed open is reported, and the caller then reads an empty page.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

QString fixture(const char *name)
{
    return readFile(QStringLiteral(NARUTE_TEST_DATA_DIR "/extract/") + QLatin1String(name));
}

// A page as directory-sim writes it (tests/directory-sim/golden).
QString simulatorPage(const char *name)
{
    // Simulator pages sit beside the extract data, one directory up under directory-sim/golden.
    return readFile(QStringLiteral(NARUTE_TEST_DATA_DIR "/../directory-sim/golden/") + QLatin1String(name));
}

PageEntry listing(ListingValues values)
{
    // A listing entry with the given values and no group URL.
    return PageEntry{std::move(values), {}};
}

PageEntry group(const QString &url)
{
    // A group entry with empty values and the given URL.
    return PageEntry{{}, url};
}

// These wrappers fix layout A's page kind so that it fits the Reader signature.
PageContent readResultA(QStringView page, const QString &base) { return Get_Data_Main(page, base, PageKind::Result); }
PageContent readGroupA(QStringView page, const QString &base) { return Get_Data_Main(page, base, PageKind::Group); }

using Reader = PageContent (*)(QStringView, const QString &);

struct NamedReader
{
    const char *name;
    Reader read;
};

// Every reader, named for trace output, used by the tests that run them all alike.
const NamedReader kReaders[] = {
    {"A result", &readResultA},
    {"A group", &readGroupA},
    {"B", &Get_Data_Main2},
    {"C", &Get_Data_Main3},
};

} // namespace

TEST(Readers, LayoutAReadsEveryEntryKindInPageOrder)
{
    const PageContent page = Get_Data_Main(fixture("layout_a.html"), kBase, PageKind::Result);

    ASSERT_FALSE(page.failure);
    // Layout A leaves cleaned unset. Its expected address still starts with 東京都千代田区 and keeps its
    // trailing blank, which the parser rows split off and keep.
    EXPECT_FALSE(page.cleaned);
    // The leading 08 block is passed over: 07 blocks come first.
    const QList<PageEntry> expected = {
        listing({.name = u"株式会社山田商店"_s,
                 .lineType = u"代表:Fax兼用"_s,
                 .number = u"03-1111-2222"_s,
                 .postalCode = u"100-0001"_s,
                 .address = u"東京都千代田区千代田1-1 "_s,
                 .url = u"http://yamada.example.jp/、http://www.yamada2.example.jp/"_s,
                 .mail = u"info@yamada.example.jp"_s,
                 .memo = u"創業百年の老舗です。"_s}),
        listing({.name = u"（有）鈴木, \"スズキ\" 工務店"_s,
                 .number = u"045-333-4444"_s,
                 .address = u"神奈川県横浜市西区1-2"_s,
                 .mail = u"a@suzuki.example.jp;b@suzuki.example.jp"_s}),
        group(u"http://dir.test/result/group.html?gid=G1&ad=13101&pg=1"_s),
        listing({}), // the block without a title
        listing({.name = u"末尾の08店"_s, .lineType = u"FAX専用"_s, .number = u"03-9999-0000"_s}),
    };
    EXPECT_EQ(page.entries, expected);
    EXPECT_EQ(page.nextLink, u"http://dir.test/result/?pg=2"_s);
    // groupCount stays 0 on a layout A result page.
    EXPECT_EQ(page.groupCount, 0);
}

TEST(Readers, LayoutBKeepsValuesAsCutAndEndsTheLastEntryAtTheBottomNavigation)
{
    const PageContent page = Get_Data_Main2(fixture("layout_b.html"), kBase);

    ASSERT_FALSE(page.failure);
    // Layout B sets cleaned, yet the name below keeps its line break and the number its leading
    // blank.
    EXPECT_TRUE(page.cleaned);
    const QList<PageEntry> expected = {
        listing({.name = u"株式会社 青空\n 食堂"_s,
                 .lineType = u"代表:Fax兼用"_s,
                 .number = u" 03-5555-6666"_s,
                 .postalCode = u"150-0001"_s,
                 .address = u"東京都渋谷区神宮前1-12F"_s,
                 .url = u"http://aozora.example.jp/"_s,
                 .mail = u"x@aozora.example.jp"_s,
                 .memo = u"ランチ営業あり"_s}),
        listing({.name = u"ビストロ・ABC"_s,
                 .number = u"06-1234-5678"_s,
                 .address = u"大阪府大阪市北区梅田1-1"_s,
                 .mail = u"abc@example.jp"_s}),
        group(u"http://dir.test/result/group.html?gid=77&pg=1"_s),
        listing({}),
        listing({.name = u"最後の店"_s}), // the navigation's phone row is not the entry's
    };
    EXPECT_EQ(page.entries, expected);
    EXPECT_EQ(page.nextLink, QString()); // no result link after the current page
}

TEST(Readers, LayoutCCutsPostalCodesAtTheNonBreakingSpaceAndReadsTheGroupCount)
{
    const PageContent page = Get_Data_Main3(fixture("layout_c.html"), kBase);

    ASSERT_FALSE(page.failure);
    const QList<PageEntry> expected = {
        listing({.name = u"支店Ａ"_s,
                 .lineType = u"FAX専用"_s,
                 .number = u"03-0000-1111"_s,
                 .postalCode = u"100-0005"_s,
                 .address = u"東京都千代田区丸の内1-1"_s,
                 .memo = u"駅前店"_s}),
        listing({.name = u"支店Ｂ"_s,
                 .lineType = u"＃ダイヤル:ダイヤルＱ２"_s,
                 .number = u"#8000"_s,
                 .address = u"東京都港区芝1-1"_s}),
    };
    EXPECT_EQ(page.entries, expected);
    // Two, as read from the page's count text.
    EXPECT_EQ(page.groupCount, 2);
}

// The pages directory-sim serves, written from the markers by a writer of
// its own: every entry, the group link, the count and the next link.
TEST(Readers, DirectorySimPages)
{
    struct Case
    {
        const char *file;
        Reader read;
        QStringList entries; // name, number and line type, or the group link
        qint32 groupCount;
        QString nextLink;
    };
    // full has all three parts. plain has an empty line type, so its joined text ends with a
    // blank.
    const QString full = u"株式会社山田工務店 03-1234-5678 代表:Fax兼用"_s;
    const QString plain = u"Blue Ocean Co.,Ltd. 0120-123-456 "_s;
    const QString groupLink = u"group http://dir.test/result/group.html?gid=00000000abcd&ad=13101"_s;
    const QString nextResult = u"http://dir.test/dir_result/?ad=13101&gr=063&cp=0&tb=1&st=1&pg=3&sk=3&srk=1&num=50"_s;
    // Both result layouts lead to the same next result page. The layout A group page has none,
    // while the layout C group page links to pg=2 of its group.
    const Case cases[] = {
        {"layout-a-result.html", &readResultA, {full, groupLink, plain}, 0, nextResult},
        {"layout-a-group.html", &readGroupA, {full, plain}, 60, QString()},
        {"layout-b-result.html", &Get_Data_Main2, {full, groupLink, plain}, 0, nextResult},
        {"layout-c-group.html", &Get_Data_Main3, {full, plain}, 60,
         u"http://dir.test/result/group.html?gid=00000000abcd&ad=13101&pg=2"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const PageContent page = c.read(simulatorPage(c.file), kBase);
        ASSERT_FALSE(page.failure);
        QStringList entries;
        for (const PageEntry &e : page.entries) {
            const ListingValues &v = e.values;
            // Names lose line breaks and blanks at their ends, and numbers are trimmed, so
            // whitespace that differs between writers does not count.
            entries << (e.isGroup() ? u"group "_s + e.groupUrl
                                    : QStringList{trimBlanks(DltCRLF(v.name)), trimBlanks(v.number), v.lineType}.join(u' '));
        }
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(page.groupCount, c.groupCount);
        EXPECT_EQ(page.nextLink, c.nextLink);
    }
}

TEST(Readers, BlankPagesAndPagesWithoutBlocksHoldNothing)
{
    for (const NamedReader &reader : kReaders) {
        // A page of blanks only, or one with no listing block, reads like an empty page.
        for (const QString &text : {u""_s, u"  \r\n "_s, u"<html><body>該当なし</body></html>"_s}) {
            SCOPED_TRACE(reader.name);
            const PageContent page = reader.read(text, kBase);
            EXPECT_TRUE(page.entries.isEmpty());
            EXPECT_FALSE(page.failure);
            EXPECT_EQ(page.nextLink, QString());
        }
    }
}

TEST(Readers, BlockThatCannotBeCutFailsThePageWithItsStage)
{
    // A block that cuts cleanly, placed before each broken layout A block.
    const QString goodA = u"<div class=\"box-shop-07\"><h2><a target=\"_blank\">良い店</a></h2></div>"
                          "<ul class=\"list-status-01\">"_s;
    const QString blockA = u"<div class=\"box-shop-07\"><h2><a target=\"_blank\">店</a></h2>"_s;
    const QString blockB = u"<div class=\"normalResultsBox\"><h4 class=\"clearfix\"><a target=\"_blank\">店</a></h4>"_s;
    struct Case
    {
        const char *what;
        Reader read;
        QString page;
        CutFailure expected;
    };
    const QString tagA = u"F01_RBX_APP_MAIN(Get_Data_Main)"_s;
    const QString tagB = u"F01_RBX_APP_MAIN(Get_Data_Main2)"_s;
    // The description given when a search starts from a position an earlier search did not find.
    const QString noPosition = u"search from a position that was not found"_s;
    // Each invalid cut names its start and end offsets, with the end below the start. The
    // checkpoint follows the field whose cut failed: 8 for the address, 11 for the URL, 12 for the
    // mail and 7 for the box ends.
    const Case cases[] = {
        {"image box without its end", &readResultA, goodA + blockA + u"<div class=\"image\"><p>x</p>"_s,
         {tagA, noPosition, u"7"_s}},
        {"paragraph end before the paragraph", &readGroupA, goodA + blockA + u"</p><p>memo"_s,
         {tagA, u"invalid cut: 40..33"_s, u"7"_s}},
        {"address end before the postal code", &readResultA,
         goodA + blockA + u"<th>住所</th><td>x</td><td>〒100-0001　千代田1"_s, {tagA, u"invalid cut: 68..49"_s, u"8"_s}},
        {"URL cell end before its start", &readResultA, goodA + blockA + u"<th>URL</th></td><td>x"_s,
         {tagA, u"invalid cut: 54..45"_s, u"11"_s}},
        {"mail cell end before its start", &readResultA, goodA + blockA + u"<th>E-mail</th></td><td>x"_s,
         {tagA, u"invalid cut: 57..48"_s, u"12"_s}},
        {"memo box without its end", &Get_Data_Main2, blockB + u"<div class=\"iconLinks\"><p>memo</p>"_s,
         {tagB, noPosition, u"7"_s}},
        {"address end inside its start", &Get_Data_Main2,
         blockB + u"<p><span class=\"inlineSmallHeader\">住所</span> <a href=\"/map/\">"_s,
         {tagB, u"invalid cut: 95..94"_s, u"8"_s}},
        {"layout C memo box without its end", &Get_Data_Main3,
         u"<h4><a href=\"/shop/1/\" target=\"_blank\">店</a></h4><div class=\"iconLinks\"><p>memo</p>"_s,
         {u"F01_RBX_APP_MAIN(Get_Data_Main3)"_s, noPosition, u"7"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A 次へ link is appended, so a page that read well would have a next link; a failure must
        // clear it too.
        const PageContent page = c.read(c.page + u"<a href=\"/next/\">次へ</a>"_s, kBase);
        ASSERT_TRUE(page.failure);
        // Tag, description and checkpoint must all match.
        EXPECT_EQ(*page.failure, c.expected);
        // Nothing of the page, not even the entries before the damaged one.
        EXPECT_TRUE(page.entries.isEmpty());
        EXPECT_EQ(page.nextLink, QString());
    }
}
