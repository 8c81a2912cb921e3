/*
 * Drives the three page parsers through FakeRun, a RunContext that answers group walks with canned
 * rows and records progress, errors and the group URLs it was sent. Each parser takes the run, the
 * page, a running counter and three strings that reappear as columns of each row. It returns the
 * rows joined by CRLF, calling walkGroup for group entries and recordProgress along the way. The
 * tests check the rows, how far the counter moves, which group walker is chosen, and what a
 * damaged block, a stop or an empty group leaves behind.
 */
#include "extract/layoutaparser.h"
#include "extract/layoutbcparser.h"
#include "extract/runcontext.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

// A failed open is reported but the test goes on with an empty page.
QString fixture(const char *name)
{
    QFile file(QStringLiteral(NARUTE_TEST_DATA_DIR "/extract/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

// A run with canned group pages that records what the parsers report.
class FakeRun : public RunContext
{
public:
    // Sets the base address that group links are resolved against. Sets a row formatter that joins
    // the first twelve fields of a record with | and ends each row with CRLF, so rows compare as
    // plain text.
    FakeRun()
    {
        baseAddress = u"http://dir.test"_s;
        formatRow = [](const RecData &r) {
            QStringList f;
            for (int i = 0; i < 12; ++i)
                f << r[i];
            return f.join(u'|') + u"\r\n"_s;
        };
    }

    QStringList groupUrls;
    QList<GroupWalk> groupWalks;
    // The rows each group walk returns; their CRLF count minus one is what walkGroup adds to the
    // counter.
    QString groupRows = u"G1\r\nG2\r\n"_s;
    // When set, the walk raises downStop, so the parser sees a stop that came up in the middle of
    // a group.
    bool stopInGroup = false;
    // Every counter passed to recordProgress, in call order.
    QList<int> progress;
    // Each reported error as tag, " @" and checkpoint.
    QStringList errors;

    QString walkGroup(GroupWalk walk, const QString &url, int &counter, const QString &,
                      const QString &, const QString &) override
    {
        groupUrls << url;
        groupWalks << walk;
        if (stopInGroup)
            downStop = true;
        // With the default two rows the counter moves on by one; with no rows it moves back by
        // one.
        counter += int(groupRows.count(u"\r\n"_s)) - 1;
        return groupRows;
    }
    void recordProgress(int counter) override { progress << counter; }
    void Err_Report(const QString &, const QString &tag, const QString &checkpoint, const QString &) override
    {
        errors << tag + u" @"_s + checkpoint;
    }
};

// Splits joined rows into a list, dropping the empty piece after the last CRLF.
QStringList lines(const QString &rows)
{
    return rows.split(u"\r\n"_s, Qt::SkipEmptyParts);
}

} // namespace

TEST(LayoutA, ReadsEveryEntryKindOfAPage)
{
    FakeRun run;
    // With industrySearch set, the third string fills the last column of each listing row; the
    // layout B test leaves it unset and gets an empty column there.
    run.industrySearch = true;
    int counter = 1;
    const QString rows = Get_Data_Main(run, fixture("layout_a.html"), counter, u"東京都"_s, u"千代田区"_s, u"ラーメン"_s);

    const QStringList expected = {
        u"株式会社山田商店|代表:Fax兼用|03-1111-2222||100-0001|東京都|千代田区|千代田1-1 |"
        "http://yamada.example.jp/、http://www.yamada2.example.jp/|info@yamada.example.jp|創業百年の老舗です。|ラーメン"_s,
        u"（有）鈴木, \"スズキ\" 工務店||045-333-4444|||東京都|千代田区|神奈川県横浜市西区1-2||"
        "a@suzuki.example.jp;b@suzuki.example.jp||ラーメン"_s,
        u"G1"_s,
        u"G2"_s,
        u"末尾の08店|FAX専用||03-9999-0000||東京都|千代田区|||||ラーメン"_s,
    };
    EXPECT_EQ(lines(rows), expected);
    // Two entries, a group of two, the block without a title dropped, one more entry.
    EXPECT_EQ(counter, 6);
    EXPECT_EQ(run.groupUrls, QStringList{u"http://dir.test/result/group.html?gid=G1&ad=13101&pg=1"_s});
    // Layout A pages hand groups to the layout A walker, while the layout B page below uses the
    // layout C walker.
    EXPECT_EQ(run.groupWalks, QList<GroupWalk>{GroupWalk::LayoutA});
    // Progress is reported before each entry counts: 1 and 2 for the listings, 3 for the group,
    // whose two rows take the counter to 5. It is then reported as 5 twice, because the untitled
    // block is not counted.
    EXPECT_EQ(run.progress, (QList<int>{1, 2, 3, 5, 5}));
    EXPECT_TRUE(run.errors.isEmpty());
    EXPECT_FALSE(run.failed());
}

TEST(LayoutB, ReadsCleanedValuesAndEndsTheLastEntryAtTheBottomNavigation)
{
    FakeRun run;
    int counter = 1;
    const QString rows = Get_Data_Main2(run, fixture("layout_b.html"), counter, u"東京都"_s, u"渋谷区"_s, u"カフェ"_s);

    // Unlike the bare reader's values, these rows have the name's line break removed and the
    // number's leading blank trimmed.
    const QStringList expected = {
        u"株式会社 青空 食堂|代表:Fax兼用|03-5555-6666||150-0001|東京都|渋谷区|神宮前1-12F|"
        "http://aozora.example.jp/|x@aozora.example.jp|ランチ営業あり|"_s,
        u"ビストロ・ABC||06-1234-5678|||東京都|渋谷区|大阪府大阪市北区梅田1-1||abc@example.jp||"_s,
        u"G1"_s,
        u"G2"_s,
        u"最後の店|||||東京都|渋谷区|||||"_s,
    };
    EXPECT_EQ(lines(rows), expected);
    EXPECT_EQ(counter, 6);
    EXPECT_EQ(run.groupWalks, QList<GroupWalk>{GroupWalk::LayoutC});
}

TEST(LayoutC, CutsPostalCodesAtTheNonBreakingSpace)
{
    FakeRun run;
    // Starting at 7 shows that the counter only moves on from the given value: two listings end it
    // at 9.
    int counter = 7;
    const QString rows = Get_Data_Main3(run, fixture("layout_c.html"), counter, u"東京都"_s, u"千代田区"_s, u"x"_s);
    const QStringList expected = {
        u"支店Ａ|FAX専用||03-0000-1111|100-0005|東京都|千代田区|丸の内1-1|||駅前店|"_s,
        u"支店Ｂ|＃ダイヤル:ダイヤルＱ２|#8000|||東京都|千代田区|東京都港区芝1-1||||"_s,
    };
    EXPECT_EQ(lines(rows), expected);
    EXPECT_EQ(counter, 9);
}

TEST(Parsers, BlankPagesAndPagesWithoutBlocksGiveNothing)
{
    using Parser = QString (*)(RunContext &, QStringView, int &, const QString &, const QString &, const QString &);
    // The three parsers share one signature, so one loop runs each over the same pages.
    for (Parser parse : {Parser(&Get_Data_Main), Parser(&Get_Data_Main2), Parser(&Get_Data_Main3)}) {
        for (const QString &page : {u""_s, u"  \r\n "_s, u"<html><body>該当なし</body></html>"_s}) {
            FakeRun run;
            int counter = 4;
            EXPECT_TRUE(parse(run, page, counter, u"p"_s, u"c"_s, u"w"_s).isEmpty());
            EXPECT_EQ(counter, 4);
            EXPECT_FALSE(run.failed());
        }
    }
}

TEST(Parsers, DamagedBlockIsReportedAndDropsThePage)
{
    struct Case { const char *what; QString page; QString expectedError; };
    const Case cases[] = {
        {"image box without its end",
         u"<div class=\"box-shop-07\"><h2><a target=\"_blank\">店</a></h2><div class=\"image\"><p>x</p>"_s,
         u"F01_RBX_APP_MAIN(Get_Data_Main) @7"_s},
        {"paragraph end before the paragraph",
         u"<div class=\"box-shop-07\"><h2><a target=\"_blank\">店</a></h2></p><p>memo"_s,
         u"F01_RBX_APP_MAIN(Get_Data_Main) @7"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FakeRun run;
        int counter = 1;
        // A block that cuts cleanly comes first, so each case also shows that rows already cut are
        // thrown away: nothing is returned and the counter stays at 1.
        const QString good = u"<div class=\"box-shop-07\"><h2><a target=\"_blank\">良い店</a></h2></div><ul class=\"list-status-01\">"_s;
        EXPECT_TRUE(Get_Data_Main(run, good + c.page, counter, u"p"_s, u"c"_s, u"w"_s).isEmpty());
        EXPECT_EQ(counter, 1);
        EXPECT_TRUE(run.failed());
        // One error per page, carrying the parser's own tag and checkpoint 7, the stage whose cut
        // failed.
        EXPECT_EQ(run.errors, QStringList{c.expectedError});
    }

    FakeRun run;
    int counter = 1;
    // A layout B memo box without its end fails at the same stage under Get_Data_Main2's tag.
    const QString layoutB = u"<div class=\"normalResultsBox\"><h4 class=\"clearfix\"><a target=\"_blank\">店</a>"
                            "<div class=\"iconLinks\"><p>memo</p>"_s;
    EXPECT_TRUE(Get_Data_Main2(run, layoutB, counter, u"p"_s, u"c"_s, u"w"_s).isEmpty());
    EXPECT_EQ(run.errors, QStringList{u"F01_RBX_APP_MAIN(Get_Data_Main2) @7"_s});
}

TEST(Parsers, StopDuringAGroupKeepsTheRowsBeforeIt)
{
    FakeRun run;
    run.stopInGroup = true;
    int counter = 1;
    const QString rows = Get_Data_Main(run, fixture("layout_a.html"), counter, u"東京都"_s, u"千代田区"_s, u"w"_s);
    // Only the two rows cut before the group survive. Neither the group's rows nor the entries
    // after it are written, and a stop does not count as a failure.
    EXPECT_EQ(lines(rows).size(), 2);
    EXPECT_FALSE(rows.contains(u"G1"_s));
    EXPECT_FALSE(run.failed());
}

TEST(Parsers, StopBeforeThePageReadsNothing)
{
    FakeRun run;
    run.downStop = true;
    int counter = 1;
    // With downStop already raised, the parser returns at once, with no rows and no count.
    EXPECT_TRUE(Get_Data_Main2(run, fixture("layout_b.html"), counter, u"p"_s, u"c"_s, u"w"_s).isEmpty());
    EXPECT_EQ(counter, 1);
}

TEST(Parsers, GroupWithoutRowsBecomesNoRecord)
{
    FakeRun run;
    run.groupRows.clear();
    int counter = 1;
    const QString page = u"<h4><a href=\"/shop/1/\" target=\"_blank\">店</a></h4><p>複数掲載あり "
                         "<a href=\"/result/group.html?g=1\" target=\"_blank\">一覧</a></p>"_s;
    // The walker hands the counter back one lower for an empty group.
    EXPECT_TRUE(Get_Data_Main3(run, page, counter, u"p"_s, u"c"_s, u"w"_s).isEmpty());
    // The group link is still resolved against the base and walked, even though it yields nothing.
    EXPECT_EQ(run.groupUrls, QStringList{u"http://dir.test/result/group.html?g=1"_s});
}
