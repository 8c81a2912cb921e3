#include "output/cp932csv.h"
#include "output/exportformat.h"
#include "output/exportwriter.h"
#include "output/utf8csv.h"
#include "output/xlsxbook.h"

#include "smalltmpfs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "filebytes.h"

#include "csvreference.h"

#include <gtest/gtest.h>

using namespace narute;
using namespace narute::testing;
using namespace Qt::StringLiterals;

namespace {

// One file of the workbook's zip, as unzip gives it.
QByteArray bookPart(const QString &book, const QString &part)
{
    QProcess unzip;
    unzip.start(u"unzip"_s, {u"-p"_s, book, part});
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

// Name, phone and memo: quotes, a comma, a character beyond the BMP, a
// leading zero and a value a spreadsheet would read as a formula.
ExportContent sample(bool quote)
{
    ExportContent content;
    content.columns.quote = quote;
    for (int p = 0; p < kColumnPositions; ++p)
        content.columns.positions[p].output = false;
    content.columns.positions[0] = {FieldName, true};
    content.columns.positions[1] = {FieldPhone, true};
    content.columns.positions[2] = {FieldMemo, true};
    RecData a;
    a[FieldName] = u"𠮷野家"_s;
    a[FieldPhone] = u"0120-123-456"_s;
    a[FieldMemo] = u"牛丼, \"並\"<br />つゆだく"_s;
    RecData b;
    b[FieldName] = u"\"A\"&B商事"_s;
    b[FieldPhone] = u"03-0000-0001"_s;
    b[FieldMemo] = u"=1+2"_s;
    content.records = QList<RecData>{a, b};
    content.withTitle = true;
    return content;
}

QByteArray utf8CsvBytes(const ExportContent &content, bool withByteOrderMark)
{
    QByteArray bytes;
    QString reason;
    writeUtf8Csv(content, withByteOrderMark, [&](QByteArrayView piece) { return bytes += piece, true; }, &reason);
    return bytes;
}

struct Cp932Csv
{
    QByteArray bytes;
    Cp932Loss loss;
};

Cp932Csv cp932CsvOf(const ExportContent &content)
{
    Cp932Csv csv;
    QString reason;
    writeCp932Csv(content, [&](QByteArrayView piece) { return csv.bytes += piece, true; }, &csv.loss, &reason);
    return csv;
}

} // namespace

TEST(ExportFormats, NamesFiltersAndSuffixes)
{
    EXPECT_EQ(exportDialogFilters().constFirst(), u"CSVﾌｧｲﾙ(*.csv)"_s);
    for (ExportFormat f : {ExportFormat::Cp932, ExportFormat::Utf8, ExportFormat::Xlsx}) {
        EXPECT_EQ(exportFormatFromName(exportFormatName(f)), f);
        EXPECT_EQ(exportFormatOfFilter(exportDialogFilter(f)), f);
    }
    EXPECT_EQ(exportFormatFromName(u"sjis"_s), std::nullopt);
    EXPECT_EQ(exportFormatOfFilter(u"*"_s), ExportFormat::Cp932);
    EXPECT_EQ(withExportSuffix(u"RBX_a(1).csv"_s, ExportFormat::Xlsx), u"RBX_a(1).xlsx"_s);
    EXPECT_EQ(withExportSuffix(u"/x/b.XLSX"_s, ExportFormat::Utf8), u"/x/b.csv"_s);
    EXPECT_EQ(withExportSuffix(u"plain"_s, ExportFormat::Xlsx), u"plain.xlsx"_s);
}

// The UTF-8 file holds the lines of the cp932 file, byte for byte, in
// UTF-8 after a byte-order mark.
TEST(ExportFormats, Utf8CsvByteForByte)
{
    const QByteArray unquoted = "\xEF\xBB\xBF"
                                "会社名,電話番号,メモ\r\n"
                                "𠮷野家,0120-123-456,牛丼， \"並\"つゆだく\r\n"
                                "＂A＂&B商事,03-0000-0001,'=1+2\r\n"
                                "\r\n";
    EXPECT_EQ(utf8CsvBytes(sample(false), true), unquoted);
    const QByteArray quoted = "\"会社名\",\"電話番号\",\"メモ\"\r\n"
                              "\"𠮷野家\",\"0120-123-456\",\"牛丼， \"\"並\"\"つゆだく\"\r\n"
                              "\"\"\"A\"\"&B商事\",\"03-0000-0001\",\"'=1+2\"\r\n"
                              "\r\n";
    EXPECT_EQ(utf8CsvBytes(sample(true), false), quoted);
}

TEST(ExportFormats, Utf8AppendPutsTheByteOrderMarkOnlyAtTheStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.csv"_s);
    ExportContent content = sample(false);
    ASSERT_TRUE(appendUtf8CsvFile(path, content).ok);
    ASSERT_TRUE(appendUtf8CsvFile(path, content).ok);
    const QByteArray once = utf8CsvBytes(content, true);
    EXPECT_EQ(readBytes(path), once + once.mid(3));
}

// The cp932 file is the bytes it always was; the characters it cannot hold
// are counted per record while it is made.
TEST(ExportFormats, Cp932CsvCountsWhatBecameAQuestionMark)
{
    ExportContent content = sample(false);
    QList<RecData> records;
    content.records.forEach([&](const RecData &r) { return records << r, true; });
    // A "?" of its own and a look-alike the code page maps are no loss.
    records[1][FieldMemo] = u"何? 10\u301C20"_s;
    RecData twice;
    twice[FieldName] = u"𠮷と\u2603"_s;
    records << twice;
    content.records = records;

    const Cp932Csv csv = cp932CsvOf(content);
    EXPECT_EQ(csv.bytes, csvFileBytes(csvTextOf(content.records, content.columns, true)));
    EXPECT_EQ(csv.loss.records, 2);
    EXPECT_EQ(csv.loss.characters, 3);
    const QString line = cp932LossLine(csv.loss);
    EXPECT_TRUE(line.contains(u"1件目 𠮷野家、3件目 𠮷と\u2603"_s)) << line.toStdString();
    EXPECT_TRUE(line.contains(u"--format utf8"_s));

    content.records = records.mid(1, 1);
    EXPECT_FALSE(cp932CsvOf(content).loss.any());
}

// The workbook read back: inline text cells only (no number, date or
// formula), the header bold and frozen with an autofilter, widths set.
TEST(ExportFormats, WorkbookReadBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"list.xlsx"_s);
    ASSERT_TRUE(writeXlsxFile(path, sample(false), false).ok);

    const QString sheet = QString::fromUtf8(bookPart(path, u"xl/worksheets/sheet1.xml"_s));
    ASSERT_FALSE(sheet.isEmpty()) << "unzip could not read the workbook";
    for (const QString &text : {u"会社名"_s, u"𠮷野家"_s, u"0120-123-456"_s, u"牛丼, \"並\"つゆだく"_s,
                                u"\"A\"&amp;B商事"_s, u">=1+2<"_s})
        EXPECT_TRUE(sheet.contains(text)) << text.toStdString();
    EXPECT_EQ(sheet.count(u"t=\"inlineStr\""_s), 9);
    EXPECT_FALSE(sheet.contains(u"<f>"_s));
    EXPECT_FALSE(sheet.contains(u"<v>"_s));
    EXPECT_TRUE(sheet.contains(u"<pane ySplit=\"1\""_s));
    EXPECT_TRUE(sheet.contains(u"<autoFilter ref=\"A1:C3\""_s));
    EXPECT_TRUE(sheet.contains(u"<col min=\"1\" max=\"1\" width="_s));
    const QString styles = QString::fromUtf8(bookPart(path, u"xl/styles.xml"_s));
    EXPECT_TRUE(styles.contains(u"<xf numFmtId=\"49\""_s)) << styles.toStdString(); // "@", text
    EXPECT_TRUE(styles.contains(u"<b/>"_s));

    // Without the header: no bold row, no frozen pane, no filter.
    ExportContent plain = sample(false);
    plain.withTitle = false;
    const QString second = dir.filePath(u"plain.xlsx"_s);
    ASSERT_TRUE(writeXlsxFile(second, plain, false).ok);
    const QString plainSheet = QString::fromUtf8(bookPart(second, u"xl/worksheets/sheet1.xml"_s));
    EXPECT_FALSE(plainSheet.contains(u"会社名"_s));
    EXPECT_FALSE(plainSheet.contains(u"<pane"_s));
    EXPECT_FALSE(plainSheet.contains(u"autoFilter"_s));
}

// The sheet takes the export's title in a form a spreadsheet accepts.
TEST(ExportFormats, WorkbookSheetIsNamedAfterTheTitle)
{
    const struct
    {
        QString title;
        QString sheet;
    } cases[] = {
        {u"ラーメン_北海道"_s, u"ラーメン_北海道"_s},
        {u"[A]:B*C?D/E\\F"_s, u"_A__B_C_D_E_F"_s},
        {u"'引用'"_s, u"引用"_s},
        {u"改\t行\n"_s, u"改行"_s},
        {QString(40, u'あ'), QString(31, u'あ')},
        // 30 characters, then one beyond the BMP: 31, kept whole.
        {QString(30, u'a') + u"𠮷野家"_s, QString(30, u'a') + u"𠮷"_s},
        {QString(), u"Sheet1"_s},
        {u" ' "_s, u"Sheet1"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(workbookSheetName(c.title), c.sheet) << c.title.toStdString();

    QTemporaryDir dir;
    const QString path = dir.filePath(u"named.xlsx"_s);
    ExportContent content = sample(false);
    content.title = u"ラーメン_北海道"_s;
    ASSERT_TRUE(writeXlsxFile(path, content, false).ok);
    const QString book = QString::fromUtf8(bookPart(path, u"xl/workbook.xml"_s));
    EXPECT_TRUE(book.contains(u"<sheet name=\"ラーメン_北海道\""_s)) << book.toStdString();
}

// A workbook takes the target's name only when complete: an existing file
// is refused without replace, replaced with it, and left as it was when the
// write fails; no temporary file stays behind.
TEST(ExportFormats, WorkbookReplacesOnlyWhenWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"list.xlsx"_s);
    ASSERT_TRUE(writeBytes(path, "old"));

    const ExportWriteResult refused = writeExport(path, ExportFormat::Xlsx, sample(false), false);
    EXPECT_FALSE(refused.file.ok);
    EXPECT_EQ(readBytes(path), "old");

    EXPECT_TRUE(writeExport(path, ExportFormat::Xlsx, sample(false), true).file.ok);
    EXPECT_TRUE(readBytes(path).startsWith("PK"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"list.xlsx"_s});

    const FileWriteResult missing = writeXlsxFile(dir.filePath(u"gone/list.xlsx"_s), sample(false), true);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.path, QDir::toNativeSeparators(dir.filePath(u"gone/list.xlsx"_s)));
}

TEST(ExportFormats, WorkbookOnAFullDiskLeavesTheOldFile)
{
    SmallTmpfs disk(256 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a tmpfs is not allowed here; WorkbookReplacesOnlyWhenWhole covers the rest";
    const QString path = disk.filePath(u"list.xlsx"_s);
    ASSERT_TRUE(writeBytes(path, "old"));
    disk.fill();

    const FileWriteResult written = writeXlsxFile(path, sample(false), true);
    EXPECT_FALSE(written.ok);
    EXPECT_FALSE(written.reason.isEmpty());
    EXPECT_EQ(readBytes(path), "old");
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{u"filler"_s, u"list.xlsx"_s}));
}
