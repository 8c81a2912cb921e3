// narute-cli with the store of saved listings and exclusion lists, against
// directory-sim: what a saved run leaves out of the next one, what a
// customer file keeps out, and that only a written file is recorded.

#include "e2esupport.h"
#include "sobarun.h"

#include "io/cp932.h"
#include "store/csvtable.h"
#include "store/exclusionlist.h"
#include "store/listingkeys.h"
#include "store/savedlistingstore.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <functional>
#include <vector>

#include "filebytes.h"

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute;
using namespace narute::e2e;
using namespace Qt::StringLiterals;

namespace {

// A CSV line of the default columns as the listing it was made from.
RecData recordOf(const QString &line)
{
    const QStringList fields = parseCsv(line).rows.value(0).fields;
    RecData record;
    for (int i = 0; i < kFieldCount && i < fields.size(); ++i)
        record[i] = fields[i];
    return record;
}

// The lines whose listing shares no key with any line of `saved`.
QStringList notSharingKeys(const QStringList &lines, const QStringList &saved)
{
    QSet<quint64> keys;
    for (const QString &line : saved) {
        for (quint64 key : keysOf(recordOf(line)).hashes())
            keys.insert(key);
    }
    QStringList left;
    for (const QString &line : lines) {
        bool shared = false;
        for (quint64 key : keysOf(recordOf(line)).hashes())
            shared = shared || keys.contains(key);
        if (!shared)
            left << line;
    }
    return left;
}

// The "、保存済みのため除外:N件" or "、除外リスト該当:N件" counts of the run log.
QList<int> leftOutCounts(const QString &log, const QString &label)
{
    QList<int> counts;
    const QRegularExpression pattern(u"、"_s + label + u":(\\d+)件"_s);
    for (auto it = pattern.globalMatch(log); it.hasNext();)
        counts << it.next().captured(1).toInt();
    return counts;
}

qint64 savedCount(CliRunner &cli)
{
    const CliResult result = cli.run({u"--saved-count"_s});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    return result.out.trimmed().toLongLong();
}

// A number below 100 in kanji numerals: 3 三, 12 十二, 25 二十五.
QString kanjiNumber(int n)
{
    const QString digits = u"〇一二三四五六七八九"_s;
    QString out;
    if (n >= 10)
        out += (n >= 20 ? QString(digits[n / 10]) : QString()) + u'十';
    if (n % 10 != 0)
        out += digits[n % 10];
    return out;
}

// A street as directory-sim writes it ("丸の内3丁目5-12") the way a customer
// file may hold it ("丸の内三丁目５番１２号"); empty without a 丁目.
QString writtenOut(const QString &street)
{
    const QRegularExpression block(u"^(.*\\D)(\\d+)丁目(\\d+)-(\\d+)$"_s);
    const QRegularExpressionMatch m = block.match(street);
    if (!m.hasMatch())
        return {};
    const auto fullWidth = [](QString digits) {
        for (QChar &c : digits)
            c = QChar(c.unicode() - u'0' + 0xFF10);
        return digits;
    };
    return m.captured(1) + kanjiNumber(m.captured(2).toInt()) + u"丁目"_s + fullWidth(m.captured(3)) + u'番'
        + fullWidth(m.captured(4)) + u'号';
}

} // namespace

// The same run again with --skip-saved saves nothing new and logs what it
// left out; a neighbouring run keeps only the listings not saved before.
TEST(CliStore, SkipSavedLeavesOutWhatEarlierRunsSaved)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());

    // Each area alone, in a data folder of its own, for what they hold.
    CliRunner alone;
    ASSERT_EQ(alone.run(sobaRunArgs(sim, {u"中央区"_s}, alone.csvPath())).exitCode, 0);
    const QStringList chuo = alone.csvLines();

    CliRunner cli;
    const CliResult first = cli.run(sobaRunArgs(sim, {u"千代田区"_s}, cli.csvPath()));
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const QStringList chiyoda = cli.csvLines();
    ASSERT_GT(chiyoda.size(), 5);
    ASSERT_GT(chuo.size(), 5);
    EXPECT_FALSE(first.out.contains(u"保存済み"_s)) << "the log line is unchanged without the option";
    const qint64 saved = savedCount(cli);
    EXPECT_GT(saved, 0);
    EXPECT_LE(saved, chiyoda.size());

    const CliResult again = cli.run(sobaRunArgs(sim, {u"千代田区"_s}, cli.workFile(u"again.csv"_s)) << u"--skip-saved"_s);
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_FALSE(QFile::exists(cli.workFile(u"again.csv"_s)));
    EXPECT_TRUE(again.err.contains(u"検索件数は０件でした。"_s));
    EXPECT_EQ(again.out, u"キーワード:そば、地域:東京都千代田区、件数:0件、保存済みのため除外:"_s
                             + QString::number(chiyoda.size()) + u"件、【終了】\n"_s);
    EXPECT_EQ(savedCount(cli), saved);

    const QString both = cli.workFile(u"both.csv"_s);
    const CliResult neighbour = cli.run(sobaRunArgs(sim, {u"千代田区"_s, u"中央区"_s}, both) << u"--skip-saved"_s);
    EXPECT_EQ(neighbour.exitCode, 0) << neighbour.err.toStdString();
    const QStringList kept = cp932::decode([&] {
        QFile f(both);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }()).split(u"\r\n"_s, Qt::SkipEmptyParts);
    const QStringList expected = notSharingKeys(chuo, chiyoda);
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(leftOutCounts(neighbour.out, u"保存済みのため除外"_s),
              (QList<int>{int(chiyoda.size()), int(chuo.size() - expected.size())}));
    EXPECT_GT(savedCount(cli), saved);

    const CliResult forgotten = cli.run({u"--forget-saved"_s});
    EXPECT_EQ(forgotten.exitCode, 0) << forgotten.err.toStdString();
    EXPECT_EQ(savedCount(cli), 0);
}

// A customer file, in code page 932 or UTF-8, with or without a header,
// removes exactly the listings that share a phone or fax number, the name
// with the address, or a mail address with one of its entries.
TEST(CliStore, ExclusionFileRemovesExactlyItsMatches)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    CliRunner plain;
    ASSERT_EQ(plain.run(sobaRunArgs(sim, {u"千代田区"_s}, plain.csvPath())).exitCode, 0);
    const QStringList all = plain.csvLines();
    ASSERT_GT(all.size(), 10);

    // Three businesses of the run, each given by one kind of key only, and
    // one the directory does not know.
    const RecData byPhone = recordOf(all[1]);
    const RecData byName = recordOf(all[4]);
    RecData byMail;
    for (const QString &line : all) {
        const RecData r = recordOf(line);
        if (!r[FieldMail].isEmpty() && r[FieldName] != byPhone[FieldName] && r[FieldName] != byName[FieldName]) {
            byMail = r;
            break;
        }
    }
    ASSERT_FALSE(byMail[FieldMail].isEmpty());
    const QString number = byPhone[FieldPhone].isEmpty() ? byPhone[FieldFax] : byPhone[FieldPhone];
    const QString address = byName[FieldPrefecture] + byName[FieldCity] + byName[FieldStreet];
    const QString mail = byMail[FieldMail].section(u';', 0, 0);
    const QStringList rows{
        u"顧客A,,"_s + number + u","_s,
        byName[FieldName] + u","_s + address + u",,"_s,
        u"顧客C,,,"_s + mail,
        u"株式会社どこにもない,東京都八王子市1-1,042-000-0000,nobody@example.invalid"_s,
    };

    struct Case { const char *what; bool header; bool utf8; };
    const Case cases[] = {
        {"cp932 with header", true, false},
        {"cp932 without header", false, false},
        {"UTF-8 with header", true, true},
        {"UTF-8 without header", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CliRunner cli;
        QString text = c.header ? u"会社名,住所,電話番号,メールアドレス\r\n"_s : QString();
        text += rows.join(u"\r\n"_s) + u"\r\n"_s;
        const QString file = cli.workFile(u"customers.csv"_s);
        ASSERT_TRUE(writeBytes(file, c.utf8 ? text.toUtf8() : cp932::encode(text)));

        ExclusionList list;
        ASSERT_TRUE(list.addFile(file).ok);
        ASSERT_EQ(list.entryCount(), 4);
        QStringList expected;
        for (const QString &line : all) {
            if (!list.match(recordOf(line)))
                expected << line;
        }

        const CliResult result =
            cli.run(sobaRunArgs(sim, {u"千代田区"_s}, cli.csvPath()) << u"--exclude"_s << file);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        const QStringList kept = cli.csvLines();
        EXPECT_EQ(kept, expected);
        for (const RecData &gone : {byPhone, byName, byMail})
            EXPECT_FALSE(kept.join(u'\n').contains(gone[FieldName])) << gone[FieldName].toStdString();
        EXPECT_EQ(leftOutCounts(result.out, u"除外リスト該当"_s), QList<int>{int(all.size() - kept.size())});
        EXPECT_FALSE(result.out.contains(u"保存済み"_s));
    }
}

// A customer entry whose address is written out with kanji numerals and
// 丁目/番/号 leaves out the listing the directory writes as "…3丁目5-12".
TEST(CliStore, ExclusionEntryInAnotherAddressNotation)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    CliRunner plain;
    ASSERT_EQ(plain.run(sobaRunArgs(sim, {u"千代田区"_s}, plain.csvPath())).exitCode, 0);
    const QStringList all = plain.csvLines();
    qsizetype chosen = -1;
    for (qsizetype i = 0; i < all.size() && chosen < 0; ++i) {
        if (!writtenOut(recordOf(all[i])[FieldStreet]).isEmpty())
            chosen = i;
    }
    ASSERT_GE(chosen, 0) << "no listing with 丁目";
    const RecData listing = recordOf(all[chosen]);
    const QString address = listing[FieldPrefecture] + listing[FieldCity] + writtenOut(listing[FieldStreet]);

    CliRunner cli;
    const QString file = cli.workFile(u"customers.csv"_s);
    ASSERT_TRUE(writeBytes(file, cp932::encode(u"会社名,住所\r\n"_s + listing[FieldName] + u','  + address + u"\r\n"_s)));
    const CliResult result = cli.run(sobaRunArgs(sim, {u"千代田区"_s}, cli.csvPath()) << u"--exclude"_s << file);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    QStringList expected = all;
    expected.removeAt(chosen);
    EXPECT_EQ(cli.csvLines(), expected) << address.toStdString();
    EXPECT_EQ(leftOutCounts(result.out, u"除外リスト該当"_s), QList<int>{1});
}

// A customer file that cannot be read stops the run before it starts: a
// missing one, or one too large to be a customer list (refused by its size,
// not read into memory).
TEST(CliStore, UnreadableExclusionFileStopsTheRunBeforeItStarts)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    struct Case { QString name; qint64 size; QString reason; };
    const Case cases[] = {
        {u"missing.csv"_s, -1, QString()},
        {u"huge.csv"_s, 100LL * 1024 * 1024 + 1, u"ファイルが大きすぎます（100MBまで）"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        CliRunner cli;
        const QString good = cli.workFile(u"good.csv"_s);
        ASSERT_TRUE(writeBytes(good, "090-1234-5678\r\n"));
        const QString bad = cli.workFile(c.name);
        if (c.size >= 0) {
            QFile sparse(bad);
            ASSERT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(c.size));
        }
        const CliResult result = cli.run(sobaRunArgs(sim, {u"千代田区"_s}, cli.csvPath())
                                         << u"--exclude"_s << good << u"--exclude"_s << bad);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.contains(u"除外リストを読み込めませんでした。"_s)) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QDir::toNativeSeparators(bad))) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.reason)) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_TRUE(sim.requests().isEmpty());
        EXPECT_TRUE(cli.historyLines().isEmpty());
    }
}

// Only a written file is recorded: a CSV that cannot be written leaves the
// store as it was.
TEST(CliStore, FailedExportRecordsNothing)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    CliRunner cli;
    const QString unwritable = cli.workFile(u"no-such-folder/out.csv"_s);
    const CliResult result = cli.run(sobaRunArgs(sim, {u"千代田区"_s}, unwritable));
    EXPECT_EQ(result.exitCode, 3) << result.err.toStdString();
    EXPECT_EQ(savedCount(cli), 0);

    const CliResult written = cli.run(sobaRunArgs(sim, {u"千代田区"_s}, cli.csvPath()));
    EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
    const qint64 saved = savedCount(cli);
    EXPECT_GT(saved, 0);

    // With the store open from the start, for the skip.
    const CliResult again = cli.run(sobaRunArgs(sim, {u"中央区"_s}, unwritable) << u"--skip-saved"_s);
    EXPECT_EQ(again.exitCode, 3) << again.err.toStdString();
    EXPECT_EQ(savedCount(cli), saved);
}

// Store actions take no download options.
TEST(CliStore, StoreActionsStandAlone)
{
    CliRunner cli;
    const CliResult mixed = cli.run({u"--saved-count"_s, u"--keyword"_s, u"そば"_s});
    EXPECT_EQ(mixed.exitCode, 2);
    EXPECT_TRUE(mixed.err.contains(u"--keyword"_s));
    EXPECT_EQ(savedCount(cli), 0);
    EXPECT_EQ(cli.run({u"--forget-saved"_s}).exitCode, 0);
    EXPECT_FALSE(QFile::exists(QDir(cli.dataFolder()).filePath(u"saved_listings.sqlite"_s)));
}

// A store file that is not a database never blocks a download: the CLI says
// so once and runs without it, leaving nothing out.
TEST(CliStore, DamagedStoreIsToldOnceAndTheRunGoesOn)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    CliRunner cli;
    const QString damaged = QDir(cli.dataFolder()).filePath(u"saved_listings.sqlite"_s);
    const QByteArray garbage = QByteArray("not a database\n").repeated(400);
    ASSERT_TRUE(writeBytes(damaged, garbage));

    const CliResult result = cli.run(sobaRunArgs(sim, {u"千代田区"_s}, cli.csvPath()) << u"--skip-saved"_s);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.err.count(u"保存済み掲載の記録を開けませんでした。"_s), 1) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QDir::toNativeSeparators(damaged)));
    EXPECT_FALSE(cli.csvLines().isEmpty());
    EXPECT_TRUE(result.out.contains(u"、保存済みのため除外:0件、"_s)) << result.out.toStdString();
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), garbage);
}

namespace {

// A store the program wrote, its table pages then overwritten: SQLite opens
// it and finds it malformed when it reads the listings.
QByteArray malformedStore(const QString &folder)
{
    {
        SavedListingStore store;
        if (!store.open(folder).ok)
            return {};
        std::vector<RecData> listings(400);
        for (int i = 0; i < 400; ++i) {
            listings[i][FieldName] = u"商店%1"_s.arg(i);
            listings[i][FieldPhone] = u"03-1111-%1"_s.arg(i, 4, 10, QChar(u'0'));
        }
        if (!store.record(listings, u"2026/12/01 9:00:00"_s).ok)
            return {};
    }
    const QString path = QDir(folder).filePath(u"saved_listings.sqlite"_s);
    QByteArray bytes = readBytes(path);
    const qsizetype pageSize = 4096;
    if (bytes.size() <= pageSize)
        return {};
    bytes.replace(pageSize, bytes.size() - pageSize, QByteArray(bytes.size() - pageSize, '\x5a'));
    return writeBytes(path, bytes) ? bytes : QByteArray();
}

} // namespace

// Emptying a store that is damaged sets the file aside under a name with the
// date and begins a new one, which later runs use without a warning.
TEST(CliStore, ForgettingADamagedStoreSetsItAside)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    const QString today = QDate::currentDate().toString(u"yyyyMMdd"_s);
    const QList<std::pair<const char *, std::function<QByteArray(const QString &)>>> damages{
        {"not a database",
         [](const QString &folder) {
             const QByteArray garbage = QByteArray("not a database\n").repeated(400);
             return writeBytes(QDir(folder).filePath(u"saved_listings.sqlite"_s), garbage) ? garbage : QByteArray();
         }},
        {"malformed pages", malformedStore},
    };
    for (const auto &[name, damage] : damages) {
        SCOPED_TRACE(name);
        CliRunner cli;
        const QByteArray damaged = damage(cli.dataFolder());
        ASSERT_FALSE(damaged.isEmpty());

        const CliResult forgot = cli.run({u"--forget-saved"_s});
        EXPECT_EQ(forgot.exitCode, 0) << forgot.err.toStdString();
        EXPECT_TRUE(forgot.err.contains(u"保存済み掲載の記録を空にしました。"_s)) << forgot.err.toStdString();
        const QStringList setAside =
            QDir(cli.dataFolder()).entryList({u"saved_listings.damaged-"_s + today + u"-*.sqlite"_s}, QDir::Files);
        ASSERT_EQ(setAside.size(), 1);
        EXPECT_TRUE(forgot.err.contains(QDir::toNativeSeparators(QDir(cli.dataFolder()).filePath(setAside[0]))))
            << forgot.err.toStdString();
        EXPECT_EQ(readBytes(QDir(cli.dataFolder()).filePath(setAside[0])), damaged);
        EXPECT_EQ(savedCount(cli), 0);

        const CliResult run = cli.run(sobaRunArgs(sim, {u"千代田区"_s}, cli.csvPath()) << u"--skip-saved"_s);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(u"保存済み掲載の記録"_s)) << run.err.toStdString();
        EXPECT_GT(savedCount(cli), 0);
    }
}
