// narute-cli's export formats, the report of characters code page 932
// cannot hold, and the records kept when --out cannot be written.

#include "e2esupport.h"

#include "io/cp932.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include "filebytes.h"

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute::e2e;
using namespace Qt::StringLiterals;

namespace {

// 千代田区, 飲食店: two result pages with group listings.
const QString kIndustryTarget = u"/dir_result/?ad=13101&gr=76&cp=0&tb=1&st=1&pg=1&sk=3&srk=1&num=50&layout=B"_s;

QStringList industryArgs(const Simulator &sim, const QString &format, const QString &out)
{
    return {u"--industry"_s, u"飲食店"_s, u"--prefecture"_s, u"東京都"_s, u"--city"_s, u"千代田区"_s,
            u"--mode"_s, u"B"_s, u"--high-speed"_s, u"--base-url"_s, sim.url(), u"--title"_s,
            u"--format"_s, format, u"--out"_s, out};
}

QByteArray partOf(const QString &book, const QString &part)
{
    QProcess unzip;
    unzip.start(u"unzip"_s, {u"-p"_s, book, part});
    unzip.waitForFinished(10000);
    return unzip.readAllStandardOutput();
}

QByteArray sheetOf(const QString &book)
{
    return partOf(book, u"xl/worksheets/sheet1.xml"_s);
}

QString lastLine(const QString &text)
{
    return text.trimmed().section(u'\n', -1);
}

} // namespace

// Names the pages write with character references reach every format
// decoded; the cp932 file has "?" for 𠮷 and says on stderr which records
// lost it, the UTF-8 file and the workbook keep it.
TEST(CliFormats, ReferencesAreDecodedAndCp932LossIsReported)
{
    const QStringList refs{u"--char-refs"_s};
    Simulator sim(refs);
    ASSERT_TRUE(sim.ready());
    const QStringList expected = expectedLines(Simulator::truth(kIndustryTarget, refs), u"飲食店"_s);
    ASSERT_GT(expected.size(), 50);
    ASSERT_TRUE(expected[0].startsWith(u"𠮷野家&"_s)) << expected[0].toStdString();
    const QString header = u"会社名,回線種別,電話番号,ＦＡＸ,郵便番号,都道府県,市区町村,番地以下,ＵＲＬ,メール,メモ,業種"_s;

    CliRunner cli;
    const QString cp932 = cli.workFile(u"a.csv"_s);
    CliResult result = cli.run(industryArgs(sim, u"cp932"_s, cp932));
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    QStringList lossy;
    for (const QString &line : expected)
        lossy << QString(line).replace(u"𠮷"_s, u"?"_s);
    const QString cp932Text = narute::cp932::decode(readBytes(cp932));
    EXPECT_EQ(cp932Text, header + u"\r\n"_s + lossy.join(u"\r\n"_s) + u"\r\n\r\n"_s);
    const qsizetype affected = expected.filter(u"𠮷"_s).size();
    EXPECT_TRUE(result.err.contains(u"注意: "_s + QString::number(affected) + u"件のデータで"_s)) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(u"1件目 𠮷野家&"_s)) << result.err.toStdString();

    const QString utf8 = cli.workFile(u"b.csv"_s);
    result = cli.run(industryArgs(sim, u"utf8"_s, utf8));
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(readBytes(utf8), "\xEF\xBB\xBF" + (header + u"\r\n"_s + expected.join(u"\r\n"_s) + u"\r\n\r\n"_s).toUtf8());
    EXPECT_FALSE(result.err.contains(u"注意: "_s));

    const QString book = cli.workFile(u"c.xlsx"_s);
    result = cli.run(industryArgs(sim, u"xlsx"_s, book));
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QString sheet = QString::fromUtf8(sheetOf(book));
    EXPECT_EQ(sheet.count(u"𠮷野家&amp;"_s), affected);
    // The sheet is named after the condition, as in the window.
    EXPECT_TRUE(QString::fromUtf8(partOf(book, u"xl/workbook.xml"_s)).contains(u"<sheet name=\"飲食店_東京都\""_s));

    // A workbook is never added to: the run does not even start.
    result = cli.run(industryArgs(sim, u"xlsx"_s, book));
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains(u"Excelブックには追加できません"_s)) << result.err.toStdString();
    EXPECT_EQ(cli.historyLines().size(), 3);
}

// --out that cannot be written: the records stay in the data folder's
// unsaved/ in the bytes of the chosen format, stderr says where, and the run
// ends as an error in the history and the last line.
TEST(CliFormats, RecordsThatCannotBeSavedAreKept)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    for (const QString &format : {u"cp932"_s, u"utf8"_s, u"xlsx"_s}) {
        SCOPED_TRACE(format.toStdString());
        const QString suffix = format == u"xlsx"_s ? u"xlsx"_s : u"csv"_s;
        CliRunner cli;
        const CliResult failed = cli.run(industryArgs(sim, format, cli.workFile(u"gone/list."_s + suffix)));
        EXPECT_EQ(failed.exitCode, 3) << failed.err.toStdString();
        EXPECT_TRUE(lastLine(failed.err).startsWith(u"エラー終了 "_s)) << failed.err.toStdString();
        EXPECT_FALSE(failed.err.contains(u"別の保存先を指定してください"_s));
        ASSERT_EQ(cli.historyLines().size(), 1);
        EXPECT_TRUE(cli.historyLines()[0].contains(u",エラー終了,"_s)) << cli.historyLines()[0].toStdString();

        const QDir unsaved(QDir(cli.dataFolder()).filePath(u"unsaved"_s));
        const QStringList kept = unsaved.entryList(QDir::Files);
        ASSERT_EQ(kept.size(), 1);
        EXPECT_TRUE(kept[0].startsWith(u"RBX_飲食店_東京都("_s)) << kept[0].toStdString();
        EXPECT_TRUE(kept[0].endsWith(u"."_s + suffix));
        const QString keptPath = unsaved.filePath(kept[0]);
        EXPECT_TRUE(failed.err.contains(QDir::toNativeSeparators(keptPath))) << failed.err.toStdString();
        EXPECT_TRUE(failed.err.contains(u"コピーまたは移動"_s));

        const QString good = cli.workFile(u"good."_s + suffix);
        const CliResult saved = cli.run(industryArgs(sim, format, good));
        ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
        if (format == u"xlsx"_s)
            EXPECT_EQ(sheetOf(keptPath), sheetOf(good));
        else
            EXPECT_EQ(readBytes(keptPath), readBytes(good));
        EXPECT_GT(readBytes(keptPath).size(), 1000);
    }
}
