#include "harvest/downloadrun.h"
#include "harvest/pagefetcher.h"
#include "harvest/querybuilder.h"

#include "harvestfakes.h"
#include "pagebuilder.h"

#include <QTemporaryDir>

#include "csvreference.h"

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute;
using namespace narute::testing;
using namespace Qt::StringLiterals;

namespace {

const QString kBase = u"http://dir.test"_s;

struct Rig
{
    QTemporaryDir dataDir;
    FakeTransport transport;
    RecordingHost host;
    PageFetcher fetcher;
    SearchConditions conditions;
    std::unique_ptr<DownloadRun> run;

    Rig()
    {
        transport.serve(kBase + u"/"_s, u"top"_s);
        conditions.prefecture = u"東京都"_s;
        conditions.highSpeed = true;
        conditions.netMode = NetMode::B;
    }
    void keyword(const QString &word)
    {
        conditions.mode = SearchMode::Keyword;
        conditions.keyword = word;
    }
    void city(const QString &name, const QString &area, bool checked = true)
    {
        conditions.cities << ConditionRow{name, area, checked};
    }
    QString keywordUrl(const QString &area, const QString &word) const
    {
        return keywordQueryUrl(kBase, area, word);
    }
    RunSummary start()
    {
        run = std::make_unique<DownloadRun>(conditions, RunEnvironment{kBase, dataDir.path()}, fetcher, host);
        return run->run(std::make_unique<TransportRef>(transport));
    }
    QStringList exportedLines() const
    {
        if (host.exports.isEmpty())
            return {};
        const RunExport &run = host.exports.constFirst();
        return csvTextOf(run.records, run.columns, run.withTitle).split(u"\r\n"_s, Qt::SkipEmptyParts);
    }
    QStringList promptTitles() const
    {
        QStringList titles;
        for (const Prompt &p : host.prompts)
            titles << p.title;
        return titles;
    }
};

} // namespace

TEST(DownloadRun, KeywordSearchPagesThroughEachAreaAndLogsIt)
{
    Rig rig;
    rig.keyword(u" ラーメン"_s);
    rig.city(u"千代田区"_s, u"13101"_s);
    rig.city(u"港区"_s, u"13103"_s, false);
    rig.city(u"中央区"_s, u"13102"_s);
    const QString first = rig.keywordUrl(u"13101"_s, u"ラーメン"_s);
    rig.transport.serve(first, pageB(1, 3, 5, u"/result/?ad=13101&amp;kw=x&amp;pg=2"_s));
    rig.transport.serve(kBase + u"/result/?ad=13101&kw=x&pg=2"_s, pageB(4, 2, 5));
    rig.transport.serve(rig.keywordUrl(u"13102"_s, u"ラーメン"_s),
                        u"<p>入力された検索条件に合致するものがありません。</p>"_s);

    const RunSummary summary = rig.start();

    EXPECT_EQ(summary.outcome, RunOutcome::Normal);
    EXPECT_EQ(summary.total, 5);
    EXPECT_EQ(rig.host.logLines, (QStringList{u"キーワード:ラーメン、地域:東京都千代田区、件数:5件、【終了】"_s,
                                               u"キーワード:ラーメン、地域:東京都中央区、【該当結果なし】"_s}));
    // The root page first (mode B), the area's first page twice (the verdict,
    // then the paging), the next page, then the next area.
    EXPECT_EQ(rig.transport.requests,
              (QStringList{kBase + u"/"_s, first, first, kBase + u"/result/?ad=13101&kw=x&pg=2"_s,
                           rig.keywordUrl(u"13102"_s, u"ラーメン"_s)}));
    EXPECT_EQ(rig.host.pauses, (QList<int>{3000, 3000}));

    ASSERT_EQ(rig.host.exports.size(), 1);
    EXPECT_EQ(rig.host.exports[0].count, 5);
    EXPECT_EQ(rig.host.exports[0].prefecture, u"東京都"_s);
    EXPECT_EQ(rig.host.exports[0].searchValue, u"ラーメン"_s);
    const QStringList lines = rig.exportedLines();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], u"店1,,03-0000-1,,,東京都,千代田区,,,,,"_s);
    EXPECT_EQ(lines[4], u"店5,,03-0000-5,,,東京都,千代田区,,,,,"_s);

    const HistoryEntry &h = summary.history;
    EXPECT_TRUE(summary.historyWritten);
    EXPECT_EQ(h.kind, u"キーワード"_s);
    EXPECT_EQ(h.conditions, u"ラーメン"_s);
    EXPECT_EQ(h.count, u"5"_s);
    EXPECT_EQ(h.result, u"正常終了"_s);
    EXPECT_EQ(h.TypeID, u"1"_s);
    EXPECT_EQ(h.Key, u"ラーメン"_s);
    EXPECT_EQ(h.GyoDai, u""_s);
    EXPECT_EQ(h.Shiku, u"千代田区|中央区"_s);
    EXPECT_EQ(h.ColTag, u"0|1|2|3|4|5|6|7|8|9|10|11"_s);
    EXPECT_EQ(h.ColOutPut, u"1|1|1|1|1|1|1|1|1|1|1|1"_s);
    EXPECT_EQ(h.ChkData, u"0"_s);
    EXPECT_EQ(h.ChkGyo, u"1"_s);
    EXPECT_EQ(rig.host.events.constLast(), u"history"_s);
}

TEST(DownloadRun, ModeCReadsLayoutAWithGroupsAndTheNextLink)
{
    Rig rig;
    rig.conditions.netMode = NetMode::C;
    rig.conditions.mode = SearchMode::Industry;
    rig.conditions.middleName = u"食堂，レストラン"_s;
    rig.conditions.middleId = u"761"_s;
    rig.city(u"千代田区"_s, u"13101"_s);
    const QString first = industryQueryUrl(kBase, u"13101"_s, u"761"_s);
    rig.transport.serve(first, pageA(1, 2, 5, u"/dir_result/?ad=13101&amp;gr=761&amp;pg=2"_s,
                                     u"/result/group.html?g=9&amp;pg=1"_s));
    rig.transport.serve(kBase + u"/result/group.html?g=9&pg=1"_s, groupPageA(10, 2, 2));
    rig.transport.serve(kBase + u"/dir_result/?ad=13101&gr=761&pg=2"_s, pageA(3, 1, 5));

    const RunSummary summary = rig.start();

    EXPECT_EQ(summary.total, 5);
    const QStringList lines = rig.exportedLines();
    QStringList names;
    for (const QString &line : lines)
        names << line.section(u',', 0, 0);
    EXPECT_EQ(names, (QStringList{u"店1"_s, u"店2"_s, u"店10"_s, u"店11"_s, u"店3"_s}));
    EXPECT_TRUE(lines[0].endsWith(u",食堂，レストラン"_s));
    EXPECT_EQ(rig.host.logLines, QStringList{u"業種:食堂，レストラン、地域:東京都千代田区、件数:5件、【終了】"_s});
    EXPECT_EQ(summary.history.conditions, u"食堂，レストラン"_s); // the last category is not repeated
}

TEST(DownloadRun, LaterPageThatFailsKeepsTheEarlierPages)
{
    Rig rig;
    rig.keyword(u"ラーメン"_s);
    rig.city(u"千代田区"_s, u"13101"_s);
    rig.city(u"中央区"_s, u"13102"_s);
    rig.transport.serve(rig.keywordUrl(u"13101"_s, u"ラーメン"_s), pageB(1, 3, 6, u"/result/?pg=2"_s));
    rig.transport.serve(rig.keywordUrl(u"13102"_s, u"ラーメン"_s), pageB(7, 1, 1));

    const RunSummary summary = rig.start();

    EXPECT_EQ(summary.outcome, RunOutcome::Normal);
    EXPECT_EQ(summary.total, 4);
    EXPECT_EQ(rig.promptTitles(), QStringList{u"データ取得エラー"_s});
    EXPECT_EQ(rig.host.logLines[0], u"キーワード:ラーメン、地域:東京都千代田区、件数:3件、【終了】"_s);
    EXPECT_EQ(rig.exportedLines().size(), 4);
}

// Duplicate keys see names with their character references decoded: the
// same business written "A&amp;B" once and "A&B" once is kept once.
TEST(DownloadRun, DuplicateKeysSeeDecodedNames)
{
    Rig rig;
    rig.keyword(u"ラーメン"_s);
    rig.city(u"千代田区"_s, u"13101"_s);
    rig.conditions.duplicateRule = DuplicateRule::SamePhoneNameAddress;
    QString page = pageB(1, 3, 3);
    // Pages come in code page 932: 𠮷 can only be a reference there.
    page.replace(u">店1<"_s, u">A&amp;B&#x20BB7;<"_s).replace(u">店2<"_s, u">A&B&#134071;<"_s);
    page.replace(u"03-0000-2"_s, u"03-0000-1"_s);
    rig.transport.serve(rig.keywordUrl(u"13101"_s, u"ラーメン"_s), page);

    const RunSummary summary = rig.start();

    EXPECT_EQ(summary.total, 2);
    const QStringList lines = rig.exportedLines();
    ASSERT_EQ(lines.size(), 2) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines[0].startsWith(u"A&B𠮷,"_s)) << lines[0].toStdString();
}

// Records the host could not save where asked make the run an error, so
// neither the history nor the last line says 正常終了.
TEST(DownloadRun, ExportThatFailsEndsTheRunAsAnError)
{
    Rig rig;
    rig.keyword(u"ラーメン"_s);
    rig.city(u"千代田区"_s, u"13101"_s);
    rig.transport.serve(rig.keywordUrl(u"13101"_s, u"ラーメン"_s), pageB(1, 2, 2));
    rig.host.exportResult = ExportResult::Failed;

    const RunSummary summary = rig.start();

    EXPECT_EQ(summary.outcome, RunOutcome::Failed);
    EXPECT_EQ(summary.total, 2);
    EXPECT_EQ(summary.history.result, u"エラー終了"_s);
    EXPECT_EQ(rig.host.exports.size(), 1);
}

TEST(DownloadRun, FirstPageThatFailsEndsTheRunWithOneMessage)
{
    for (const NetMode mode : kNetModes) {
        SCOPED_TRACE(netModeCaption(mode).toStdString());
        Rig rig;
        rig.conditions.netMode = mode;
        rig.keyword(u"ラーメン"_s);
        rig.city(u"千代田区"_s, u"13101"_s);
        rig.city(u"中央区"_s, u"13102"_s);

        const RunSummary summary = rig.start();

        EXPECT_EQ(summary.outcome, RunOutcome::Failed);
        EXPECT_EQ(rig.promptTitles(), (QStringList{u"データ取得エラー"_s, u"ダウンロード件数０件"_s}));
        EXPECT_TRUE(rig.host.prompts[0].text.contains(u"接続カウント=1\r\n"_s));
        EXPECT_TRUE(rig.host.exports.isEmpty());
        EXPECT_TRUE(rig.host.logLines.isEmpty());
        EXPECT_EQ(summary.history.result, u"エラー終了"_s);
        EXPECT_EQ(summary.history.count, u"0"_s);
        EXPECT_FALSE(rig.transport.requests.contains(rig.keywordUrl(u"13102"_s, u"ラーメン"_s)));
    }
}

TEST(DownloadRun, NarrowingLinkIsFollowedAndTheTotalIsWhatWasRead)
{
    Rig rig;
    rig.keyword(u"ラーメン"_s);
    rig.city(u"新宿区"_s, u"13104"_s);
    rig.transport.serve(rig.keywordUrl(u"13104"_s, u"ラーメン"_s),
                        u"<p>検索結果が1000件を越えました</p>●検索結果の業種内訳から業種を指定して絞り込んでください"
                        "<li><a href=\"/dir_result/?ad=13104&amp;gr=761\">ラーメン店</a></li>"_s);
    rig.transport.serve(kBase + u"/dir_result/?ad=13104&gr=761"_s, pageB(1, 2, 2));

    const RunSummary summary = rig.start();

    EXPECT_EQ(summary.total, 2);
    EXPECT_EQ(rig.host.logLines, QStringList{u"キーワード:ラーメン、地域:東京都新宿区、件数:2件、【終了】"_s});
}

// A narrowing link that leads to another host is not requested: the area
// yields nothing, as from a page that cannot be read.
TEST(DownloadRun, NarrowingLinkToAnotherHostIsNotFollowed)
{
    Rig rig;
    rig.keyword(u"ラーメン"_s);
    rig.city(u"新宿区"_s, u"13104"_s);
    rig.transport.serve(rig.keywordUrl(u"13104"_s, u"ラーメン"_s),
                        u"<p>検索結果が1000件を越えました</p>●検索結果の業種内訳から業種を指定して絞り込んでください"
                        "<li><a href=\"@127.0.0.2/dir_result/?ad=13104&amp;gr=761\">ラーメン店</a></li>"_s);
    rig.transport.serve(kBase + u"@127.0.0.2/dir_result/?ad=13104&gr=761"_s, pageB(1, 2, 2));

    const RunSummary summary = rig.start();

    EXPECT_EQ(summary.total, 0);
    EXPECT_FALSE(rig.transport.requests.contains(kBase + u"@127.0.0.2/dir_result/?ad=13104&gr=761"_s));
    EXPECT_EQ(rig.host.logLines, QStringList{u"キーワード:ラーメン、地域:東京都新宿区、件数:0件、【終了】"_s});
}

TEST(DownloadRun, StopDuringTheAreaWaitEndsBeforeTheNextArea)
{
    for (bool saveIt : {false, true}) {
        SCOPED_TRACE(saveIt);
        Rig rig;
        rig.keyword(u"ラーメン"_s);
        rig.city(u"千代田区"_s, u"13101"_s);
        rig.city(u"中央区"_s, u"13102"_s);
        rig.transport.serve(rig.keywordUrl(u"13101"_s, u"ラーメン"_s), pageB(1, 2, 2));
        rig.host.onPause = [&rig](int ms) {
            if (ms == 3000)
                rig.run->requestStop();
        };
        rig.host.answers = {saveIt};

        const RunSummary summary = rig.start();

        EXPECT_EQ(summary.outcome, RunOutcome::Stopped);
        EXPECT_EQ(rig.promptTitles(), QStringList{u"ダウンロード中断"_s});
        EXPECT_EQ(rig.host.prompts[0].buttons, PromptButtons::YesNo);
        EXPECT_EQ(rig.host.exports.size(), saveIt ? 1 : 0);
        EXPECT_EQ(summary.history.result, u"中断終了"_s);
        EXPECT_EQ(summary.history.count, u"2"_s);
        EXPECT_FALSE(rig.transport.requests.contains(rig.keywordUrl(u"13102"_s, u"ラーメン"_s)));
        // The wait is followed by the next row: its name is listed and shown
        // before the stop is noticed.
        EXPECT_EQ(summary.history.Shiku, u"千代田区|中央区"_s);
        EXPECT_EQ(summary.history.conditions, u"ラーメン"_s);
        EXPECT_EQ(rig.host.labels[int(ProgressLabel::Info)], u"【キーワード】:ラーメン 【地域】:東京都中央区"_s);
        EXPECT_EQ(rig.host.labels[int(ProgressLabel::Step)], u"2/2"_s);
        EXPECT_EQ(rig.host.logLines.size(), 1);
    }
}

TEST(DownloadRun, StopAtAPassBoundaryListsTheInterruptedCategory)
{
    Rig rig;
    rig.conditions.mode = SearchMode::Industry;
    rig.conditions.allMinors = false;
    rig.conditions.middleName = u"飲食店"_s;
    rig.conditions.minors = {{u"食堂"_s, u"761"_s, true}, {u"そば店"_s, u"762"_s, false}, {u"喫茶店"_s, u"767"_s, true}};
    rig.city(u"千代田区"_s, u"13101"_s);
    rig.transport.serve(industryQueryUrl(kBase, u"13101"_s, u"761"_s), u"検索結果<span>0件</span>"_s);
    rig.host.onPause = [&rig](int ms) {
        if (ms == 3000)
            rig.run->requestStop();
    };

    const RunSummary summary = rig.start();

    EXPECT_EQ(summary.outcome, RunOutcome::Stopped);
    EXPECT_FALSE(rig.transport.requests.contains(industryQueryUrl(kBase, u"13101"_s, u"767"_s)));
    EXPECT_EQ(rig.host.labels[int(ProgressLabel::Base)], u"2/2"_s);
    EXPECT_EQ(summary.history.conditions, u"食堂|喫茶店"_s);
    EXPECT_EQ(summary.history.Shiku, u"千代田区|千代田区"_s);
    EXPECT_EQ(summary.history.result, u"中断終了"_s);
}

TEST(DownloadRun, StopBeforeTheFirstRequestRecordsTheWidenedKeyword)
{
    Rig rig;
    rig.keyword(u" ラーメン&餃子,定食"_s);
    rig.city(u"千代田区"_s, u"13101"_s);
    rig.host.onYield = [&rig] { rig.run->requestStop(); };

    const RunSummary summary = rig.start();

    EXPECT_EQ(summary.outcome, RunOutcome::Stopped);
    EXPECT_TRUE(rig.transport.requests.isEmpty());
    EXPECT_EQ(rig.host.labels[int(ProgressLabel::Info)], u"【キーワード】:ラーメン＆餃子，定食 【地域】:東京都千代田区"_s);
    EXPECT_EQ(summary.history.kind, u"キーワード"_s);
    EXPECT_EQ(summary.history.conditions, u"ラーメン＆餃子，定食"_s);
    EXPECT_EQ(summary.history.Shiku, u"千代田区"_s);
    EXPECT_EQ(rig.promptTitles(), QStringList{u"ダウンロード件数０件"_s});
}

TEST(DownloadRun, StopDuringAFetchKeepsWhatWasRead)
{
    Rig rig;
    rig.keyword(u"ラーメン"_s);
    rig.city(u"千代田区"_s, u"13101"_s);
    const QString page2 = kBase + u"/result/?pg=2"_s;
    rig.transport.serve(rig.keywordUrl(u"13101"_s, u"ラーメン"_s), pageB(1, 2, 4, u"/result/?pg=2"_s));
    rig.transport.serve(page2, pageB(3, 2, 4));
    rig.transport.onFetch = [&rig, page2](const QString &url) {
        if (url == page2)
            rig.run->requestStop();
    };

    const RunSummary summary = rig.start();

    EXPECT_EQ(summary.outcome, RunOutcome::Stopped);
    EXPECT_EQ(summary.total, 2);
    EXPECT_EQ(rig.host.logLines, QStringList{u"キーワード:ラーメン、地域:東京都千代田区、件数:2件、【終了】"_s});
}

// A stop that meets a failed fetch: the run counts as stopped.
TEST(DownloadRun, StopDuringAFailedFetchCountsAsStopped)
{
    Rig rig;
    rig.keyword(u"ラーメン"_s);
    rig.city(u"千代田区"_s, u"13101"_s);
    rig.transport.onFetch = [&rig](const QString &) { rig.run->requestStop(); };

    const RunSummary summary = rig.start();

    EXPECT_EQ(summary.outcome, RunOutcome::Stopped);
    EXPECT_EQ(summary.history.result, u"中断終了"_s);
}

// A stop while a group's second page is read, in the layouts of each mode.
TEST(DownloadRun, StopDuringAGroupCountsOnlyTheRecordsItKeeps)
{
    for (const NetMode mode : kNetModes) {
        SCOPED_TRACE(netModeCaption(mode).toStdString());
        Rig rig;
        rig.conditions.netMode = mode;
        rig.keyword(u"ラーメン"_s);
        rig.city(u"千代田区"_s, u"13101"_s);
        const QString group = u"/result/group.html?g=9&amp;pg=1"_s;
        const QString groupNext = u"/result/group.html?g=9&amp;pg=2"_s;
        const QString groupPage2 = kBase + u"/result/group.html?g=9&pg=2"_s;
        const QString first = rig.keywordUrl(u"13101"_s, u"ラーメン"_s);
        if (mode == NetMode::C) {
            rig.transport.serve(first, pageA(1, 2, 5, {}, group));
            rig.transport.serve(kBase + u"/result/group.html?g=9&pg=1"_s, groupPageA(10, 2, 3, groupNext));
            rig.transport.serve(groupPage2, groupPageA(12, 1, 3));
        } else {
            QString page = pageB(1, 2, 5);
            page.replace(u"<div class=\"bottomNav\">"_s, groupEntryB(group) + u"<div class=\"bottomNav\">"_s);
            rig.transport.serve(first, page);
            rig.transport.serve(kBase + u"/result/group.html?g=9&pg=1"_s, groupPageC(10, 2, u"3"_s, groupNext));
            rig.transport.serve(groupPage2, groupPageC(12, 1, u"3"_s));
        }
        rig.transport.onFetch = [&rig, groupPage2](const QString &url) {
            if (url == groupPage2)
                rig.run->requestStop();
        };

        const RunSummary summary = rig.start();

        // The group's first page was read before the stop, but an unfinished
        // group is not saved, so it is not counted either: the log, the
        // history, the total and the CSV agree.
        EXPECT_EQ(summary.outcome, RunOutcome::Stopped);
        EXPECT_TRUE(rig.transport.requests.contains(groupPage2));
        EXPECT_EQ(summary.total, 2);
        EXPECT_EQ(rig.exportedLines().size(), 2);
        ASSERT_EQ(rig.host.exports.size(), 1);
        EXPECT_EQ(rig.host.exports[0].count, 2);
        EXPECT_EQ(summary.history.count, u"2"_s);
        EXPECT_EQ(rig.host.logLines, QStringList{u"キーワード:ラーメン、地域:東京都千代田区、件数:2件、【終了】"_s});
    }
}

TEST(DownloadRun, ChosenCategoriesMakeOnePassEach)
{
    Rig rig;
    rig.conditions.mode = SearchMode::Industry;
    rig.conditions.allMinors = false;
    rig.conditions.middleName = u"飲食店"_s;
    rig.conditions.minors = {{u"食堂"_s, u"761"_s, true}, {u"そば店"_s, u"762"_s, false}, {u"喫茶店"_s, u"767"_s, true}};
    rig.city(u"千代田区"_s, u"13101"_s);
    for (const QString &id : {u"761"_s, u"767"_s})
        rig.transport.serve(industryQueryUrl(kBase, u"13101"_s, id), u"検索結果<span>0件</span>"_s);

    QStringList bases;
    rig.host.onPause = [&](int) { bases << rig.host.labels[int(ProgressLabel::Base)]; };
    const RunSummary summary = rig.start();

    EXPECT_EQ(bases, (QStringList{u"1/2"_s, u"2/2"_s}));
    EXPECT_EQ(rig.host.logLines, (QStringList{u"業種:食堂、地域:東京都千代田区、【該当結果なし】"_s,
                                               u"業種:喫茶店、地域:東京都千代田区、【該当結果なし】"_s}));
    EXPECT_EQ(rig.promptTitles(), QStringList{u"ダウンロード件数０件"_s});
    EXPECT_EQ(summary.history.conditions, u"食堂|喫茶店"_s);
    EXPECT_EQ(summary.history.Shiku, u"千代田区|千代田区"_s);
    EXPECT_EQ(summary.history.ChkGyo, u"0"_s);
    EXPECT_EQ(summary.history.count, u"0"_s);
}

TEST(DownloadRun, HeaderLineWhenChosen)
{
    Rig rig;
    rig.keyword(u"ラーメン"_s);
    rig.conditions.withTitle = true;
    for (auto &p : rig.conditions.columns.positions)
        p.output = p.field == 0;
    rig.city(u"千代田区"_s, u"13101"_s);
    rig.transport.serve(rig.keywordUrl(u"13101"_s, u"ラーメン"_s), pageB(1, 1, 1));
    rig.start();
    EXPECT_EQ(rig.exportedLines(), (QStringList{u"会社名"_s, u"店1"_s}));
    EXPECT_EQ(rig.host.exports[0].count, 1);
}

// The times go out when the run starts and after every area it read. With
// the pauses recorded instead of waited and pages served at once, what is
// left is just the pauses: the area waits ahead and the pacing of the pages
// the areas ahead are expected to hold.
TEST(DownloadRun, TimeLeftCountsTheWaitsAndPacingAhead)
{
    Rig rig;
    rig.conditions.highSpeed = false;
    rig.keyword(u"ラーメン"_s);
    rig.city(u"千代田区"_s, u"13101"_s);
    rig.city(u"中央区"_s, u"13102"_s);
    rig.city(u"港区"_s, u"13103"_s);
    for (const QString &area : {u"13101"_s, u"13102"_s, u"13103"_s})
        rig.transport.serve(rig.keywordUrl(area, u"ラーメン"_s), pageB(1, 3, 3));

    rig.start();

    // The program's very first request is paced (3000); every area reads its
    // first page twice, so the areas ahead hold two requests each.
    ASSERT_EQ(rig.host.times.size(), 4);
    EXPECT_EQ(rig.host.times[0], RunTimes{});
    const qint64 expected[] = {3 * 3000, 2 * 3000, 3000};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rig.host.times[i + 1].remainingMs, expected[i]) << i;
        EXPECT_GE(rig.host.times[i + 1].elapsedMs, rig.host.times[i].elapsedMs);
    }
}
