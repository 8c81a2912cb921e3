// narute-cli against a directory-sim with lowered caps and a changed site:
// --split-over-cap reads an area the service caps in parts and gets every
// listing of it; pages that lost a field or loop are caught.

#include "e2esupport.h"

#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute::e2e;
using namespace Qt::StringLiterals;

namespace {

// 千代田区's 飲食店 (64 listings) goes over the lowered 5000 cap while each
// of its minor categories stays under the lowered 1000 cap; three of 中央区's
// minor categories go over a cap themselves.
const QStringList kLowCaps{u"--cap-1000"_s, u"30"_s, u"--cap-5000"_s, u"50"_s};

QString industryTarget(const QString &ad)
{
    return u"/dir_result/?ad="_s + ad + u"&gr=76&cp=0&tb=1&st=1&pg=1&sk=3&srk=1&num=50"_s;
}

QStringList industryArgs(const Simulator &sim, const CliRunner &cli, const QStringList &cities)
{
    QStringList args{u"--industry"_s, u"飲食店"_s, u"--prefecture"_s, u"東京都"_s, u"--mode"_s, u"B"_s,
                     u"--high-speed"_s, u"--base-url"_s, sim.url(), u"--out"_s, cli.csvPath()};
    for (const QString &city : cities)
        args << u"--city"_s << city;
    return args;
}

// The truth's listings as the CSV has them: entries, or the whole set of
// an area over a cap, up to page lastPage (0: all).
QStringList truthLines(QJsonObject truth, const QString &industryWord, bool whole, int lastPage = 0)
{
    QJsonArray kept;
    for (const QJsonValue &entry : truth[whole ? u"whole" : u"entries"].toArray()) {
        if (lastPage == 0 || entry[u"page"].toInt() <= lastPage)
            kept.append(entry);
    }
    truth[u"entries"_s] = kept;
    return expectedLines(truth, industryWord);
}

QStringList coverageRows(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll().mid(3)).split(u"\r\n"_s, Qt::SkipEmptyParts).mid(1);
}

QString field(const QString &row, int index)
{
    return row.section(u',', index, index);
}

} // namespace

TEST(CliSplitOverCap, IndustryAreaOverTheCapIsReadMinorByMinor)
{
    Simulator sim(kLowCaps);
    ASSERT_TRUE(sim.ready());
    const QJsonObject chiyoda = Simulator::truth(industryTarget(u"13101"_s), kLowCaps);
    ASSERT_EQ(chiyoda[u"firstPage"].toString(), u"over5000"_s);
    const QStringList expected = truthLines(chiyoda, u"飲食店"_s, true);
    ASSERT_EQ(expected.size(), chiyoda[u"wholeRecordCount"].toInt());
    const QStringList cities{u"千代田区"_s, u"中央区"_s};

    CliRunner cli;
    const QString table = cli.workFile(u"coverage.csv"_s);
    const CliResult split =
        cli.run(industryArgs(sim, cli, cities) + QStringList{u"--split-over-cap"_s, u"--coverage"_s, table});
    ASSERT_EQ(split.exitCode, 0) << split.err.toStdString();
    // Every listing of the area, in minor-category order, none twice.
    EXPECT_EQ(cli.csvLines().mid(0, expected.size()), expected);
    EXPECT_TRUE(split.out.contains(u"業種:飲食店、地域:東京都千代田区、件数:"_s + QString::number(expected.size())
                                   + u"件、【終了】（上限を超えたため9件に分割して取得）\n"_s))
        << split.out.toStdString();
    EXPECT_TRUE(split.out.contains(u"地域:東京都中央区、件数:"_s)) << split.out.toStdString();
    EXPECT_TRUE(split.out.contains(u"件に分割して取得、うち3件は分割後も上限超過）"_s)) << split.out.toStdString();
    const QStringList rows = coverageRows(table);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(field(rows[0], 9), QString::number(expected.size()));
    EXPECT_EQ(field(rows[0], 10), u"完了"_s);
    EXPECT_EQ(field(rows[0], 11), u"9件に分割"_s);
    EXPECT_EQ(field(rows[1], 10), u"上限超過"_s);
    EXPECT_TRUE(field(rows[1], 11).startsWith(u"9件に分割、上限超過: "_s)) << rows[1].toStdString();

    // Without the option the area stays over the cap, as described.
    CliRunner plain;
    const QString plainTable = plain.workFile(u"coverage.csv"_s);
    const CliResult capped = plain.run(industryArgs(sim, plain, cities) + QStringList{u"--coverage"_s, plainTable});
    EXPECT_EQ(capped.exitCode, 0) << capped.err.toStdString();
    EXPECT_EQ(capped.out,
              u"業種:飲食店、地域:東京都千代田区、【検索結果5,000件以上なので、、データを取得できませんでした。】\n"
              u"業種:飲食店、地域:東京都中央区、【検索結果5,000件以上なので、、データを取得できませんでした。】\n"_s);
    const QStringList cappedRows = coverageRows(plainTable);
    ASSERT_EQ(cappedRows.size(), 2);
    EXPECT_EQ(field(cappedRows[0], 10), u"上限超過"_s);
    EXPECT_EQ(field(cappedRows[0], 11), QString());
}

// A keyword search over the cap: every industry of the breakdown, not only
// the one that holds the word.
TEST(CliSplitOverCap, KeywordAreaFollowsEveryIndustryOfTheBreakdown)
{
    const QStringList caps{u"--cap-1000"_s, u"30"_s, u"--cap-5000"_s, u"400"_s};
    Simulator sim(caps);
    ASSERT_TRUE(sim.ready());
    const QJsonObject truth = Simulator::truth(u"/result/?ad=13101&kw=%97%BF%97%9D&num=50"_s, caps);
    ASSERT_EQ(truth[u"firstPage"].toString(), u"too-many-breakdown"_s);
    QStringList expected = truthLines(truth, QString(), true);
    ASSERT_GT(expected.size(), truthLines(truth, QString(), false).size());

    CliRunner cli;
    const QString table = cli.workFile(u"coverage.csv"_s);
    const CliResult result = cli.run({u"--keyword"_s, u"料理"_s, u"--prefecture"_s, u"東京都"_s, u"--city"_s,
                                      u"千代田区"_s, u"--mode"_s, u"B"_s, u"--high-speed"_s, u"--base-url"_s, sim.url(),
                                      u"--out"_s, cli.csvPath(), u"--split-over-cap"_s, u"--coverage"_s, table});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    QStringList lines = cli.csvLines();
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(result.out.contains(u"件に分割して取得）\n"_s)) << result.out.toStdString();
    const QStringList rows = coverageRows(table);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(field(rows[0], 10), u"完了"_s);
}

// A later page whose address header changed gives every entry without an
// address: the run says so and ends as failed, keeping what it read before.
TEST(CliSplitOverCap, APageThatLostTheAddressEndsTheRun)
{
    Simulator sim({u"--changed-marker"_s, u"ad=13102&.*pg=2&"_s});
    ASSERT_TRUE(sim.ready());
    const QJsonObject chiyoda = Simulator::truth(industryTarget(u"13101"_s));
    const QJsonObject chuo = Simulator::truth(industryTarget(u"13102"_s));
    ASSERT_GT(chuo[u"pages"].toInt(), 2);

    CliRunner cli;
    const QString table = cli.workFile(u"coverage.csv"_s);
    const CliResult result =
        cli.run(industryArgs(sim, cli, {u"千代田区"_s, u"中央区"_s}) + QStringList{u"--coverage"_s, table});
    EXPECT_EQ(result.exitCode, 3) << result.err.toStdString();
    EXPECT_EQ(result.out.count(u"住所を読み取れませんでした（サイトのページ構成が変わった可能性があります）"_s), 1)
        << result.out.toStdString();
    EXPECT_EQ(cli.csvLines(), truthLines(chiyoda, u"飲食店"_s, false) + truthLines(chuo, u"飲食店"_s, false, 1));
    const QStringList rows = coverageRows(table);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(field(rows[1], 10), u"エラー"_s);
    EXPECT_EQ(field(rows[1], 11), u"住所を読み取れませんでした（ページ構成が変わった可能性があります）"_s);
}

// A pager that links the page it stands on under a new address each time:
// the paging ends at the first repeat, and no listing is written twice.
TEST(CliSplitOverCap, APagerThatLoopsEndsThePaging)
{
    Simulator sim({u"--looping-pager"_s, u"ad=13102&.*pg=2"_s});
    ASSERT_TRUE(sim.ready());
    const QJsonObject chuo = Simulator::truth(industryTarget(u"13102"_s));
    ASSERT_GT(chuo[u"pages"].toInt(), 2);

    CliRunner cli;
    const CliResult result = cli.run(industryArgs(sim, cli, {u"中央区"_s}));
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.startsWith(u"前のページと同じ内容のページが返されたため、ページ送りを終了しました:"_s))
        << result.out.toStdString();
    EXPECT_EQ(cli.csvLines(), truthLines(chuo, u"飲食店"_s, false, 2));
}
