#include "harvest/harvestcontext.h"
#include "harvest/pagefetcher.h"
#include "harvest/pagewalker.h"

#include "harvestfakes.h"
#include "pagebuilder.h"

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute;
using namespace narute::testing;
using namespace Qt::StringLiterals;

namespace {

const QString kBase = u"http://dir.test"_s;

// One area's paging against canned pages, with the names of the records it
// keeps.
struct Walk
{
    FakeTransport transport;
    RecordingHost host;
    PageFetcher fetcher;
    std::unique_ptr<HarvestContext> context;
    QStringList kept;

    explicit Walk(NetMode netMode)
    {
        transport.serve(kBase + u"/"_s, u"top"_s);
        fetcher.beginRun(std::make_unique<TransportRef>(transport), netMode, true, kBase, host);
        context = std::make_unique<HarvestContext>(fetcher, host, netMode, kBase, AcceptanceRules{});
        context->resetRecordBar(5);
    }
    void serve(const QString &path, const QString &html) { transport.serve(kBase + path, html); }
    qint32 run(const QString &path)
    {
        return Get_CompData(*context, kBase + path, QueryValues{u"東京都"_s, u"千代田区"_s, QString()},
                            [this](RecData &&record) { kept << record[FieldName]; });
    }
    // The pages asked for, without the service's root page the pacing visits.
    QStringList pages() const
    {
        QStringList paths;
        for (const QString &url : transport.requests) {
            if (url != kBase + u"/"_s)
                paths << url.mid(kBase.size());
        }
        return paths;
    }
};

const QString kGroup1 = u"/result/group.html?g=9&pg=1"_s;
const QString kGroup2 = u"/result/group.html?g=9&pg=2"_s;
const QString kResult2 = u"/result/?pg=2"_s;

// A layout B result page: entries first..first+count-1, then a group
// listing when groupPath is given.
QString resultPageB(int first, int count, const QString &groupPath, const QString &nextPath = {})
{
    QString html = pageB(first, count, 5, nextPath);
    if (!groupPath.isEmpty())
        html.replace(u"<div class=\"bottomNav\">"_s, groupEntryB(groupPath) + u"<div class=\"bottomNav\">"_s);
    return html;
}

// Two result pages whose first one ends in a group listing of three
// records on two pages, in the layouts of the mode.
void serveAreaWithGroup(Walk &walk, NetMode netMode)
{
    const QString group = u"/result/group.html?g=9&amp;pg=1"_s;
    const QString groupNext = u"/result/group.html?g=9&amp;pg=2"_s;
    if (netMode == NetMode::C) {
        walk.serve(u"/result/?pg=1"_s, pageA(1, 2, 5, u"/result/?pg=2"_s, group));
        walk.serve(kGroup1, groupPageA(10, 2, 3, groupNext));
        walk.serve(kGroup2, groupPageA(12, 1, 3));
        walk.serve(kResult2, pageA(3, 1, 5));
    } else {
        walk.serve(u"/result/?pg=1"_s, resultPageB(1, 2, group, u"/result/?pg=2"_s));
        walk.serve(kGroup1, groupPageC(10, 2, u"3"_s, groupNext));
        walk.serve(kGroup2, groupPageC(12, 1, u"3"_s));
        walk.serve(kResult2, pageB(3, 1, 5));
    }
}

} // namespace

TEST(PageWalker, GroupListingsAreReadWhereTheyStand)
{
    for (NetMode mode : {NetMode::B, NetMode::C}) {
        SCOPED_TRACE(netModeWord(mode).toStdString());
        Walk walk(mode);
        serveAreaWithGroup(walk, mode);

        EXPECT_EQ(walk.run(u"/result/?pg=1"_s), 6);

        EXPECT_EQ(walk.kept, (QStringList{u"店1"_s, u"店2"_s, u"店10"_s, u"店11"_s, u"店12"_s, u"店3"_s}));
        EXPECT_EQ(walk.pages(), (QStringList{u"/result/?pg=1"_s, kGroup1, kGroup2, kResult2}));
        // One step per entry; from the group's first page on the bar holds
        // the group's records less the one entry the area counted for it.
        EXPECT_EQ(walk.host.counts,
                  (QStringList{u"1/5"_s, u"2/5"_s, u"3/5"_s, u"3/7"_s, u"4/7"_s, u"5/7"_s, u"6/7"_s}));
        EXPECT_TRUE(walk.host.errors.isEmpty());
        EXPECT_FALSE(walk.context->failed());
    }
}

TEST(PageWalker, StopDuringAGroupKeepsOnlyWhatCameBeforeIt)
{
    Walk walk(NetMode::C);
    serveAreaWithGroup(walk, NetMode::C);
    walk.transport.onFetch = [&walk](const QString &url) {
        if (url == kBase + kGroup2)
            walk.context->downStop = true;
    };

    // The group's first page was read, but the group is dropped whole, and
    // the total counts only what the area keeps.
    EXPECT_EQ(walk.run(u"/result/?pg=1"_s), 2);
    EXPECT_EQ(walk.kept, (QStringList{u"店1"_s, u"店2"_s}));
    EXPECT_EQ(walk.pages(), (QStringList{u"/result/?pg=1"_s, kGroup1, kGroup2}));
    EXPECT_TRUE(walk.host.errors.isEmpty());
}

TEST(PageWalker, DamagedPageGivesNothingAndIsReportedBeforeItsGroupsAreFetched)
{
    Walk walk(NetMode::B);
    walk.serve(u"/result/?pg=1"_s, pageB(1, 2, 5, u"/result/?pg=2"_s));
    QString damaged = resultPageB(3, 1, u"/result/group.html?g=9&amp;pg=1"_s);
    damaged.replace(u"<div class=\"bottomNav\">"_s,
                    u"<div class=\"normalResultsBox\"><h4 class=\"clearfix\"><a target=\"_blank\">店</a></h4>"
                    "<div class=\"iconLinks\"></div></p><p>メモ<div class=\"bottomNav\">"_s);
    walk.serve(kResult2, damaged);

    EXPECT_EQ(walk.run(u"/result/?pg=1"_s), 2);
    EXPECT_EQ(walk.kept, (QStringList{u"店1"_s, u"店2"_s}));
    EXPECT_EQ(walk.host.errors, QStringList{u"F01_RBX_APP_MAIN(Get_Data_Main2)@7"_s});
    EXPECT_EQ(walk.pages(), (QStringList{u"/result/?pg=1"_s, kResult2}));
    EXPECT_TRUE(walk.context->failed());
}

TEST(PageWalker, GroupCountThatIsNotANumberEndsTheArea)
{
    Walk walk(NetMode::B);
    QString page = resultPageB(1, 1, u"/result/group.html?g=9&amp;pg=1"_s, u"/result/?pg=2"_s);
    page.replace(u"<div class=\"bottomNav\">"_s, entryB(2) + u"<div class=\"bottomNav\">"_s);
    walk.serve(u"/result/?pg=1"_s, page);
    walk.serve(kGroup1, groupPageC(10, 2, u"三"_s));

    EXPECT_EQ(walk.run(u"/result/?pg=1"_s), 1);
    EXPECT_EQ(walk.kept, QStringList{u"店1"_s});
    EXPECT_EQ(walk.host.errors, QStringList{u"F01_RBX_APP_MAIN(Get_CompData_Sub2)@3"_s});
    EXPECT_EQ(walk.pages(), (QStringList{u"/result/?pg=1"_s, kGroup1}));
    EXPECT_TRUE(walk.context->failed());
}

TEST(PageWalker, GroupThatIsNotAGroupPageGivesNoRecord)
{
    Walk walk(NetMode::C);
    walk.serve(u"/result/?pg=1"_s, pageA(1, 1, 5, u"/result/?pg=2"_s, u"/result/group.html?g=9&amp;pg=1"_s));
    walk.serve(kGroup1, u"<html><body>ただいま混み合っております</body></html>"_s);
    walk.serve(kResult2, pageA(2, 1, 5));

    EXPECT_EQ(walk.run(u"/result/?pg=1"_s), 2);
    EXPECT_EQ(walk.kept, (QStringList{u"店1"_s, u"店2"_s}));
    EXPECT_FALSE(walk.context->failed());
}

// A group page that lists the group itself would be read over and over,
// one nested walk inside the other, until the program ran out of stack.
TEST(PageWalker, GroupThatListsItselfIsReadOnce)
{
    Walk walk(NetMode::C);
    walk.serve(u"/result/?pg=1"_s, pageA(1, 1, 5, {}, u"/result/group.html?g=9&amp;pg=1"_s));
    QString groupPage = groupPageA(10, 1, 2);
    groupPage.replace(u"<ul><li class=\"current\">"_s,
                      u"<div class=\"box-shop-07\"><p>複数掲載あり <a href=\"/result/group.html?g=9&amp;pg=1\" "
                      "target=\"_blank\">一覧</a></p></div><ul class=\"list-status-01\"></ul>"
                      "<ul><li class=\"current\">"_s);
    walk.serve(kGroup1, groupPage);

    EXPECT_EQ(walk.run(u"/result/?pg=1"_s), 2);
    EXPECT_EQ(walk.kept, (QStringList{u"店1"_s, u"店10"_s}));
    EXPECT_EQ(walk.pages(), (QStringList{u"/result/?pg=1"_s, kGroup1}));
}

// A link that leads away from the service is not requested: the paging ends
// there with what the earlier pages gave, as at a page that cannot be read.
TEST(PageWalker, LinkAwayFromTheServiceEndsThePaging)
{
    for (const QString &target : {u"@127.0.0.2:8080/result/?pg=2"_s, u"http://127.0.0.2/result/?pg=2"_s,
                                  u"//127.0.0.2/result/?pg=2"_s, u":8080/result/?pg=2"_s}) {
        SCOPED_TRACE(target.toStdString());
        Walk walk(NetMode::C);
        walk.serve(u"/result/?pg=1"_s, pageA(1, 2, 3, target));
        walk.serve(target, pageA(3, 1, 3));

        EXPECT_EQ(walk.run(u"/result/?pg=1"_s), 2);
        EXPECT_EQ(walk.pages(), QStringList{u"/result/?pg=1"_s});
        EXPECT_FALSE(walk.context->failed());
        EXPECT_TRUE(walk.host.logLines.isEmpty());
    }
}

// A server that hands out a new next link on every page cannot keep the
// run reading: the paging stops at its cap and keeps what it read.
TEST(PageWalker, PagingStopsAtItsPageCap)
{
    for (const bool group : {false, true}) {
        SCOPED_TRACE(group ? "group pages" : "result pages");
        Walk walk(NetMode::B);
        walk.transport.onFetch = [&walk, group](const QString &url) {
            const int n = url.section(u"pg="_s, 1).toInt();
            const QString next = u"/result/?pg="_s + QString::number(n + 1);
            if (group && n == 0) // the area's only page, with the group on it
                walk.transport.serve(url, resultPageB(1, 1, u"/result/group.html?pg=1"_s));
            else if (group)
                walk.transport.serve(url, groupPageC(n * 10, 1, u"9999"_s, next.sliced(0, 8) + u"group.html?pg="_s
                                                                             + QString::number(n + 1)));
            else
                walk.transport.serve(url, pageB(n, 1, 9999, next));
        };

        walk.run(group ? u"/result/?pg=0"_s : u"/result/?pg=1"_s);

        EXPECT_EQ(walk.pages().size(), group ? 121 : 120);
        EXPECT_EQ(walk.kept.size(), group ? 121 : 120);
        EXPECT_FALSE(walk.context->failed());
    }
}

// Result pages whose entries the reader no longer finds: a first page that
// announces results and gives no entry, or a later page without any entry
// block. Either is reported once in the run log and fails the run; what the
// earlier pages gave is kept.
TEST(PageWalker, ResultPagesOfAnUnknownLayoutAreReportedAndFailTheRun)
{
    const QString warning = u"検索結果のページを読み取れませんでした（サイトのページ構成が変わった可能性があります）:"_s;
    for (const NetMode mode : {NetMode::B, NetMode::C}) {
        const bool a = mode == NetMode::C;
        // The same page with its entry blocks renamed.
        auto changed = [a](QString page) {
            return page.replace(a ? u"box-shop-07"_s : u"normalResultsBox"_s, u"shopCard"_s);
        };
        auto page = [a](int first, int count, const QString &next = {}) {
            return a ? pageA(first, count, 4, next) : pageB(first, count, 4, next);
        };
        for (const bool laterPage : {false, true}) {
            SCOPED_TRACE(netModeWord(mode).toStdString() + (laterPage ? " later page" : " first page"));
            Walk walk(mode);
            if (laterPage) {
                walk.serve(u"/result/?pg=1"_s, page(1, 2, u"/result/?pg=2"_s));
                walk.serve(kResult2, changed(page(3, 2)));
            } else {
                walk.serve(u"/result/?pg=1"_s, changed(page(1, 2)));
            }

            EXPECT_EQ(walk.run(u"/result/?pg=1"_s), laterPage ? 2 : 0);
            EXPECT_EQ(walk.host.logLines, QStringList{warning + kBase + (laterPage ? kResult2 : u"/result/?pg=1"_s)});
            EXPECT_TRUE(walk.context->failed());
        }
    }
}

// Entries that the acceptance rules turn away are still entries: a page
// whose listings all lack a fax number is no sign of a changed layout.
TEST(PageWalker, EntriesTheRulesTurnAwayAreNoLayoutChange)
{
    Walk walk(NetMode::B);
    walk.context = std::make_unique<HarvestContext>(walk.fetcher, walk.host, NetMode::B, kBase,
                                                    AcceptanceRules{true, false, DuplicateRule::None});
    walk.serve(u"/result/?pg=1"_s, pageB(1, 2, 2));

    EXPECT_EQ(walk.run(u"/result/?pg=1"_s), 0);
    EXPECT_TRUE(walk.host.logLines.isEmpty());
    EXPECT_FALSE(walk.context->failed());
}

// Group pages that each list a new group would nest one walk inside the
// other without end; the nesting stops at its depth.
TEST(PageWalker, GroupsInsideGroupsStopAtTheirDepth)
{
    Walk walk(NetMode::C);
    walk.serve(u"/result/?pg=1"_s, pageA(1, 1, 2, {}, u"/result/group.html?g=1&amp;pg=1"_s));
    walk.transport.onFetch = [&walk](const QString &url) {
        const int g = url.section(u"?g="_s, 1).section(u'&', 0, 0).toInt();
        if (g == 0)
            return;
        QString page = groupPageA(g * 10, 1, 2);
        page.replace(u"<ul><li class=\"current\">"_s,
                     u"<div class=\"box-shop-07\"><p>複数掲載あり <a href=\"/result/group.html?g=%1&amp;pg=1\" "
                     "target=\"_blank\">一覧</a></p></div><ul class=\"list-status-01\"></ul>"
                     "<ul><li class=\"current\">"_s.arg(g + 1));
        walk.transport.serve(url, page);
    };

    walk.run(u"/result/?pg=1"_s);

    EXPECT_EQ(walk.pages().size(), 1 + 8);
    EXPECT_EQ(walk.kept.size(), 1 + 8);
    EXPECT_FALSE(walk.context->failed());
}

// Group pages that each list 50 further groups multiply the requests: the
// area stops at its page bound, says so once in the run log, and keeps what
// it read. The server stops answering well past the bound, so a walk without
// one ends too, with far more pages.
TEST(PageWalker, FanningOutGroupsStopAtTheAreaBound)
{
    Walk walk(NetMode::C);
    walk.serve(u"/result/?pg=1"_s, pageA(1, 1, 2, {}, u"/result/group.html?g=1&amp;pg=1"_s));
    walk.transport.onFetch = [&walk](const QString &url) {
        const QString g = url.section(u"?g="_s, 1).section(u'&', 0, 0);
        if (g.isEmpty() || walk.transport.requests.size() > 3 * kMaxAreaPages)
            return;
        QString groups;
        for (int i = 0; i < 50; ++i)
            groups += u"<div class=\"box-shop-07\"><p>複数掲載あり <a href=\"/result/group.html?g=%1-%2&amp;pg=1\" "
                      "target=\"_blank\">一覧</a></p></div><ul class=\"list-status-01\"></ul>"_s.arg(g)
                          .arg(i);
        QString page = groupPageA(walk.transport.requests.size() * 10, 1, 51);
        page.replace(u"<ul><li class=\"current\">"_s, groups + u"<ul><li class=\"current\">"_s);
        walk.transport.serve(url, page);
    };

    walk.run(u"/result/?pg=1"_s);

    EXPECT_EQ(walk.pages().size(), kMaxAreaPages);
    EXPECT_EQ(walk.host.logLines,
              QStringList{u"1つの地域で読むページ数の上限（2000ページ）に達したため、残りのページは読みませんでした:"_s
                          + kBase + u"/result/?pg=1"_s});
    EXPECT_EQ(walk.kept.size(), kMaxAreaPages);
    EXPECT_FALSE(walk.context->failed());
}
