/*
 * Tests the CSV output path: the proposed file name and folder, the confirmation and failure
 * texts, and the writer that encodes text as code page 932 for a QIODevice or appends it to a
 * file. The writer is checked three ways: against a fixed byte reference in a QBuffer, against a
 * FailDevice that stops taking bytes, and against real files in a temporary folder. The last test
 * lowers the process file-size limit so writes fail partway, then checks that the CSV and history
 * files are rolled back. A shared timestamp and a matching text and byte pair tie the cases
 * together.
 */
#include "faildevice.h"
#include "output/csvfilename.h"
#include "output/csvtexts.h"
#include "output/historyfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "filebytes.h"

#include "csvreference.h"

#include <gtest/gtest.h>

#include "qtprinters.h"

#include <csignal>
#include <sys/resource.h>

using namespace narute;
using namespace narute::testing;
using namespace Qt::StringLiterals;

namespace {

// Every expected name below carries this moment as 20261206090503, year to second with no
// separators.
const QDateTime kStamp(QDate(2026, 12, 6), QTime(9, 5, 3));

// "会社名,電話" / "山田한,03-1": the Hangul letter has no code page 932 form.
const QString kCsvText = u"会社名,電話\r\n山田한,03-1\r\n"_s;
// Per the writer test's name, the writer adds one more line break than the text holds, so these
// bytes end with one more CRLF than kCsvText does.
const QByteArray kCsvBytes = QByteArray::fromHex(
    "89EF8ED096BC 2C 93649862 0D0A"
    "8E529363 3F 2C 30332D31 0D0A"
    "0D0A");

} // namespace

TEST(CsvFileName, ProposedNames)
{
    // Each name is "RBX_", the search value cut to 20 characters, "_", the prefecture, then the
    // stamp in parentheses. An empty value therefore leaves two underscores in a row.
    struct Case { QString value; QString prefecture; QString name; };
    const Case cases[] = {
        {u"ラーメン"_s, u"東京都"_s, u"RBX_ラーメン_東京都(20261206090503).csv"_s},
        {u""_s, u"北海道"_s, u"RBX__北海道(20261206090503).csv"_s},
        // Only the first 20 characters of the search value.
        {u"12345678901234567890"_s, u"京都府"_s, u"RBX_12345678901234567890_京都府(20261206090503).csv"_s},
        {u"一二三四五六七八九十一二三四五六七八九十超過"_s, u"大阪府"_s,
         u"RBX_一二三四五六七八九十一二三四五六七八九十_大阪府(20261206090503).csv"_s},
        // A character outside the basic plane counts once and is never split.
        {u"1234567890123456789😀x"_s, u"沖縄県"_s, u"RBX_1234567890123456789😀_沖縄県(20261206090503).csv"_s},
        {u"12345678901234567890😀"_s, u"沖縄県"_s, u"RBX_12345678901234567890_沖縄県(20261206090503).csv"_s},
        // Characters that cannot stand in a file name.
        {u"a/b\\c:d*e?f\"g<h>i|j"_s, u"東京都"_s, u"RBX_a_b_c_d_e_f_g_h_i_j_東京都(20261206090503).csv"_s},
        {u"tab\there\x7f\x01"_s, u"東/京"_s, u"RBX_tab_here___東_京(20261206090503).csv"_s},
    };
    // The search value is streamed into the failure message so a failing row can be told apart.
    for (const Case &c : cases)
        EXPECT_EQ(csvProposedFileName(c.value, c.prefecture, kStamp), c.name) << c.value.toStdString();

    // A second stamp shows that month, day and hour are zero-padded on a 24-hour clock: 2 January
    // at 23:04:05 gives 20260102230405.
    EXPECT_EQ(csvProposedFileName(u"x", u"y", QDateTime(QDate(2026, 1, 2), QTime(23, 4, 5))),
              u"RBX_x_y(20260102230405).csv"_s);
}

TEST(CsvFileName, RememberedFolder)
{
    // QTemporaryDir deletes the folder and its contents when it goes out of scope, so each test
    // starts empty.
    QTemporaryDir dir;
    const QString out = dir.path() + u"/out/"_s;
    ASSERT_TRUE(QDir().mkpath(out));
    // The temporary folder stands in as the desktop, so the fallback can be told apart from the
    // remembered folder.
    const QString desktop = dir.path();
    // With no remembered folder, the desktop is offered.
    EXPECT_EQ(csvProposedFolder(QString(), desktop), desktop);
    EXPECT_EQ(csvProposedFolder(out, desktop), out);
    // A save dialog opened on a folder that is not there falls back to the
    // working folder; the desktop is offered instead.
    EXPECT_EQ(csvProposedFolder(dir.path() + u"/gone/"_s, desktop), desktop);
    // A relative remembered folder is not used and falls back to the desktop, just like a missing
    // one.
    EXPECT_EQ(csvProposedFolder(u"out/"_s, desktop), desktop);

    // csvFolderOfPath keeps everything up to and including the last separator of either kind. A
    // path with no separator gives a null QString.
    const struct { QString path; QString folder; } cuts[] = {
        {u"/data/out/RBX_a.csv"_s, u"/data/out/"_s},
        {u"/RBX_a.csv"_s, u"/"_s},
        {u"RBX_a.csv"_s, QString()},
        // The dialog of a Windows desktop hands back native separators.
        {u"C:\\Users\\u\\Desktop\\RBX_a.csv"_s, u"C:\\Users\\u\\Desktop\\"_s},
        {u"C:/data\\RBX_a.csv"_s, u"C:/data\\"_s},
        {u"C:\\data/RBX_a.csv"_s, u"C:\\data/"_s},
    };
    for (const auto &c : cuts)
        EXPECT_EQ(csvFolderOfPath(c.path), c.folder) << c.path.toStdString();
}

TEST(CsvTexts, ConfirmationNamesCountAndPath)
{
    // The three message lines are joined by CRLF; the record count goes in parentheses and the
    // save path comes last.
    EXPECT_EQ(csvConfirmationText(120, u"/data/out/RBX_a.csv"_s),
              u"ダウンロードCSVファイルを出力します。(120件)\r\n"
              u"※保存先ハードディスクに十分な空き容量があることを確認してください。\r\n"
              u"保存してもよろしいですか？\r\n"
              u"(保存先：/data/out/RBX_a.csv)"_s);

    // Only the presence of the path and the reason is checked, so the rest of the wording can
    // change freely.
    const QString failure = csvWriteFailureText(FileWriteResult::failure(u"/x/a.csv"_s, u"Disk full"_s));
    EXPECT_TRUE(failure.contains(u"/x/a.csv"_s));
    EXPECT_TRUE(failure.contains(u"Disk full"_s));
}

TEST(CsvFileWriter, WritesCodePage932AndOneMoreLineBreak)
{
    // QBuffer is an in-memory QIODevice, so the encoded bytes can be compared without touching the
    // disk.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(writeCsvText(&buffer, kCsvText).ok);
    EXPECT_EQ(buffer.data(), kCsvBytes);
}

TEST(CsvFileWriter, DeviceThatStopsTakingBytesIsAFailure)
{
    // Capacities of 0, 5 and one byte short of the full output mean every run ends in a write that
    // FailDevice refuses.
    for (const qint64 capacity : {qint64(0), qint64(5), kCsvBytes.size() - 1}) {
        FailDevice device(capacity);
        device.open(QIODevice::WriteOnly);
        const FileWriteResult result = writeCsvText(&device, kCsvText);
        EXPECT_FALSE(result.ok) << capacity;
        // The reason is the device's own errorString, which FailDevice sets when it has no room
        // left.
        EXPECT_EQ(result.reason, u"No space left on device"_s);
    }
}

TEST(CsvFileWriter, AppendsToAnExistingFileAndCreatesAMissingOne)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(u"old.csv"_s);
    ASSERT_TRUE(writeBytes(existing, "old,line\r\n"));

    // The appended bytes follow the old content directly, and nothing is rewritten before them.
    EXPECT_TRUE(appendCsvFile(existing, kCsvText).ok);
    EXPECT_EQ(readBytes(existing), "old,line\r\n" + kCsvBytes);

    // A non-ASCII file name checks that creating a missing file does not depend on ASCII paths.
    const QString fresh = dir.filePath(u"新規.csv"_s);
    EXPECT_TRUE(appendCsvFile(fresh, kCsvText).ok);
    EXPECT_EQ(readBytes(fresh), kCsvBytes);
}

TEST(CsvFileWriter, PathThatCannotBeWrittenIsReportedAndNothingIsLeft)
{
    QTemporaryDir dir;
    // One path has a missing parent folder, and the other names an existing directory.
    const QString missingFolder = dir.filePath(u"gone/a.csv"_s);
    const QString aFolder = dir.filePath(u"folder.csv"_s);
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"folder.csv"_s));

    for (const QString &path : {missingFolder, aFolder}) {
        const FileWriteResult result = appendCsvFile(path, kCsvText);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.path, path);
        EXPECT_FALSE(result.reason.isEmpty());
    }
    // Only the directory made above remains, so a failed append creates no file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"folder.csv"_s});
}

// The file system refuses to let any file grow past a limit, like a disk
// that fills up halfway through the write: the existing CSV and history are
// cut back to what they held, and a new file is not left behind.
TEST(CsvFileWriter, WriteCutShortLeavesTheExistingFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"old.csv"_s);
    const QByteArray before = "old,line\r\n";
    ASSERT_TRUE(writeBytes(path, before));
    // 4000 bytes plus CRLF gives a 4002-byte history, just under the 4096-byte limit set below.
    // Appending 200 more characters must therefore cross the limit partway.
    const QByteArray historyBefore = QByteArray(4000, 'h') + "\r\n";
    ASSERT_TRUE(writeBytes(historyFilePath(dir.path()), historyBefore));

    QString longText;
    // 2000 lines of about 30 characters each run far beyond 4096 bytes, while the existing CSV is
    // only 10 bytes. The write starts inside the limit and is cut short later.
    for (int i = 0; i < 2000; ++i)
        longText += u"山田商店,03-1234-5678,東京都千代田区\r\n"_s;

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = 4096;
    // SIGXFSZ is ignored before the limit is lowered. Otherwise, writing past RLIMIT_FSIZE would
    // end the test process instead of making the write fail with EFBIG.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const FileWriteResult result = appendCsvFile(path, longText);
    const FileWriteResult fresh = appendCsvFile(dir.filePath(u"new.csv"_s), longText);
    const FileWriteResult history = Rireki_File_OutPut(dir.path(), QString(200, u'x'));
    // The limit and the signal handler are restored before any assertion, so a failing check
    // cannot leave them in place for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    for (const FileWriteResult &r : {result, fresh, history}) {
        EXPECT_FALSE(r.ok);
        // "File too large" is the system's text for EFBIG, and it is passed up as the reason for
        // all three writes.
        EXPECT_EQ(r.reason, u"File too large"_s);
    }
    EXPECT_EQ(result.path, path);
    EXPECT_EQ(readBytes(path), before);
    EXPECT_TRUE(readBytes(historyFilePath(dir.path())) == historyBefore);
    // Sorted by name, only the history file and the old CSV remain, so new.csv was removed after
    // its failed write.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{u"RBX_REKI.Rek"_s, u"old.csv"_s}));
}
