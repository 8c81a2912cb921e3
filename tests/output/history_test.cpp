/*
 * Tests the run history: HistoryEntry's conversion to and from a comma-separated line,
 * Rireki_File_OutPut appending lines to the history file in code page 932, deleting that file, and
 * reading it back into a HistoryList. The list shows dates in one form and counts with a 件 suffix,
 * and it drops lines with too few fields. Reads come either from a folder through loadHistoryList
 * or from a QBuffer through readHistoryList. With the buffer, the tests can feed hand-built
 * encoded bytes directly, including broken double-byte sequences.
 */
#include "io/cp932.h"
#include "output/historyentry.h"
#include "output/historyfile.h"
#include "output/historylist.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "filebytes.h"

#include <gtest/gtest.h>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

// Every field is filled except Key, which appears as the empty field after TypeID in kSampleLine.
HistoryEntry sampleRun()
{
    HistoryEntry e;
    e.kind = u"業種"_s;
    e.conditions = u"ラーメン|中華料理"_s;
    e.prefecture = u"東京都"_s;
    e.startTime = u"2026/12/06 9:05:03"_s;
    e.endTime = u"2026/12/06 10:15:40"_s;
    e.count = u"120"_s;
    e.result = u"正常終了"_s;
    e.TypeID = u"0"_s;
    e.GyoDai = u"3"_s;
    e.GyoChu = u"飲食店"_s;
    e.GyoSho = u"ラーメン"_s;
    e.Todo = u"東京都"_s;
    e.Shiku = u"千代田区|中央区"_s;
    e.ColTag = u"0|1|2|3|4|5|6|7|8|9|10|11"_s;
    e.ColOutPut = u"1|1|1|1|1|1|1|1|1|1|1|1"_s;
    e.ColView = u"1"_s;
    e.ColDoble = u"0"_s;
    e.ColFax = u"0"_s;
    e.ColMail = u"0"_s;
    e.ChkData = u"1"_s;
    e.ChkGyo = u"0"_s;
    return e;
}

// The expected line lists the fields in a fixed order and ends with a trailing comma after the
// last field.
const QString kSampleLine =
    u"業種,ラーメン|中華料理,東京都,2026/12/06 9:05:03,2026/12/06 10:15:40,120,正常終了,"
    u"0,,3,飲食店,ラーメン,東京都,千代田区|中央区,0|1|2|3|4|5|6|7|8|9|10|11,"
    u"1|1|1|1|1|1|1|1|1|1|1|1,1,0,0,0,1,0,"_s;

// Builds a keyword-run line with the given count and start time. chkGyo carries its own trailing
// comma, so passing an empty string leaves a line ending after ColMail's "2,".
QString line(int count, const QString &start, const QString &chkGyo)
{
    return u"キーワード,カフェ,大阪府,"_s + start + u",2026/01/02 3:04:06,"_s + QString::number(count)
        + u",中断終了,1,カフェ,,,,大阪府,北区,0|1|2|3|4|5|6|7|8|9|10|11,1|1|1|1|1|1|1|1|1|1|1|1,0,1,0,1,2,"_s
        + chkGyo;
}

} // namespace

TEST(HistoryEntry, LineOfASampleRun)
{
    EXPECT_EQ(sampleRun().toLine(), kSampleLine);
    EXPECT_EQ(HistoryEntry::fromFields(sampleRun().fields()), sampleRun());

    // Nothing inside a field can shift the fields after it or split the line.
    HistoryEntry odd = sampleRun();
    // A comma and a line break inside one field are the worst case for a comma- and CRLF-based
    // line.
    odd.Key = u"a,b\r\nc"_s;
    // The trailing comma adds one empty piece, so a correct line splits into kHistoryFieldCount +
    // 1 parts.
    EXPECT_EQ(odd.toLine().split(u',').size(), kHistoryFieldCount + 1);
    // The comma inside the field becomes a full-width comma, and CR and LF are dropped.
    EXPECT_TRUE(odd.toLine().contains(u",a，bc,"_s));
}

TEST(HistoryFile, AppendsCodePage932LinesAndDeletes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"RBX_REKI.Rek"_s);
    ASSERT_TRUE(Rireki_File_OutPut(dir.path(), kSampleLine).ok);
    ASSERT_TRUE(Rireki_File_OutPut(dir.path(), u"x,"_s).ok);
    // "業種," in code page 932 opens the file.
    EXPECT_TRUE(readBytes(path).startsWith(QByteArray::fromHex("8BC68EED2C")));
    // Each call appends the encoded line followed by CRLF.
    EXPECT_EQ(readBytes(path), cp932::encode(kSampleLine) + "\r\nx,\r\n");

    EXPECT_TRUE(deleteHistoryFile(dir.path()).ok);
    EXPECT_FALSE(QFile::exists(path));
    // Deleting a history file that is already gone still counts as success.
    EXPECT_TRUE(deleteHistoryFile(dir.path()).ok);
}

TEST(HistoryFile, ReadsBackWhatItWrote)
{
    QTemporaryDir dir;
    ASSERT_TRUE(Rireki_File_OutPut(dir.path(), sampleRun().toLine()).ok);
    const HistoryList list = loadHistoryList(dir.path());
    ASSERT_TRUE(list.ok);
    ASSERT_EQ(list.size(), 1);
    QStringList shown = sampleRun().fields();
    // On reading, the start time gains a zero-padded hour and the count gains the 件 suffix; every
    // other field is shown as written.
    shown[3] = u"2026/12/06 09:05:03"_s;
    shown[5] = u"120件"_s;
    EXPECT_EQ(list.cells(0), shown);
}

TEST(HistoryList, ShowsEveryWellFormedDateInOneForm)
{
    struct Case { QString written; QString shown; };
    const Case cases[] = {
        {u"2026/1/2 3:4:5"_s, u"2026/01/02 03:04:05"_s},
        {u"0999/01/02 3:04:05"_s, u"0999/01/02 03:04:05"_s},
        {u"2024/02/29 23:59:59"_s, u"2024/02/29 23:59:59"_s},
        {u"2026/12/13"_s, u"2026/12/13 00:00:00"_s},
        {u" 2026/1/2  3:4:5 "_s, u"2026/01/02 03:04:05"_s},
        // No such date or time, or not a date at all: shown as written.
        {u"2023/02/29 1:00:00"_s, u"2023/02/29 1:00:00"_s},
        {u"2026/12/13 24:00:00"_s, u"2026/12/13 24:00:00"_s},
        {u"2026/012/02 3:04:05"_s, u"2026/012/02 3:04:05"_s},
        {u"2026/1/2 3:04"_s, u"2026/1/2 3:04"_s},
    };
    for (const Case &c : cases) {
        QBuffer buffer;
        // Each case is one line with chkGyo "1,"; only the start time, field 3, differs between
        // cases.
        buffer.setData(cp932::encode(line(1, c.written, u"1,"_s)));
        buffer.open(QIODevice::ReadOnly);
        const HistoryList list = readHistoryList(&buffer);
        ASSERT_EQ(list.size(), 1) << c.written.toStdString();
        EXPECT_EQ(list.cell(0, 3), c.shown) << c.written.toStdString();
    }
}

TEST(HistoryList, SkipsBadLinesKeepsTheRestInFileOrder)
{
    // The first 20 fields plus a comma make a line one field short of the old format, so it is
    // dropped.
    const QString twentyFields = line(7, u"2026/01/02 3:04:05"_s, QString()).section(u',', 0, 19) + u',';
    // The old format lacks ChkGyo; the list keeps it and shows ChkGyo as "0", as the third
    // expected row checks. It also ends in a bare LF.
    const QString oldFormat = line(8, u"2026/01/02 3:04:05"_s, QString()); // 21 fields and ","
    const QString text = line(1, u"2026/12/06 9:05:03"_s, u"1,"_s) + u"\r\n"_s
        + u"  \r\n"_s
        + line(2, u"2026/12/06 10:05:03"_s, u"0,"_s) + u"\r\n"_s
        + twentyFields + u"\r\n"_s
        + oldFormat + u"\n"_s
        + line(3, u"not a date"_s, u"1,"_s) + u"\r\n"_s;
    QBuffer buffer;
    buffer.setData(cp932::encode(text));
    buffer.open(QIODevice::ReadOnly);

    const HistoryList list = readHistoryList(&buffer);
    ASSERT_TRUE(list.ok);
    // Of six lines, the blank one and the 20-field one are skipped. A start that is not a date is
    // kept as written.
    ASSERT_EQ(list.size(), 4);

    struct Expected { QString start; QString count; QString chkGyo; };
    const Expected expected[] = {
        {u"2026/12/06 09:05:03"_s, u"1件"_s, u"1"_s},
        {u"2026/12/06 10:05:03"_s, u"2件"_s, u"0"_s},
        {u"2026/01/02 03:04:05"_s, u"8件"_s, u"0"_s},
        {u"not a date"_s, u"3件"_s, u"1"_s},
    };
    for (int i = 0; i < 4; ++i) {
        const QStringList cells = list.cells(i);
        ASSERT_EQ(cells.size(), kHistoryFieldCount);
        EXPECT_EQ(cells[3], expected[i].start);
        EXPECT_EQ(cells[4], u"2026/01/02 03:04:06"_s);
        EXPECT_EQ(cells[5], expected[i].count);
        EXPECT_EQ(cells[20], u"2"_s);
        EXPECT_EQ(cells[21], expected[i].chkGyo);
    }
    EXPECT_EQ(list.cells(3).mid(0, 3), (QStringList{u"キーワード"_s, u"カフェ"_s, u"大阪府"_s}));
}

TEST(HistoryList, RunningNumbers)
{
    // numberText takes a zero-based index and right-aligns it to width 3. Wider numbers are not
    // cut: index 999 gives "1000".
    EXPECT_EQ(HistoryList::numberText(0), u"  1"_s);
    EXPECT_EQ(HistoryList::numberText(11), u" 12"_s);
    EXPECT_EQ(HistoryList::numberText(998), u"999"_s);
    EXPECT_EQ(HistoryList::numberText(999), u"1000"_s);
    EXPECT_EQ(HistoryList::numberText(199999), u"200000"_s);
}

// Fields are cut from the file's bytes before they are decoded: double-byte
// characters, both kinds of line break, a last line without one and a lead
// byte cut off by the "," after it keep every other field as it is.
TEST(HistoryList, FieldsCutFromTheBytes)
{
    QByteArray bytes;
    constexpr int kLines = 3000;
    for (int n = 1; n <= kLines; ++n) {
        // Field 0 gets 0 to 6 double-byte characters in front, so fields start at shifting byte
        // offsets.
        bytes += cp932::encode(QString(n % 7, u'京') + line(n, u"2026/12/06 9:05:03"_s, u"1,"_s));
        // Every third line ends in LF, the others in CRLF, and the 3000th has no break before the
        // extra line is added.
        bytes += n == kLines ? "" : n % 3 == 0 ? "\n" : "\r\n";
    }
    // A lone lead byte placed just before a comma must decode to U+FFFD without swallowing the
    // comma that ends its field.
    bytes += "\r\n" + cp932::encode(line(0, u"x"_s, u"1,"_s)).replace(",x,", ",x\x81,");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);

    const HistoryList list = readHistoryList(&buffer);
    ASSERT_EQ(list.size(), kLines + 1);
    // Every 97th line is sampled, which reaches all seven prefix lengths and both kinds of line
    // break.
    for (int i = 0; i < kLines; i += 97) {
        EXPECT_EQ(list.cell(i, 0), QString(QString((i + 1) % 7, u'京') + u"キーワード"_s)) << i;
        EXPECT_EQ(list.cell(i, 5), QString::number(i + 1) + u"件"_s) << i;
        EXPECT_EQ(list.cell(i, 21), u"1"_s) << i;
    }
    EXPECT_EQ(list.cell(kLines, 3), u"x\uFFFD"_s);
    EXPECT_EQ(list.cell(kLines, 4), u"2026/01/02 03:04:06"_s);
    // A row past the end reads back as an empty string rather than failing.
    EXPECT_EQ(list.cell(kLines + 1, 0), QString());
}

TEST(HistoryList, MissingFileIsEmptyUnreadableFileIsReported)
{
    QTemporaryDir dir;
    // A missing history file is not an error and gives an empty list.
    const HistoryList none = loadHistoryList(dir.path());
    EXPECT_TRUE(none.ok);
    EXPECT_TRUE(none.isEmpty());

    // A folder in the file's place cannot be read, nor removed as a file.
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"RBX_REKI.Rek/inner"_s));
    const HistoryList broken = loadHistoryList(dir.path());
    EXPECT_FALSE(broken.ok);
    EXPECT_FALSE(broken.error.isEmpty());
    // Both delete and append fail on the folder, so the error shows up on every path.
    EXPECT_FALSE(deleteHistoryFile(dir.path()).ok);
    EXPECT_FALSE(Rireki_File_OutPut(dir.path(), kSampleLine).ok);
}
