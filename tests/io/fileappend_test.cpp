// Appending to the CSV and the history file: in place, whole or not at all,
// one run after another.

#include "io/fileappend.h"
#include "output/historyfile.h"
#include "io/openfile.h"
#include "io/temporaryfile.h"
#include "smalltmpfs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "filebytes.h"

#include "csvreference.h"

#include <gtest/gtest.h>

#include "qtprinters.h"

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace narute;
using namespace narute::testing;
using namespace Qt::StringLiterals;

namespace {

bool isRoot()
{
    return ::geteuid() == 0;
}

} // namespace

// A disk that is really full: the append fails with the system's reason and
// the existing CSV and history stay byte for byte; a new file is not left
// behind, not even empty. (tmpfs hands out whole pages, so the existing files
// fill theirs and the appends need a new one.)
TEST(FileAppend, FullDiskLeavesEveryFileAsItWas)
{
    SmallTmpfs disk(256 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a tmpfs is not allowed here; WriteCutShortLeavesTheExistingFileAsItWas covers it";
    const QString csv = disk.filePath(u"a.csv"_s);
    const QString history = historyFilePath(disk.path());
    const QByteArray csvBefore = QByteArray(4094, 'c') + "\r\n";
    const QByteArray historyBefore = QByteArray(4094, 'h') + "\r\n";
    ASSERT_TRUE(writeBytes(csv, csvBefore));
    ASSERT_TRUE(writeBytes(history, historyBefore));
    disk.fill();

    const FileWriteResult csvWrite = appendCsvFile(csv, u"山田商店,03-1234-5678\r\n"_s);
    const FileWriteResult historyWrite = Rireki_File_OutPut(disk.path(), u"業種,飲食店,東京都,"_s);
    const FileWriteResult newWrite = appendCsvFile(disk.filePath(u"new.csv"_s), u"x\r\n"_s);
    for (const FileWriteResult &result : {csvWrite, historyWrite, newWrite}) {
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.reason, u"No space left on device"_s);
    }
    // Through a file device the bytes wait in its buffer; they fail on the
    // way out.
    QFile device(disk.filePath(u"device.csv"_s));
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    EXPECT_FALSE(writeCsvText(&device, u"x\r\n"_s).ok);
    device.close();
    device.remove();

    EXPECT_EQ(csvWrite.path, csv);
    EXPECT_TRUE(readBytes(csv) == csvBefore);
    EXPECT_TRUE(readBytes(history) == historyBefore);
    EXPECT_EQ(folderEntries(disk.path()), (QStringList{u"RBX_REKI.Rek"_s, u"a.csv"_s, u"filler"_s}));
}

// The target stays the file it was: a second hard link sees the bytes, the
// owner and the permissions stay, a device stays a device and a pipe gets the
// bytes instead of being replaced by a regular file.
TEST(FileAppend, TheFileStaysTheSameFile)
{
    QTemporaryDir dir;
    const QByteArray before = "old,line\r\n";
    const QString text = u"新,行\r\n"_s;
    const QByteArray added = csvFileBytes(text);

    {
        SCOPED_TRACE("hard link, permissions, owner");
        const QString path = dir.filePath(u"linked.csv"_s);
        const QString other = dir.filePath(u"other-name.csv"_s);
        ASSERT_TRUE(writeBytes(path, before));
        ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        const bool chowned = isRoot() && ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
        const struct stat was = statOf(path);

        ASSERT_TRUE(appendCsvFile(path, text).ok);
        const struct stat is = statOf(path);
        EXPECT_EQ(is.st_ino, was.st_ino);
        EXPECT_EQ(is.st_nlink, 2u);
        EXPECT_EQ(is.st_mode, was.st_mode);
        if (chowned) {
            EXPECT_EQ(is.st_uid, 65534u);
        }
        EXPECT_EQ(readBytes(other), before + added);
    }
    {
        SCOPED_TRACE("device node");
        // A null device of our own, so that a fault cannot touch /dev/null.
        const QString path = dir.filePath(u"null.csv"_s);
        if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
            EXPECT_TRUE(appendCsvFile(path, text).ok);
            EXPECT_TRUE(S_ISCHR(statOf(path).st_mode));
        }
    }
    {
        SCOPED_TRACE("named pipe");
        const QString path = dir.filePath(u"pipe.csv"_s);
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        const int reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        EXPECT_TRUE(appendCsvFile(path, text).ok);
        QByteArray got(256, '\0');
        const ssize_t n = ::read(reader, got.data(), size_t(got.size()));
        ::close(reader);
        EXPECT_EQ(got.left(n < 0 ? 0 : int(n)), added);
        EXPECT_TRUE(S_ISFIFO(statOf(path).st_mode));
    }
    QStringList left = folderEntries(dir.path());
    left.removeOne(u"null.csv"_s);
    EXPECT_EQ(left, (QStringList{u"linked.csv"_s, u"other-name.csv"_s, u"pipe.csv"_s}));
}

// Several runs append to one file at once, the first of them creating it:
// every run's bytes arrive, each block whole.
TEST(FileAppend, RunsAtTheSameTimeTakeTurns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"shared.csv"_s);
    constexpr int kRuns = 8;
    constexpr int kAppends = 10;
    constexpr int kBlock = 48 * 1024;
    std::vector<std::thread> runs;
    std::atomic<int> failures = 0;
    for (int r = 0; r < kRuns; ++r) {
        runs.emplace_back([&, r] {
            for (int a = 0; a < kAppends; ++a) {
                const QByteArray block = QByteArray(kBlock - 1, char('A' + r)) + '\n';
                if (!appendBytesToFile(path, block).ok)
                    ++failures;
            }
        });
    }
    for (std::thread &t : runs)
        t.join();
    EXPECT_EQ(failures, 0);

    const QByteArray all = readBytes(path);
    ASSERT_EQ(all.size(), kRuns * kAppends * kBlock);
    QList<int> perRun(kRuns, 0);
    for (qsizetype at = 0; at < all.size(); at += kBlock) {
        const char mark = all[at];
        ASSERT_TRUE(all.mid(at, kBlock) == QByteArray(kBlock - 1, mark) + '\n') << "block at " << at;
        ++perRun[mark - 'A'];
    }
    EXPECT_EQ(perRun, QList<int>(kRuns, kAppends));
    EXPECT_EQ(folderEntries(dir.path()), QStringList{u"shared.csv"_s});
}

// A run in the middle of its append holds the file: a second run's bytes come
// after all of the first run's. A run that dies holding the lock leaves none.
TEST(FileAppend, WaitsForTheRunThatHoldsTheFileAndNeverForADeadOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.csv"_s);
    ASSERT_TRUE(writeBytes(path, "old\n"));

    const QByteArray native = QFile::encodeName(path);
    const int holder = ::open(native.constData(), O_WRONLY | O_APPEND);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    ASSERT_EQ(::write(holder, "first-", 6), 6);
    std::thread second([&] { EXPECT_TRUE(appendBytesToFile(path, "second\n").ok); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(::write(holder, "half\n", 5), 5);
    ::close(holder);
    second.join();
    EXPECT_EQ(readBytes(path), "old\nfirst-half\nsecond\n");

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::open(native.constData(), O_WRONLY | O_APPEND);
        ::flock(fd, LOCK_EX);
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(appendBytesToFile(path, "third\n").ok);
    EXPECT_EQ(readBytes(path), "old\nfirst-half\nsecond\nthird\n");
    EXPECT_EQ(folderEntries(dir.path()), QStringList{u"a.csv"_s});
}

// Another program's start removes leftovers while this one makes its new
// file: the file made is never taken for a leftover, not even in the moment
// between making it and locking it.
TEST(FileAppend, ACleanUpMeanwhileNeverTakesAFileBeingMade)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"out.csv"_s);
    std::atomic<bool> done{false};
    std::thread cleanUp([&] {
        while (!done)
            removeLeftoverTemporaries(dir.path());
    });
    int made = 0;
    int taken = 0;
    for (int i = 0; i < 3000; ++i) {
        OpenFile file;
        QString temporary;
        if (!createTemporarySibling(path, file, &temporary))
            continue;
        ++made;
        if (!file.isStillAt(temporary))
            ++taken;
        file.close();
        QFile::remove(temporary);
    }
    done = true;
    cleanUp.join();
    EXPECT_GT(made, 0);
    EXPECT_EQ(taken, 0);
}
