// narute-cli --coverage: the table of what each area read, checked against
// what directory-sim says its pages hold.

#include "e2esupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute::e2e;
using namespace Qt::StringLiterals;

namespace {

const QString kHeader = u"市区町村,告知件数,読んだページ,読めなかったページ,読み取った件数,Fax・メール条件で除外,"
                        u"重複で除外,保存済みで除外,除外リストで除外,出力件数,取得状況,備考"_s;

QString industryTarget(const QString &ad)
{
    return u"/dir_result/?ad="_s + ad + u"&gr=76&cp=0&tb=1&st=1&pg=1&sk=3&srk=1&num=50&layout=B"_s;
}

QStringList argsFor(const Simulator &sim, const QStringList &cities, const QString &out)
{
    QStringList args{u"--industry"_s, u"飲食店"_s, u"--prefecture"_s, u"東京都"_s, u"--mode"_s, u"B"_s,
                     u"--high-speed"_s, u"--base-url"_s, sim.url(), u"--out"_s, out};
    for (const QString &city : cities)
        args << u"--city"_s << city;
    return args;
}

QStringList coverageLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return {u"(no byte-order mark)"_s};
    return QString::fromUtf8(bytes.mid(3)).split(u"\r\n"_s, Qt::SkipEmptyParts);
}

// What the run must say of an area whose truth is given, read up to page
// lastPage (0: every page) with --mail-only and --dup 2: listings without
// mail are filtered, the rule then keeps only main numbers and entries
// without a line type, once per name and address.
struct Expected
{
    QJsonObject truth;
    int lastPage = 0;
    int failedPages = 0;
    QString outcome;
};

QString expectedRow(const QString &city, const Expected &e)
{
    const QString kind = e.truth[u"firstPage"].toString();
    const int announced = kind.startsWith(u"too-many"_s) ? 1000
                        : kind == u"over5000"_s         ? 5000
                                                        : e.truth[u"announced"].toInt();
    const int resultPages = e.truth[u"pages"].toInt();
    int pages = e.lastPage == 0 ? resultPages : std::min(resultPages, e.lastPage);
    int read = 0, filtered = 0, duplicates = 0, kept = 0;
    QSet<QString> keys;
    auto take = [&](const QJsonObject &listing) {
        ++read;
        if (listing[u"mail"].toString().isEmpty()) {
            ++filtered;
            return;
        }
        const QString lineType = listing[u"lineType"].toString();
        const QString key = listing[u"name"].toString() + u'|' + listing[u"street"].toString();
        if ((!lineType.isEmpty() && lineType != u"代表"_s) || keys.contains(key))
            ++duplicates;
        else
            ++kept, keys.insert(key);
    };
    for (const QJsonValue &value : e.truth[u"entries"].toArray()) {
        const QJsonObject entry = value.toObject();
        if (e.lastPage != 0 && entry[u"page"].toInt() > e.lastPage)
            break;
        if (!entry.contains(u"group"_s)) {
            take(entry);
            continue;
        }
        const QJsonObject group = entry[u"group"].toObject();
        pages += group[u"pages"].toInt();
        for (const QJsonValue &member : group[u"entries"].toArray())
            take(member.toObject());
    }
    return QStringList{city, QString::number(announced), QString::number(pages), QString::number(e.failedPages),
                       QString::number(read), QString::number(filtered), QString::number(duplicates), u"0"_s,
                       u"0"_s, QString::number(kept), e.outcome, QString()}
        .join(u',');
}

} // namespace

// One run over areas of every outcome: read whole, cut short by a later
// page, over the cap, none, a busy notice, and a first page that cannot be
// fetched, which ends the run. Each row must hold what the pages hold.
TEST(CliCoverage, EveryAreaOfAMixedRunIsAccountedFor)
{
    const QStringList forces{u"--force"_s, u"too-many:ad=13103&"_s, u"--force"_s, u"none:ad=13104&"_s,
                             u"--force"_s, u"busy:ad=13105&"_s};
    Simulator sim(forces + QStringList{u"--status"_s, u"500:ad=13102&.*pg=2&"_s, u"--drop"_s, u"ad=13106&"_s});
    ASSERT_TRUE(sim.ready());
    const QStringList cities{u"千代田区"_s, u"中央区"_s, u"港区"_s, u"新宿区"_s, u"文京区"_s, u"台東区"_s};
    const QStringList options{u"--mail-only"_s, u"--dup"_s, u"2"_s};

    CliRunner cli;
    const QString table = cli.workFile(u"coverage.csv"_s);
    const CliResult result =
        cli.run(argsFor(sim, cities, cli.csvPath()) + options + QStringList{u"--coverage"_s, table});
    EXPECT_EQ(result.exitCode, 3) << result.err.toStdString();

    const Expected areas[] = {
        {Simulator::truth(industryTarget(u"13101"_s)), 0, 0, u"完了"_s},
        {Simulator::truth(industryTarget(u"13102"_s)), 1, 1, u"一部のみ"_s},
        {Simulator::truth(industryTarget(u"13103"_s), forces), 0, 0, u"上限超過"_s},
        {Simulator::truth(industryTarget(u"13104"_s), forces), 0, 0, u"該当なし"_s},
        {Simulator::truth(industryTarget(u"13105"_s), forces), 0, 0, u"エラー"_s},
        {QJsonObject{}, 0, 1, u"エラー"_s},
    };
    ASSERT_GT(areas[0].truth[u"pages"].toInt(), 1);
    ASSERT_GT(areas[1].truth[u"pages"].toInt(), 1);
    QStringList expected{kHeader};
    for (qsizetype i = 0; i < cities.size(); ++i)
        expected << expectedRow(cities[i], areas[i]);
    EXPECT_EQ(coverageLines(table), expected);
    // The filters and the rule took something out of the area read whole.
    EXPECT_NE(expected[1].section(u',', 5, 5), u"0"_s);
    EXPECT_NE(expected[1].section(u',', 6, 6), u"0"_s);

    // The kept records are those of the run log and the CSV.
    int kept = 0;
    for (const QString &row : expected.mid(1))
        kept += row.section(u',', 9, 9).toInt();
    EXPECT_EQ(cli.csvLines().size(), kept);
    EXPECT_TRUE(result.err.endsWith(u"取得状況: 完了 1 地域 / 一部のみ 1 / 上限超過 1 / 該当なし 1 / エラー 2\n"_s))
        << result.err.toStdString();

    // Without the option nothing is said of it and no file is made.
    CliRunner plain;
    const CliResult without = plain.run(argsFor(sim, cities, plain.csvPath()) + options);
    EXPECT_EQ(without.exitCode, 3);
    EXPECT_FALSE(without.err.contains(u"取得状況"_s)) << without.err.toStdString();
    EXPECT_EQ(plain.csvBytes(), cli.csvBytes());
}

// A run that failed and was continued: the table covers the areas of both
// parts, as an unbroken run's table does. Chosen minor categories name
// their pass.
TEST(CliCoverage, AContinuedRunCoversTheWholeRun)
{
    Simulator clean;
    Simulator faulty({u"--drop"_s, u"ad=13103&"_s});
    ASSERT_TRUE(clean.ready() && faulty.ready());
    const QStringList cities{u"千代田区"_s, u"中央区"_s, u"港区"_s};
    const QStringList minors{u"--minor"_s, u"酒場，ビヤホール"_s, u"--minor"_s, u"バー，キャバレー，ナイトクラブ"_s};

    CliRunner unbroken;
    const QString wholeTable = unbroken.workFile(u"coverage.csv"_s);
    const CliResult whole = unbroken.run(argsFor(clean, cities, unbroken.csvPath()) + minors
                                         + QStringList{u"--coverage"_s, wholeTable});
    ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
    const QStringList expected = coverageLines(wholeTable);
    ASSERT_EQ(expected.size(), 7);
    EXPECT_TRUE(expected[0].startsWith(u"市区町村,業種,告知件数,"_s)) << expected[0].toStdString();
    EXPECT_TRUE(expected[1].startsWith(u"千代田区,酒場，ビヤホール,"_s)) << expected[1].toStdString();
    EXPECT_TRUE(expected[6].startsWith(u"港区,バー，キャバレー，ナイトクラブ,"_s)) << expected[6].toStdString();

    CliRunner cli;
    const QString table = cli.workFile(u"coverage.csv"_s);
    const CliResult failed =
        cli.run(argsFor(faulty, cities, cli.csvPath()) + minors + QStringList{u"--coverage"_s, table});
    ASSERT_EQ(failed.exitCode, 3) << failed.err.toStdString();
    const QStringList firstPart = coverageLines(table);
    ASSERT_EQ(firstPart.size(), 4);
    EXPECT_EQ(firstPart.mid(1, 2), expected.mid(1, 2));
    EXPECT_TRUE(firstPart[3].startsWith(u"港区,酒場，ビヤホール,0,0,1,0,"_s)) << firstPart[3].toStdString();

    const CliResult resumed = cli.run({u"--resume"_s, u"--base-url"_s, clean.url(), u"--coverage"_s, table});
    ASSERT_EQ(resumed.exitCode, 0) << resumed.err.toStdString();
    EXPECT_EQ(coverageLines(table), expected);
    EXPECT_EQ(resumed.err.section(u'\n', -2, -2), whole.err.section(u'\n', -2, -2));
}

// The screens: listings saved by an earlier run, and those of a customer
// file, counted in the area they were read in.
TEST(CliCoverage, ScreenedListingsAreCountedWhereTheyWereRead)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    const QJsonObject chiyoda = Simulator::truth(industryTarget(u"13101"_s));
    const QJsonObject chuo = Simulator::truth(industryTarget(u"13102"_s));
    QString number;
    for (const QJsonValue &entry : chuo[u"entries"].toArray()) {
        if (!entry.toObject().contains(u"group"_s)) {
            number = entry.toObject()[u"number"].toString();
            break;
        }
    }
    ASSERT_FALSE(number.isEmpty());

    CliRunner cli;
    ASSERT_EQ(cli.run(argsFor(sim, {u"千代田区"_s}, cli.csvPath())).exitCode, 0);
    const QString customers = cli.workFile(u"customers.csv"_s);
    QFile file(customers);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((u"顧客A,,"_s + number + u",\r\n"_s).toUtf8());
    file.close();

    const QString table = cli.workFile(u"coverage.csv"_s);
    const CliResult result =
        cli.run(argsFor(sim, {u"千代田区"_s, u"中央区"_s}, cli.workFile(u"second.csv"_s))
                + QStringList{u"--skip-saved"_s, u"--exclude"_s, customers, u"--coverage"_s, table});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const int chiyodaRead = chiyoda[u"recordCount"].toInt();
    const int chuoRead = chuo[u"recordCount"].toInt();
    const QStringList lines = coverageLines(table);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1].section(u',', 4), QStringLiteral("%1,0,0,%1,0,0,完了,").arg(chiyodaRead));
    // Some of 中央区 match what the first run saved too (by phone, name with
    // address, or mail); the run log says how many each screen took, and the
    // table must agree.
    const QRegularExpressionMatch chuoLog =
        QRegularExpression(u"地域:東京都中央区、件数:(\\d+)件、保存済みのため除外:(\\d+)件、除外リスト該当:(\\d+)件"_s)
            .match(result.out);
    ASSERT_TRUE(chuoLog.hasMatch()) << result.out.toStdString();
    EXPECT_GE(chuoLog.captured(3).toInt(), 1);
    EXPECT_EQ(lines[2].section(u',', 4),
              QStringLiteral("%1,0,0,%2,%3,%4,完了,")
                  .arg(chuoRead)
                  .arg(chuoLog.captured(2), chuoLog.captured(3), chuoLog.captured(1)));
}

// A table that cannot be written is an error, like a CSV that cannot be.
TEST(CliCoverage, ATableThatCannotBeWrittenIsAnError)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    CliRunner cli;
    const QString table = cli.workFile(u"missing/coverage.csv"_s);
    const CliResult result =
        cli.run(argsFor(sim, {u"千代田区"_s}, cli.csvPath()) + QStringList{u"--coverage"_s, table});
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_TRUE(result.err.contains(u"取得状況ファイルを出力できませんでした。\n(保存先："_s + table))
        << result.err.toStdString();
    EXPECT_FALSE(cli.csvLines().isEmpty());
}
