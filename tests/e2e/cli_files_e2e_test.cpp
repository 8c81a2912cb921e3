// narute-cli's files on disks that fill up, on targets that are not plain
// files of the user's own, and with many runs sharing one data folder.

#include "e2esupport.h"
#include "smalltmpfs.h"
#include "sobarun.h"

#include "io/cp932.h"
#include "io/openfile.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include "filebytes.h"

#include <gtest/gtest.h>

#include <iostream>
#include <optional>

#include "qtprinters.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace narute;
using namespace narute::e2e;
using namespace Qt::StringLiterals;

// The disk is full before the run's files can grow: the run reports each
// file it cannot write, ends as an error, and the CSV and the history it found
// stay byte for byte. On a full tmpfs the run's journal cannot start, so
// nothing is fetched and no journal stays; under a limit on the file size the
// journal keeps its start and fails at its first page, the CSV fails too, and
// the few records read are kept in the small copy of the unsaved folder.
TEST(CliFiles, FullDiskLeavesTheCsvAndTheHistoryAsTheyWere)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    // tmpfs hands out whole pages: files of exactly one page need a new one
    // for any further byte.
    const QByteArray csvBefore = QByteArray(4094, 'c') + "\r\n";
    const QByteArray historyBefore = QByteArray(4094, 'h') + "\r\n";
    struct Case { const char *what; bool tmpfs; QString reason; qsizetype failures; bool csvTried; };
    const Case cases[] = {
        {"full tmpfs", true, u"No space left on device"_s, 2, false},
        {"file size limit", false, u"File too large"_s, 3, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CliRunner cli;
        std::optional<SmallTmpfs> disk;
        QString folder = cli.dataFolder();
        if (c.tmpfs) {
            disk.emplace(1024 * 1024);
            if (!disk->mounted()) {
                std::cout << "mounting a tmpfs is not allowed here; only the file size limit is tried\n";
                continue;
            }
            folder = disk->path();
            cli.environment().insert(u"NARUTE_DATA_DIR"_s, folder);
        } else {
            cli.limitFileSize(csvBefore.size());
        }
        const QString csv = QDir(folder).filePath(u"a.csv"_s);
        const QString history = QDir(folder).filePath(u"RBX_REKI.Rek"_s);
        ASSERT_TRUE(writeBytes(csv, csvBefore));
        ASSERT_TRUE(writeBytes(history, historyBefore));
        if (disk)
            disk->fill();
        const QStringList before = folderEntries(folder);

        const CliResult result = cli.run(sobaRunArgs(sim, {u"千代田区"_s}, csv));
        EXPECT_EQ(result.exitCode, 3) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(u"作業ファイルに書き込めませんでした。"_s)) << result.err.toStdString();
        EXPECT_EQ(result.err.contains(u"ダウンロードCSVファイルを出力できませんでした。"_s), c.csvTried);
        EXPECT_TRUE(result.err.contains(u"F01_RBX_APP_MAIN(Rireki_File_OutPut)"_s)) << result.err.toStdString();
        // The journal, the CSV and the history, as far as the run got.
        EXPECT_EQ(result.err.count(c.reason), c.failures) << result.err.toStdString();
        EXPECT_FALSE(result.err.contains(u"CSV: "_s));
        EXPECT_TRUE(readBytes(csv) == csvBefore);
        EXPECT_TRUE(readBytes(history) == historyBefore);
        QStringList expected = before;
        if (c.csvTried)
            expected << u"journal"_s << u"unsaved"_s;
        expected.sort();
        EXPECT_EQ(folderEntries(folder), expected);
    }
}

// --out naming a second hard link of a file that belongs to another user, a
// device and a named pipe: the run adds its lines to that very file (the
// other name sees them, the owner stays), the device stays a device and the
// pipe's reader gets the lines.
TEST(CliFiles, OutFileStaysTheFileItWas)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    CliRunner cli;

    const QString linked = cli.workFile(u"linked.csv"_s);
    const QString other = cli.workFile(u"other-name.csv"_s);
    ASSERT_TRUE(writeBytes(linked, "old\r\n"));
    ASSERT_EQ(::link(QFile::encodeName(linked).constData(), QFile::encodeName(other).constData()), 0);
    const bool chowned = ::geteuid() == 0 && ::chown(QFile::encodeName(linked).constData(), 65534, 65534) == 0;
    const struct stat was = statOf(linked);
    const CliResult first = cli.run(sobaRunArgs(sim, {u"千代田区"_s}, linked));
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const struct stat is = statOf(linked);
    EXPECT_EQ(is.st_ino, was.st_ino);
    EXPECT_EQ(is.st_nlink, 2u);
    if (chowned) {
        EXPECT_EQ(is.st_uid, 65534u);
    }
    const QByteArray runBytes = readBytes(other).mid(5);
    EXPECT_TRUE(readBytes(other).startsWith("old\r\n"));
    EXPECT_GT(cp932::decode(runBytes).count(u"\r\n"_s), 2);

    // A null device of our own, so that a fault cannot touch /dev/null.
    const QString device = cli.workFile(u"null.csv"_s);
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        const CliResult result = cli.run(sobaRunArgs(sim, {u"千代田区"_s}, device));
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_TRUE(S_ISCHR(statOf(device).st_mode));
    }

    const QString pipe = cli.workFile(u"pipe.csv"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    QProcess *process = cli.start(sobaRunArgs(sim, {u"千代田区"_s}, pipe));
    QByteArray received;
    const auto drain = [&] {
        char buffer[4096];
        for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;)
            received.append(buffer, n);
    };
    while (!process->waitForFinished(20))
        drain();
    drain();
    ::close(reader);
    EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    EXPECT_TRUE(received == runBytes);
    EXPECT_TRUE(S_ISFIFO(statOf(pipe).st_mode));
}

// Twenty runs end at about the same time, sharing the data folder and one
// CSV: the history gains every run's line and the CSV every run's lines,
// each run's block whole.
TEST(CliFiles, RunsAtTheSameTimeKeepEveryLine)
{
    constexpr int kRuns = 20;
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    CliRunner cli;
    const QByteArray earlier = cp932::encode(u"業種,前回,東京都,"_s) + "\r\n";
    ASSERT_TRUE(writeBytes(QDir(cli.dataFolder()).filePath(u"RBX_REKI.Rek"_s), earlier));

    QList<QProcess *> runs{cli.start(sobaRunArgs(sim, {u"千代田区"_s}, cli.csvPath()))};
    for (int i = 1; i < kRuns; ++i)
        runs << cli.startAnother(sobaRunArgs(sim, {u"千代田区"_s}, cli.csvPath()));
    for (QProcess *run : runs) {
        ASSERT_TRUE(run->waitForFinished(120000));
        EXPECT_EQ(run->exitCode(), 0) << run->readAllStandardError().toStdString();
    }

    const QStringList history = cli.historyLines();
    ASSERT_EQ(history.size(), kRuns + 1);
    EXPECT_EQ(history[0], u"業種,前回,東京都,"_s);
    for (const QString &line : history.mid(1)) {
        EXPECT_EQ(line.split(u',').size(), 23) << line.toStdString();
        EXPECT_TRUE(line.contains(u",正常終了,"_s)) << line.toStdString();
    }

    const QByteArray csv = cli.csvBytes();
    ASSERT_EQ(csv.size() % kRuns, 0);
    const QByteArray one = csv.left(csv.size() / kRuns);
    EXPECT_TRUE(one.endsWith("\r\n\r\n"));
    EXPECT_TRUE(csv == one.repeated(kRuns));
    EXPECT_EQ(folderEntries(QFileInfo(cli.csvPath()).path()), QStringList{u"out.csv"_s});
}

// A full disk is told as it is: the run's journal is said to keep the
// records only as far as it took them (and --recover then saves just as
// many), and a history entry that could not be written ends the run with
// status 3 although the run itself finished.
TEST(CliFiles, AFullDiskIsToldAsItIs)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    const auto diningArgs = [&](const QString &csv) {
        return QStringList{u"--industry"_s, u"飲食店"_s, u"--prefecture"_s, u"東京都"_s, u"--city"_s, u"千代田区"_s,
                           u"--city"_s, u"中央区"_s, u"--mode"_s, u"B"_s, u"--high-speed"_s, u"--base-url"_s, sim.url(),
                           u"--out"_s, csv};
    };
    CliRunner whole;
    ASSERT_EQ(whole.run(diningArgs(whole.csvPath())).exitCode, 0);
    const qsizetype limit = whole.csvBytes().size() / 2;

    // The journal fills up halfway through the run; the CSV is full from
    // the start.
    CliRunner half;
    const QByteArray csvBefore = QByteArray(limit - 2, 'c') + "\r\n";
    ASSERT_TRUE(writeBytes(half.csvPath(), csvBefore));
    half.limitFileSize(limit);
    const CliResult cut = half.run(diningArgs(half.csvPath()));
    EXPECT_EQ(cut.exitCode, 3);
    EXPECT_TRUE(half.csvBytes() == csvBefore);
    EXPECT_FALSE(cut.err.contains(u"keeps them too"_s)) << cut.err.toStdString();
    const qsizetype at = cut.err.indexOf(u"件中 "_s);
    ASSERT_GE(at, 0) << cut.err.toStdString();
    const int kept = cut.err.mid(at + 3).section(u'件', 0, 0).toInt();
    EXPECT_GT(kept, 0);
    half.limitFileSize(-1);
    const QString recovered = half.workFile(u"recovered.csv"_s);
    ASSERT_EQ(half.run({u"--recover"_s, u"--out"_s, recovered}).exitCode, 0);
    EXPECT_EQ(cp932::decode(readBytes(recovered)).split(u"\r\n"_s, Qt::SkipEmptyParts).size(), kept);

    // Only the history file is full.
    CliRunner history;
    const QByteArray historyBefore = QByteArray(1024 * 1024 - 2, 'h') + "\r\n";
    ASSERT_TRUE(writeBytes(QDir(history.dataFolder()).filePath(u"RBX_REKI.Rek"_s), historyBefore));
    history.limitFileSize(historyBefore.size());
    const CliResult unrecorded = history.run(diningArgs(history.csvPath()));
    EXPECT_EQ(unrecorded.exitCode, 3) << unrecorded.err.toStdString();
    EXPECT_TRUE(unrecorded.err.contains(u"履歴を書き込めませんでした"_s)) << unrecorded.err.toStdString();
    EXPECT_TRUE(history.csvBytes() == whole.csvBytes());
}

// What a run killed just before its new file took its name left behind is
// removed at the next run, which says so in its run log: beside the output
// file and in the data folder. Only names our writers give, and not while a
// running writer holds the file.
TEST(CliFiles, LeftoversOfAKilledWriteAreRemovedAtTheNextRun)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    CliRunner cli;
    const QString leftover = cli.csvPath() + u".narute-k0x9zq"_s;
    const QString history = QDir(cli.dataFolder()).filePath(u"RBX_REKI.Rek.narute-000001"_s);
    const QString held = cli.csvPath() + u".narute-aaaaaa"_s;
    const QStringList others = {cli.csvPath() + u".k0x9zq"_s, cli.csvPath() + u".narute-k0x9z"_s,
                                cli.workFile(u"notes.narute-k0x9zq.txt"_s)};
    for (const QString &path : QStringList{leftover, history, held} + others)
        ASSERT_TRUE(writeBytes(path, "partial"));
    OpenFile holder;
    ASSERT_TRUE(holder.openForAppend(held) && holder.lock(0));

    const CliResult result = cli.run(sobaRunArgs(sim, {u"千代田区"_s}, cli.csvPath()));
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_FALSE(QFile::exists(history));
    EXPECT_TRUE(QFile::exists(held));
    for (const QString &path : others)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    const QStringList log = result.out.split(u'\n', Qt::SkipEmptyParts);
    for (const QString &removed : {leftover, history})
        EXPECT_EQ(log.filter(u"一時ファイルを削除しました: "_s + removed).size(), 1) << result.out.toStdString();
    EXPECT_FALSE(cli.csvLines().isEmpty());
}

// A named pipe that nobody reads, as --out or as the history file, would
// hold the run forever: the run reports the file it cannot write and ends.
// A run that hangs fails here instead of blocking the suite.
TEST(CliFiles, PipeWithoutReaderIsRefusedAtOnce)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    // A history entry that cannot be written is reported, and the run ends
    // with status 3 though its file was written.
    struct Case { const char *what; bool history; QString message; int exitCode; };
    const Case cases[] = {
        {"--out", false, u"ダウンロードCSVファイルを出力できませんでした。"_s, 3},
        {"history file", true, u"F01_RBX_APP_MAIN(Rireki_File_OutPut)"_s, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CliRunner cli;
        const QString pipe = c.history ? QDir(cli.dataFolder()).filePath(u"RBX_REKI.Rek"_s) : cli.workFile(u"pipe.csv"_s);
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QProcess *process = cli.start(sobaRunArgs(sim, {u"千代田区"_s}, c.history ? cli.csvPath() : pipe));
        const bool finished = process->waitForFinished(60000);
        if (!finished) {
            process->kill();
            process->waitForFinished();
        }
        ASSERT_TRUE(finished);
        const QString err = QString::fromUtf8(process->readAllStandardError());
        EXPECT_EQ(process->exitCode(), c.exitCode) << err.toStdString();
        EXPECT_TRUE(err.contains(c.message)) << err.toStdString();
        EXPECT_TRUE(err.contains(u"This is not a regular file or a device that takes writes now."_s))
            << err.toStdString();
        EXPECT_TRUE(S_ISFIFO(statOf(pipe).st_mode));
        if (c.history) {
            EXPECT_FALSE(cli.csvLines().isEmpty());
        } else {
            EXPECT_TRUE(err.contains(QDir::toNativeSeparators(pipe))) << err.toStdString();
        }
    }
}
