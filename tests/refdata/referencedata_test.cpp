/*
 * Exercises the ReferenceData loaders that read each master file from a folder into its list: line
 * splitting, blank lines, how fields are cut, short lines, empty or missing files, reloads and how
 * the file name is found. Each file is written as code page 932 through MasterFolder before its
 * loader is called with the folder's path.
 */
#include "refdata/referencedata.h"

#include "masterfolder.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

// Collects the prefecture names in table order, so a whole table, empty slots included, can be
// compared in one assertion.
QStringList todoNames(const QList<TodoRecord> &table)
{
    QStringList out;
    for (const TodoRecord &r : table)
        out.append(r.Todo_Name);
    return out;
}

} // namespace

TEST(MasterLoader, BlankLinesAreSkippedButEachAddsAnEmptySlot)
{
    test::MasterFolder folder;
    folder.write(u"RBX_SUB_TOD.DSD"_s,
                 u"\r\n01,北海道\r\n   \r\n\r\n13,東京都\r\n\r\n47,沖縄県\r\n  \r\n"_s);
    ReferenceData data;
    ASSERT_TRUE(data.Set_Todo_Mst(folder.path()));
    // Eight lines: three records, five blank ones, plus the closing slot.
    ASSERT_EQ(data.Todo_List.size(), 9);
    // The three names come first and all six empty slots follow, so a blank line leaves no gap
    // where it stood; index 1 is 東京都, not an empty slot.
    EXPECT_EQ(todoNames(data.Todo_List),
              (QStringList{u"北海道"_s, u"東京都"_s, u"沖縄県"_s, {}, {}, {}, {}, {}, {}}));
    EXPECT_EQ(data.Todo_List[1].Todo_ID, u"13"_s);
    EXPECT_TRUE(data.Todo_List[8].Todo_ID.isEmpty());
}

TEST(MasterLoader, FieldsAreKeptAsTheyStandCutAtEveryCommaExtrasIgnored)
{
    test::MasterFolder folder;
    // Nothing is trimmed; a fifth field cuts a name at its comma and any further fields are
    // dropped; the last line's empty field and tab fields still make four fields.
    folder.write(u"RBX_SUB_CID.DSD"_s,
                 u"13 ,ﾁﾖﾀﾞｸ, 13101,千代田区 \r\n"
                 u"13,ｽﾐﾀﾞｸ,13107,墨田,区\r\n"
                 u"13,ｺｳﾄｳｸ,13108,江東区,余分,もう一つ\r\n"
                 u"13,,\t,\t\r\n"_s);
    ReferenceData data;
    ASSERT_TRUE(data.Set_Chiki_Mst(folder.path()));
    ASSERT_EQ(data.Chiki_List.size(), 5);

    const ChikiRecord &spaced = data.Chiki_List[0];
    EXPECT_EQ(spaced.Todo_ID, u"13 "_s);
    EXPECT_EQ(spaced.Chiki_Extra, u"ﾁﾖﾀﾞｸ"_s);
    EXPECT_EQ(spaced.Chiki_Ad, u" 13101"_s);
    EXPECT_EQ(spaced.Shiku_Name, u"千代田区 "_s);

    EXPECT_EQ(data.Chiki_List[1].Shiku_Name, u"墨田"_s); // the comma cut the name
    EXPECT_EQ(data.Chiki_List[2].Shiku_Name, u"江東区"_s);
    EXPECT_EQ(data.Chiki_List[3].Chiki_Extra, QString());
    EXPECT_EQ(data.Chiki_List[3].Shiku_Name, u"\t"_s); // a tab is not blank
}

TEST(MasterLoader, ShortLineStopsTheLoadKeepingWhatCameBefore)
{
    test::MasterFolder folder;
    // The second line has two of the three fields, so the load stops there and returns false; the
    // first record stays whole, the short line fills only the fields it has, and 鉱業 after it is
    // never read.
    folder.write(u"RBX_SUB_GCD.DSD"_s,
                 u"農業，林業,農業,01\r\n漁業,水産養殖業\r\n\r\n鉱業,鉱業,05\r\n"_s);
    ReferenceData data;
    EXPECT_FALSE(data.Set_Gyo_Get_Chu(folder.path()));
    ASSERT_EQ(data.GyoChu_List.size(), 5);
    EXPECT_EQ(data.GyoChu_List[0].GyoChu_ID, u"01"_s);
    EXPECT_EQ(data.GyoChu_List[1].GyoDai_Name, u"漁業"_s);
    EXPECT_EQ(data.GyoChu_List[1].GyoChu_Name, u"水産養殖業"_s);
    EXPECT_TRUE(data.GyoChu_List[1].GyoChu_ID.isEmpty());
    for (qsizetype i = 2; i < data.GyoChu_List.size(); ++i)
        EXPECT_TRUE(data.GyoChu_List[i].GyoDai_Name.isEmpty()) << i;
}

TEST(MasterLoader, EveryLoaderReadsItsOwnFileWithItsFieldCount)
{
    // A line one field short of each table fails; the full one loads.
    struct Case { const char16_t *file; const char16_t *line; bool (ReferenceData::*load)(const QString &); };
    // Appending ",d" completes each line, so the pairs show the minimum counts: three fields for
    // the middle file, four for the minor and municipality files, two for the prefecture file.
    const Case cases[] = {
        {u"RBX_SUB_GCD.DSD", u"a,b", &ReferenceData::Set_Gyo_Get_Chu},
        {u"RBX_SUB_GSD.DSD", u"a,b,c", &ReferenceData::Set_Gyo_Get_Sho},
        {u"RBX_SUB_TOD.DSD", u"a", &ReferenceData::Set_Todo_Mst},
        {u"RBX_SUB_CID.DSD", u"a,b,c", &ReferenceData::Set_Chiki_Mst},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.file).toStdString());
        test::MasterFolder folder;
        ReferenceData data;
        folder.write(QString::fromUtf16(c.file), QString::fromUtf16(c.line) + u"\r\n"_s);
        EXPECT_FALSE((data.*c.load)(folder.path()));
        folder.write(QString::fromUtf16(c.file), QString::fromUtf16(c.line) + u",d\r\n"_s);
        EXPECT_TRUE((data.*c.load)(folder.path()));
    }

    test::MasterFolder folder;
    ReferenceData data;
    // Only spaces make a line blank: tabs and ideographic spaces are a record.
    folder.write(u"RBX_SUB_GDD.DSD"_s, u"製造業,余分\r\n\t\u3000\r\n建設業"_s);
    ASSERT_TRUE(data.Set_Gyo_Get_Dai(folder.path()));
    ASSERT_EQ(data.GyoDai_List.size(), 4);
    EXPECT_EQ(data.GyoDai_List[0].GyoDai_Name, u"製造業"_s);
    EXPECT_EQ(data.GyoDai_List[1].GyoDai_Name, u"\t\u3000"_s);
    EXPECT_EQ(data.GyoDai_List[2].GyoDai_Name, u"建設業"_s);
}

TEST(MasterLoader, EmptyFileLoadsAsOneEmptySlot)
{
    test::MasterFolder folder;
    folder.write(u"RBX_SUB_TOD.DSD"_s, QString());
    ReferenceData data;
    ASSERT_TRUE(data.Set_Todo_Mst(folder.path()));
    ASSERT_EQ(data.Todo_List.size(), 1);
    EXPECT_TRUE(data.Todo_List[0].Todo_Name.isEmpty());
}

TEST(MasterLoader, MissingFileFailsAndLeavesTheTableAsItWas)
{
    test::MasterFolder folder;
    ReferenceData data;
    // A failed load does not clear the table: an empty one stays empty and, below, a loaded one
    // keeps its record and closing slot.
    EXPECT_FALSE(data.Set_Todo_Mst(folder.path()));
    EXPECT_TRUE(data.Todo_List.isEmpty());

    folder.write(u"RBX_SUB_TOD.DSD"_s, u"01,北海道\r\n"_s);
    ASSERT_TRUE(data.Set_Todo_Mst(folder.path()));
    test::MasterFolder other;
    EXPECT_FALSE(data.Set_Todo_Mst(other.path()));
    ASSERT_EQ(data.Todo_List.size(), 2);
    EXPECT_EQ(data.Todo_List[0].Todo_Name, u"北海道"_s);

    // No folder must not mean the working directory.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    // The current directory now holds a valid prefecture file, so a success would mean the empty
    // path was resolved against it.
    EXPECT_FALSE(data.Set_Todo_Mst(QString()));
    QDir::setCurrent(previous);
}

TEST(MasterLoader, ReloadReplacesThePreviousTable)
{
    test::MasterFolder folder;
    ReferenceData data;
    folder.write(u"RBX_SUB_TOD.DSD"_s, u"01,北海道\r\n02,青森県\r\n03,岩手県\r\n"_s);
    ASSERT_TRUE(data.Set_Todo_Mst(folder.path()));
    // The single line has no line end yet still makes a record; the three earlier records are
    // gone, not merged.
    folder.write(u"RBX_SUB_TOD.DSD"_s, u"47,沖縄県"_s);
    ASSERT_TRUE(data.Set_Todo_Mst(folder.path()));
    EXPECT_EQ(todoNames(data.Todo_List), (QStringList{u"沖縄県"_s, {}}));
}

TEST(MasterLoader, FileNameMatchesWithoutRegardToCase)
{
    test::MasterFolder folder;
    folder.write(u"rbx_sub_tod.dsd"_s, u"01,北海道\r\n"_s);
    ReferenceData data;
    ASSERT_TRUE(data.Set_Todo_Mst(folder.path()));
    EXPECT_EQ(data.Todo_List[0].Todo_Name, u"北海道"_s);

    folder.write(u"RBX_SUB_TOD.DSD"_s, u"13,東京都\r\n"_s);
    ASSERT_TRUE(data.Set_Todo_Mst(folder.path()));
    EXPECT_EQ(data.Todo_List[0].Todo_Name, u"東京都"_s); // the exact name wins

    // Names differing by extension, an extra letter or a suffix are not taken for the master file.
    test::MasterFolder near;
    near.write(u"RBX_SUB_TOD.txt"_s, u"x,y\r\n"_s);
    near.write(u"RBX_SUB_TODD.DSD"_s, u"x,y\r\n"_s);
    near.write(u"RBX_SUB_TOD.DSD.bak"_s, u"x,y\r\n"_s);
    EXPECT_FALSE(ReferenceData().Set_Todo_Mst(near.path()));
}

TEST(MasterLoader, LoneCrEndsLinesAndLoneLfStaysInTheField)
{
    test::MasterFolder folder;
    // The lone LF keeps "02,青森県\n03,岩手県" as one line, whose next comma cuts the name to "青森県\n03";
    // 岩手県 is an extra field.
    folder.write(u"RBX_SUB_TOD.DSD"_s, u"01,北海道\r02,青森県\n03,岩手県\r"_s);
    ReferenceData data;
    ASSERT_TRUE(data.Set_Todo_Mst(folder.path()));
    ASSERT_EQ(data.Todo_List.size(), 3);
    EXPECT_EQ(data.Todo_List[0].Todo_Name, u"北海道"_s);
    EXPECT_EQ(data.Todo_List[1].Todo_Name, u"青森県\n03"_s);
}
