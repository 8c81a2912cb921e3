/*
 * Checks directory-sim's pages against snapshots under golden/ and reads them back with
 * PageReader. One test writes result and group pages for each layout from three hand-built
 * businesses; the other forces each first-page kind in turn through a whole site and checks the
 * status classify derives from it. Setting NARUTE_UPDATE_GOLDEN rewrites the snapshots instead of
 * comparing.
 */
#include "entryreader.h"
#include "pagereader.h"
#include "simtestsupport.h"

#include "directory-sim/layoutawriter.h"
#include "directory-sim/layoutbwriter.h"
#include "directory-sim/layoutcwriter.h"
#include "directory-sim/pagekind.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace narute;
using namespace narute::simtest;
using namespace Qt::StringLiterals;

namespace {

// Compares a page with its snapshot under golden/. With
// NARUTE_UPDATE_GOLDEN=1 in the environment the snapshot is rewritten.
void expectGolden(const QString &name, const QString &page)
{
    // DIRECTORY_SIM_TEST_DIR is a string macro joined to the literal at compile time.
    QFile file(QStringLiteral(DIRECTORY_SIM_TEST_DIR "/golden/") + name);
    // In update mode the page is written and nothing is compared, so the test passes whatever the
    // page holds.
    if (qEnvironmentVariableIsSet("NARUTE_UPDATE_GOLDEN")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(page.toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    // Comparing as std::string makes a failure print both texts.
    EXPECT_EQ(QString::fromUtf8(file.readAll()).toStdString(), page.toStdString()) << name.toStdString();
}

// Sets nearly every field so the snapshot shows each marker; the URL cell carries the broken forms
// repairUrl mends, and the memo holds quote signs.
sim::Business fullEntry()
{
    sim::Business b;
    b.shopId = u"KN0000000001"_s;
    b.name = u"株式会社山田工務店"_s;
    b.category = u"建築工事業"_s;
    b.lineKinds = sim::MainNumber | sim::PhoneAndFax;
    b.number = u"03-1234-5678"_s;
    b.boldNumber = true;
    b.postalCode = u"100-0005"_s;
    b.addressMarkup = u"東京都千代田区&nbsp;丸の内1丁目2-3&nbsp;山田ビル5F"_s;
    b.mapButton = true;
    b.imageBox = true;
    b.urlCell = u"hhttp://www.yamada-koumuten.co.jp/<br />httpwww.yamada.jp/"_s;
    b.mailCell = u"info@yamada-koumuten.co.jp"_s;
    b.mailAsLink = true;
    b.memoCell = u"創業50年の\"老舗\"です。"_s;
    return b;
}

// Leaves line kinds, postal code and URL unset, gives two mail addresses each ended by "<br />",
// and puts a link inside the memo.
sim::Business plainEntry()
{
    sim::Business b;
    b.shopId = u"KN0000000002"_s;
    b.name = u"Blue Ocean Co.,Ltd."_s;
    b.category = u"建築工事業"_s;
    b.number = u"0120-123-456"_s;
    b.addressMarkup = u"千代田区大手町4-5"_s;
    b.mailCell = u"a@blueocean.co.jp<br />b@blueocean.co.jp<br />"_s;
    b.memoCell = u"詳しくは<a href=\"http://www.blueocean.co.jp/\">ホームページ</a>をご覧ください。"_s;
    return b;
}

// The group id is what the group link of the page is built from; the line kind is the fax-only
// one.
sim::Business groupEntry()
{
    sim::Business b;
    b.shopId = u"KN0000000003"_s;
    b.name = u"（株）佐藤商事"_s;
    b.category = u"建築工事業"_s;
    b.lineKinds = sim::FaxOnly;
    b.number = u"06-1111-2222"_s;
    b.postalCode = u"530-0001"_s;
    b.addressMarkup = u"大阪府大阪市北区梅田1-1"_s;
    b.groupId = u"00000000abcd"_s;
    return b;
}

// Builds one page of a listing at 50 entries a page: page 2 numbers its first entry (2 - 1) * 50 +
// 1 = 51. A group listing has no search word and its own heading.
sim::ListPage listPage(int total, int page, int pageCount, QList<sim::Business> entries, bool group)
{
    sim::ListPage p;
    p.heading = group ? u"（株）佐藤商事の掲載一覧"_s : u"「建築工事業」東京都千代田区"_s;
    p.word = group ? QString() : u"建築工事業"_s;
    p.total = total;
    p.page = page;
    p.pageCount = pageCount;
    p.firstNumber = (page - 1) * 50 + 1;
    p.entries = std::move(entries);
    // Page links are made per page number, e.g. 3 for a group gives a link ending in "&pg=3".
    p.pageUrl = [group](int n) {
        return group ? u"/result/group.html?gid=00000000abcd&ad=13101&pg="_s + QString::number(n)
                     : u"/dir_result/?ad=13101&gr=063&cp=0&tb=1&st=1&pg="_s + QString::number(n) + u"&sk=3&srk=1&num=50"_s;
    };
    // Each entry's group link is built from its groupId.
    p.groupUrl = [](const sim::Business &b) { return u"/result/group.html?gid="_s + b.groupId + u"&ad=13101"_s; };
    return p;
}

} // namespace

// One small page per layout: the markers every reader depends on, in place.
TEST(DirectorySimPages, LayoutSnapshots)
{
    sim::ListPage a = listPage(120, 2, 3, {fullEntry(), groupEntry(), plainEntry()}, false);
    // The copy differs only in altCountForm, so the two result pages show the two count forms read
    // below.
    sim::ListPage b = a;
    b.altCountForm = true;
    const QString resultA = sim::LayoutAWriter::resultPage(a);
    const QString resultB = sim::LayoutBWriter::resultPage(b);
    expectGolden(u"layout-a-result.html"_s, resultA);
    expectGolden(u"layout-b-result.html"_s, resultB);
    // The group pages are page 2 of 2 in layout A and page 1 of 2 in layout C.
    expectGolden(u"layout-a-group.html"_s, sim::LayoutAWriter::groupPage(listPage(60, 2, 2, {fullEntry(), plainEntry()}, true)));
    expectGolden(u"layout-c-group.html"_s, sim::LayoutCWriter::groupPage(listPage(60, 1, 2, {fullEntry(), plainEntry()}, true)));

    // Both count forms read as the count.
    for (const QString &page : {resultA, resultB}) {
        const FirstPage first = PageReader::classify(page, u"建築工事業"_s);
        EXPECT_TRUE(first.status.isEmpty());
        EXPECT_EQ(first.total, 120);
    }
}

// Every kind of first page has a snapshot, and a reader that removes
// comments and tests the page texts in the program's order gets the kind's
// status from it (the breakdown page leads to its narrowing link).
TEST(DirectorySimPages, FirstPageKindsReadAsTheirStatus)
{
    // ラーメン in 千代田区; the fixture has a category named after it.
    const QString target = u"/result/?ad=13101&kw=%83%89%81%5B%83%81%83%93&num=50"_s;
    // Each kind gets its own site with only that kind forced.
    const sim::PageKind kinds[] = {
        sim::PageKind::TooMany, sim::PageKind::TooManyIndustry, sim::PageKind::TooManyBreakdown,
        sim::PageKind::TooManyCandidates, sim::PageKind::None, sim::PageKind::NoneIndustry,
        sim::PageKind::Reenter, sim::PageKind::Over5000, sim::PageKind::Busy, sim::PageKind::BusyHtml,
    };
    for (const sim::PageKind kind : kinds) {
        const QString name = sim::pageKindName(kind);
        SCOPED_TRACE(name.toStdString());
        // A fresh site per kind, in layout B mode, keeps one kind's forcing out of the next
        // iteration.
        const auto site = makeSite(fixtureMasterDir(), sim::LayoutMode::B, {{kind, std::nullopt}});
        const QString page = fetchPage(*site, target, sim::Layout::B);
        expectGolden(u"first-"_s + name + u".html"_s, page);

        const FirstPage first = PageReader::classify(page, u"ラーメン"_s);
        EXPECT_EQ(first.status, sim::pageKindStatus(kind));
        if (kind == sim::PageKind::TooManyBreakdown) {
            EXPECT_EQ(first.total, 1000);
            // The narrowing link is kept as found, so its "&amp;" stays.
            EXPECT_TRUE(first.narrowTo.startsWith(u"/result/?ad=13101&amp;kw="_s)) << first.narrowTo.toStdString();
        }
    }
}
