/*
 * Tests ExclusionList and readExclusionFile, which load a user's CSV files and match saved
 * listings (RecData) against their rows by phone or fax number, mail address, or company name
 * together with address. Files are written into temporary folders. Probes supplies the listings to
 * match, and usualCustomerFiles supplies the layouts and encodings to read. addFile returns a
 * FileWriteResult holding ok, the native path and a reason, and a file that is refused leaves the
 * list unchanged. The final case rebuilds the expected entries with parseCsv, findExclusionColumns
 * and keysOf, then compares them with a file read in pieces of several sizes.
 */
#include "io/cp932.h"
#include "storefixtures.h"
#include "store/contentsniff.h"
#include "store/csvtable.h"
#include "store/exclusioncolumns.h"
#include "store/exclusionfile.h"
#include "store/exclusionlist.h"
#include "store/listingkeys.h"
#include "store/textdecode.h"
#include "store/storetexts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute;

namespace {

// The path is returned even if the file could not be opened, so a failed write only shows up later
// as a missing or empty file.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

// A file of that size that takes no room on disk.
QString sparseFile(const QTemporaryDir &dir, const QString &name, qint64 size)
{
    // resize extends the new, empty file to the requested size without writing any data, which
    // lets a case go one byte past kExclusionFileLimit.
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.resize(size);
    return path;
}

QByteArray utf8Bom(const QString &text)
{
    // The three bytes are the UTF-8 byte-order mark, placed in front of the encoded text.
    return "\xEF\xBB\xBF" + text.toUtf8();
}

// The listings every customer file below is checked with.
struct Probes
{
    // Each usual file must match the first four listings, and stranger never. The name-and-address
    // listing appears in the files with company marks in other forms, full-width digits and other
    // dashes, and the mail appears in other letter cases. Matching must therefore even out these
    // differences. The fax listing's number appears in a FAX column in some files and in the only
    // number column in others.
    RecData byPhone = savedListing(u"山田商店"_s, u"03-1234-5678"_s, u"丸の内1-2-3"_s);
    RecData byNameAddress = savedListing(u"株式会社鈴木製作所"_s, {}, u"大手町2-1"_s);
    RecData byMail = savedListing(u"佐藤事務所"_s, {}, u"芝1"_s, u"sato@example.jp"_s);
    RecData byFaxLine = savedListing(u"伊藤工業"_s, {}, u"芝2"_s, {}, u"03-5555-6666"_s);
    RecData stranger = savedListing(u"高橋商店"_s, u"03-9999-0000"_s, u"丸の内5"_s);
};

// Customer files as users keep them, each with the four businesses of
// Probes.
struct CustomerFile
{
    const char *what;
    QByteArray bytes;
};

QList<CustomerFile> usualCustomerFiles()
{
    // There are four layouts. Code page 932 with the program's own captions. UTF-8 with a
    // byte-order mark, other captions and whole addresses. UTF-8 without a header and with LF line
    // ends. Code page 932 in the program's export layout, without a header.
    return {
        {"code page 932, the program's own captions",
         cp932::encode(u"会社名,電話番号,ＦＡＸ,都道府県,市区町村,番地以下,メール\r\n"
                       "山田商店,03-1234-5678,,東京都,千代田区,丸の内1-2-3,\r\n"
                       "鈴木製作所（株）,,,東京都,千代田区,大手町２−１,\r\n"
                       "佐藤事務所,,,東京都,港区,芝1,Sato@Example.jp\r\n"
                       "伊藤工業,,03-5555-6666,東京都,港区,芝2,\r\n"_s)},
        {"UTF-8 with a byte-order mark, other captions, whole addresses",
         utf8Bom(u"社名,TEL,住所,E-mail\r\n"
                 "\"山田商店\",\"03(1234)5678\",\"東京都千代田区丸の内1-2-3\",\"\"\r\n"
                 "\"㈱鈴木製作所\",\"\",\"東京都千代田区大手町2-1\",\"\"\r\n"
                 "\"佐藤事務所\",\"\",\"東京都港区芝1\",\"sato@example.jp\"\r\n"
                 "\"伊藤工業\",\"03-5555-6666\",\"東京都港区芝2\",\"\"\r\n"_s)},
        {"UTF-8 without a header",
         u"山田商店,03-1234-5678,東京都千代田区丸の内1-2-3,\n"
         "鈴木製作所 株式会社,,東京都千代田区大手町2ー1,\n"
         "佐藤事務所,,東京都港区芝1,SATO@EXAMPLE.JP\n"
         "伊藤工業,0355556666,東京都港区芝2,\n"_s.toUtf8()},
        {"code page 932 without a header, as the program exports",
         cp932::encode(u"山田商店,代表,03-1234-5678,,100-0005,東京都,千代田区,丸の内1-2-3,http://yamada.example.jp/,,,\r\n"
                       "鈴木製作所,,,,100-0004,東京都,千代田区,大手町2-1,,,,\r\n"
                       "佐藤事務所,,,,105-0014,東京都,港区,芝1,,sato@example.jp,,\r\n"
                       "伊藤工業,Fax兼用,,03-5555-6666,105-0014,東京都,港区,芝2,,,,\r\n"_s)},
    };
}

} // namespace

TEST(ExclusionList, CustomerFilesInTheirUsualForms)
{
    const QList<CustomerFile> cases = usualCustomerFiles();
    const Probes probes;
    for (const CustomerFile &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = writeFile(dir, u"customers.csv"_s, c.bytes);
        ExclusionList list;
        const FileWriteResult added = list.addFile(path);
        ASSERT_TRUE(added.ok) << added.reason.toStdString();
        // Each file yields four entries, one per business row, and the header is not counted.
        EXPECT_EQ(list.entryCount(), 4);
        EXPECT_TRUE(list.match(probes.byPhone).has_value());
        EXPECT_TRUE(list.match(probes.byNameAddress).has_value());
        EXPECT_TRUE(list.match(probes.byMail).has_value());
        EXPECT_TRUE(list.match(probes.byFaxLine).has_value());
        EXPECT_FALSE(list.match(probes.stranger).has_value());
    }
}

TEST(ExclusionList, QuotedFieldsAndWhereAMatchStands)
{
    QTemporaryDir dir;
    const QString first = writeFile(dir, u"refusals.csv"_s, u"\"会社名\",\"メモ\",\"電話番号\"\r\n"
        "\"高橋商店\",\"「今後連絡不要」, 2024年\r\n担当 \"\"田中\"\"\",\"03-9999-0000\"\r\n"
        "\"山田商店\",\"\",\"03-1234-5678\"\r\n"_s.toUtf8());
    const QString second = writeFile(dir, u"customers.csv"_s, u"電話番号\n03-1234-5678\n03-5555-6666\n"_s.toUtf8());

    ExclusionList list;
    ASSERT_TRUE(list.addFile(first).ok);
    ASSERT_TRUE(list.addFile(second).ok);
    // files() lists the files in the order they were added.
    EXPECT_EQ(list.files(), (QStringList{first, second}));
    // The two files give 2 + 2 entries, even though one number is in both, so entries from
    // different files are not merged.
    EXPECT_EQ(list.entryCount(), 4);

    const Probes probes;
    struct Case { const char *what; RecData listing; QString file; qsizetype line; };
    const Case cases[] = {
        {"first entry, its memo spans two lines", probes.stranger, first, 1},
        {"in both files: the first file wins", probes.byPhone, first, 3},
        {"second file only", probes.byFaxLine, second, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto match = list.match(c.listing);
        ASSERT_TRUE(match.has_value());
        EXPECT_EQ(match->file, c.file);
        EXPECT_EQ(match->line, c.line);
    }
    // Neither file has a mail column, so the mail-only listing finds no match.
    EXPECT_FALSE(list.match(probes.byMail).has_value());
}

TEST(ExclusionList, FilesThatCannotBeUsed)
{
    QTemporaryDir dir;
    struct Case { const char *what; QString path; QString reason; };
    const Case cases[] = {
        {"missing", dir.filePath(u"nothere.csv"_s), u"ファイルが見つかりません"_s},
        {"a folder", dir.path(), u"CSVファイルではありません"_s},
        {"binary", writeFile(dir, u"logo.csv"_s, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)),
         u"CSVファイルではありません"_s},
        {"empty", writeFile(dir, u"empty.csv"_s, {}), u"データがありません"_s},
        {"blank lines only", writeFile(dir, u"blank.csv"_s, ",,\r\n\r\n"), u"データがありません"_s},
        {"unclosed quote", writeFile(dir, u"quote.csv"_s, "name,tel\n\"Yamada,03-1234-5678\n"),
         u"2行目で始まる引用符（\"）が閉じられていません"_s},
        {"a name without an address",
         writeFile(dir, u"names.csv"_s, u"会社名,業種\n山田商店,小売\n"_s.toUtf8()),
         u"電話番号・ＦＡＸ・メールの列、または会社名と住所の列が見つかりません"_s},
        {"larger than a customer file can be", sparseFile(dir, u"huge.csv"_s, kExclusionFileLimit + 1),
         u"ファイルが大きすぎます（100MBまで）"_s},
        {"nothing that identifies a business",
         writeFile(dir, u"fruit.csv"_s, cp932::encode(u"りんご,みかん\r\nぶどう,もも\r\n"_s)),
         u"電話番号・ＦＡＸ・メールの列、または会社名と住所の列が見つかりません"_s},
    };

    ExclusionList list;
    // One good file is loaded first, so each failing case can show that files() and entryCount()
    // stay at one.
    ASSERT_TRUE(list.addFile(writeFile(dir, u"ok.csv"_s, "tel\n03-1234-5678\n")).ok);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const FileWriteResult result = list.addFile(c.path);
        EXPECT_FALSE(result.ok);
        // The reported path uses native separators even though the input path does not.
        EXPECT_EQ(result.path, QDir::toNativeSeparators(c.path));
        EXPECT_EQ(result.reason, c.reason);
        EXPECT_EQ(list.files().size(), 1);
        EXPECT_EQ(list.entryCount(), 1);
    }

    const FileWriteResult missing = list.addFile(dir.filePath(u"nothere.csv"_s));
    // The message joins a fixed opening, the path and the reason, separated by CR LF.
    EXPECT_EQ(exclusionReadFailureText(missing),
              u"除外リストを読み込めませんでした。\r\n(ファイル："_s + missing.path
                  + u")\r\n(原因：ファイルが見つかりません)"_s);
}

// The file is read in pieces: wherever they are cut (inside a character, a
// CR LF, a doubled quote, a quoted line break), the entries are the ones the
// whole text gives. The long file has its columns told by content, past the
// rows that tell them.
TEST(ExclusionList, PiecesGiveTheEntriesOfTheWholeText)
{
    QList<CustomerFile> files = usualCustomerFiles();
    files.append({"quoted memo over lines, CR line ends",
                  cp932::encode(u"\"会社名\",\"メモ\",\"電話番号\"\r"
                                "\"高橋商店\",\"「今後」, \r\n担当 \"\"田中\"\"\",\"03-9999-0000\"\r"
                                "\"山田商店\",\"\",\"03-1234-5678\"\r"_s)});
    QString rows;
    // kColumnSampleRows + 200 rows put some rows beyond the sample used to choose the columns. The
    // number is zero-padded to four digits, so row 7 gives 03-5555-0007.
    for (int i = 0; i < kColumnSampleRows + 200; ++i)
        rows += u"商店%1,東京都港区芝%1,03-5555-%2\r\n"_s.arg(i).arg(i, 4, 10, QChar(u'0'));
    files.append({"long, without a header", cp932::encode(rows)});

    using Entry = std::pair<std::vector<quint64>, qsizetype>;
    for (const CustomerFile &c : files) {
        SCOPED_TRACE(c.what);
        // The entries as the whole text gives them.
        QList<Entry> whole;
        // The reference decodes and parses the whole text at once. It skips the header row when
        // there is one, and keeps only rows that give at least one key.
        const CsvTable table = parseCsv(decodeUserText(c.bytes));
        const ExclusionColumns columns = findExclusionColumns(table.rows);
        // QStringList::value returns an empty string for a column a short row does not have.
        const auto at = [](const QStringList &fields, const QList<int> &cols) {
            QStringList values;
            for (const int col : cols)
                values << fields.value(col);
            return values;
        };
        for (qsizetype r = columns.header ? 1 : 0; r < table.rows.size(); ++r) {
            const QStringList &f = table.rows[r].fields;
            const ListingKeys keys = keysOf(columns.name >= 0 ? f.value(columns.name) : QString(),
                                            at(f, columns.addressParts), at(f, columns.numbers), at(f, columns.mails));
            if (!keys.isEmpty())
                whole.append({keys.hashes(), table.rows[r].line});
        }
        ASSERT_FALSE(whole.isEmpty());

        QTemporaryDir dir;
        const QString path = writeFile(dir, u"customers.csv"_s, c.bytes);
        // Pieces of 1, 2, 3 and 5 bytes cut through multibyte characters, CR LF pairs and doubled
        // quotes. 64 bytes and kExclusionReadPiece are the more usual sizes.
        for (const qsizetype piece : {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(5), qsizetype(64),
                                      kExclusionReadPiece}) {
            SCOPED_TRACE(piece);
            QList<Entry> read;
            const FileWriteResult result = readExclusionFile(
                path, [&read](const ListingKeys &keys, qsizetype line) { read.append({keys.hashes(), line}); }, piece);
            ASSERT_TRUE(result.ok) << result.reason.toStdString();
            // Hashes and lines must agree entry by entry, and in the same order.
            EXPECT_EQ(read, whole);
        }
    }
}
