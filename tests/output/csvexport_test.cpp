#include "output/csvexport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "filebytes.h"

#include "csvreference.h"

#include <gtest/gtest.h>

#include <deque>

using namespace narute;
using namespace narute::testing;
using namespace Qt::StringLiterals;

namespace {

// Answers the dialogs from a script, remembers the folder in memory and
// records what was shown.
class ScriptedHost : public CsvExportHost
{
public:
    std::deque<QString> paths;   // save dialog answers; empty = cancel
    std::deque<bool> confirms;   // confirmation answers
    QString remembered;
    bool canRemember = true;
    QStringList log;

    QString rememberedFolder() override { return remembered; }
    bool rememberFolder(const QString &folder) override
    {
        if (canRemember)
            remembered = folder;
        return canRemember;
    }

    std::deque<ExportFormat> formats; // chosen in the dialog; empty = kept
    ExportFormat rememberedAs = ExportFormat::Cp932;
    int formatWrites = 0;

    ExportFormat rememberedFormat() override { return rememberedAs; }
    bool rememberFormat(ExportFormat format) override
    {
        rememberedAs = format;
        ++formatWrites;
        return true;
    }
    QString askSavePath(const QString &folder, const QString &fileName, ExportFormat &format) override
    {
        log << u"dialog "_s + folder + u' ' + fileName;
        if (!formats.empty()) {
            format = formats.front();
            formats.pop_front();
        }
        const QString path = paths.front();
        paths.pop_front();
        return path;
    }
    bool confirm(const QString &text, ExportFormat) override
    {
        log << u"confirm "_s + text.section(u"(保存先："_s, 1);
        const bool ok = confirms.front();
        confirms.pop_front();
        return ok;
    }
    void showSettingsWriteFailure() override { log << u"settings failure"_s; }
    void showWriteFailure(const FileWriteResult &result, ExportFormat) override
    {
        log << u"write failure "_s + result.path;
    }
    void showDone(ExportFormat) override { log << u"done"_s; }
    void showCharacterLoss(const QString &text) override { log << u"loss "_s + text; }
};

class CsvExport : public ::testing::Test
{
protected:
    QTemporaryDir dir;

    CsvExportRequest request() const
    {
        return {content(), u"東京都"_s, u"ラーメン"_s, 1, dir.filePath(u"Desktop"_s),
                QDateTime(QDate(2026, 12, 6), QTime(15, 36, 50))};
    }
    static ExportContent content(bool lossy = false)
    {
        RecData record;
        record[FieldName] = lossy ? u"𠮷野家"_s : u"吉野家"_s;
        record[FieldPhone] = u"03-1234-5678"_s;
        RecData plain;
        plain[FieldName] = u"松屋"_s;
        return {QList<RecData>{plain, record}, ColumnSet(), true};
    }
    static QByteArray cp932Bytes() { return csvFileBytes(csvTextOf(content().records, content().columns, true)); }
    QString out(const QString &name) const { return dir.filePath(u"out/"_s + name); }

    void SetUp() override { QDir(dir.path()).mkpath(u"out"_s); }
};

const QString kName = u"RBX_ラーメン_東京都(20261206153650).csv"_s;

} // namespace

TEST_F(CsvExport, FirstExportOpensOnTheDesktopAndTheNextOnItsFolder)
{
    ScriptedHost host;
    host.paths = {out(u"a.csv"_s), out(u"b.csv"_s)};
    host.confirms = {true, true};

    EXPECT_EQ(Csv_File_OutPut(request(), host), CsvExportOutcome::Written);
    EXPECT_EQ(readBytes(out(u"a.csv"_s)), cp932Bytes());
    EXPECT_EQ(host.remembered, dir.filePath(u"out/"_s));

    EXPECT_EQ(Csv_File_OutPut(request(), host), CsvExportOutcome::Written);
    EXPECT_EQ(host.log, (QStringList{
        u"dialog "_s + request().desktopFolder + u' ' + kName,
        u"confirm "_s + out(u"a.csv)"_s),
        u"done"_s,
        u"dialog "_s + dir.filePath(u"out/"_s) + u' ' + kName,
        u"confirm "_s + out(u"b.csv)"_s),
        u"done"_s,
    }));
}

TEST_F(CsvExport, CancelWritesAndRemembersNothing)
{
    ScriptedHost host;
    host.paths = {QString(), out(u"a.csv"_s)};
    host.confirms = {false};

    EXPECT_EQ(Csv_File_OutPut(request(), host), CsvExportOutcome::Cancelled);
    EXPECT_EQ(Csv_File_OutPut(request(), host), CsvExportOutcome::Cancelled);
    EXPECT_FALSE(QFile::exists(out(u"a.csv"_s)));
    EXPECT_TRUE(host.remembered.isEmpty());
    EXPECT_EQ(host.log.size(), 3);
}

TEST_F(CsvExport, FailedWriteIsReportedAndTheDialogComesBack)
{
    ScriptedHost host;
    const QString unwritable = dir.filePath(u"gone/a.csv"_s);
    host.paths = {unwritable, out(u"b.csv"_s)};
    host.confirms = {true, true};

    EXPECT_EQ(Csv_File_OutPut(request(), host), CsvExportOutcome::Written);
    EXPECT_EQ(host.log, (QStringList{
        u"dialog "_s + request().desktopFolder + u' ' + kName,
        u"confirm "_s + unwritable + u')',
        u"write failure "_s + unwritable,
        u"dialog "_s + request().desktopFolder + u' ' + kName,
        u"confirm "_s + out(u"b.csv)"_s),
        u"done"_s,
    }));
    EXPECT_EQ(readBytes(out(u"b.csv"_s)), cp932Bytes());
    // Only a folder that was really written to is remembered.
    EXPECT_EQ(host.remembered, dir.filePath(u"out/"_s));
}

TEST_F(CsvExport, FolderThatCannotBeRememberedDoesNotCostTheData)
{
    ScriptedHost host;
    host.canRemember = false;
    host.paths = {out(u"a.csv"_s)};
    host.confirms = {true};

    EXPECT_EQ(Csv_File_OutPut(request(), host), CsvExportOutcome::Written);
    EXPECT_EQ(readBytes(out(u"a.csv"_s)), cp932Bytes());
    EXPECT_EQ(host.log.mid(2), (QStringList{u"settings failure"_s, u"done"_s}));
}

// A cp932 save that wrote "?" says so once, after the done message, naming
// the record; the same records saved as UTF-8 keep every character.
TEST_F(CsvExport, Cp932SaveNamesTheRecordsThatLostCharacters)
{
    ScriptedHost host;
    host.paths = {out(u"a.csv"_s), out(u"b.csv"_s)};
    host.confirms = {true, true};
    host.formats = {ExportFormat::Cp932, ExportFormat::Utf8};
    CsvExportRequest lossy = request();
    lossy.content = content(true);

    EXPECT_EQ(Csv_File_OutPut(lossy, host), CsvExportOutcome::Written);
    ASSERT_EQ(host.log.size(), 4);
    EXPECT_EQ(host.log[2], u"done"_s);
    EXPECT_TRUE(host.log[3].startsWith(u"loss 次の1件のデータ"_s));
    EXPECT_TRUE(host.log[3].contains(u"2件目 𠮷野家"_s));
    EXPECT_FALSE(host.log[3].contains(u"松屋"_s));
    EXPECT_TRUE(readBytes(out(u"a.csv"_s)).contains("?\x96\xEC\x89\xC6,"));

    host.log.clear();
    EXPECT_EQ(Csv_File_OutPut(lossy, host), CsvExportOutcome::Written);
    EXPECT_EQ(host.log.constLast(), u"done"_s);
    EXPECT_TRUE(readBytes(out(u"b.csv"_s)).contains(u"𠮷野家"_s.toUtf8()));
}

// The default format is never written to the settings; another one is, and
// it proposes the next file name with its suffix.
TEST_F(CsvExport, ChosenFormatIsRememberedOnlyWhenItChanges)
{
    ScriptedHost host;
    host.paths = {out(u"a.csv"_s), out(u"b.xlsx"_s), out(u"c.xlsx"_s)};
    host.confirms = {true, true, true};
    host.formats = {ExportFormat::Cp932, ExportFormat::Xlsx};

    Csv_File_OutPut(request(), host);
    EXPECT_EQ(host.formatWrites, 0);
    Csv_File_OutPut(request(), host);
    EXPECT_EQ(host.formatWrites, 1);
    EXPECT_EQ(host.rememberedAs, ExportFormat::Xlsx);
    Csv_File_OutPut(request(), host);
    EXPECT_EQ(host.formatWrites, 1);
    EXPECT_TRUE(host.log.last(3).constFirst().endsWith(u"(20261206153650).xlsx"_s));
    EXPECT_TRUE(readBytes(out(u"c.xlsx"_s)).startsWith("PK"));
}
