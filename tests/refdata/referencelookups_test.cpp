/*
 * Tests the lookups over loaded ReferenceData: municipalities of a prefecture, the prefecture
 * list, major names, and middle and minor categories under given parents. Each test loads master
 * files first, so the lookups see tables with their empty slots, and several cases show that a
 * walk stops at the first empty name.
 */
#include "refdata/referencelookups.h"

#include "masterfolder.h"

#include <gtest/gtest.h>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

// Reads one QString member of each record through a pointer to member, so one helper serves every
// record type and field.
template <typename Record>
QStringList names(const QList<Record> &records, QString Record::*field)
{
    QStringList out;
    for (const Record &r : records)
        out.append(r.*field);
    return out;
}

} // namespace

TEST(ReferenceLookups, MunicipalitiesMatchTheWholeKeyAndStopAtTheFirstEmptyName)
{
    test::MasterFolder folder;
    folder.write(u"RBX_SUB_CID.DSD"_s,
                 u"13,ﾁﾖﾀﾞｸ,13101,千代田区\r\n"
                 u"14,ﾂﾙﾐｸ,14101,横浜市鶴見区\r\n"
                 u"13 ,ﾁｭｳｵｳｸ,13102,中央区\r\n"
                 u"\r\n"
                 u"13,ﾐﾅﾄｸ,13103,港区\r\n"
                 u"14,x,14999,\r\n"
                 u"13,ｼﾝｼﾞｭｸｸ,13104,新宿区\r\n"
                 u"14,ﾆｼｸ,14103,横浜市西区\r\n"_s);
    ReferenceData data;
    ASSERT_TRUE(data.Set_Chiki_Mst(folder.path()));

    const QList<ChikiRecord> tokyo = municipalitiesOf(data, u"13"_s);
    EXPECT_EQ(names(tokyo, &ChikiRecord::Shiku_Name), (QStringList{u"千代田区"_s, u"港区"_s}));
    EXPECT_EQ(names(tokyo, &ChikiRecord::Chiki_Ad), (QStringList{u"13101"_s, u"13103"_s}));
    EXPECT_EQ(names(municipalitiesOf(data, u"14"_s), &ChikiRecord::Shiku_Name),
              QStringList{u"横浜市鶴見区"_s});
    EXPECT_TRUE(municipalitiesOf(data, u"47"_s).isEmpty());
}

TEST(ReferenceLookups, ShortMunicipalityLineListsOnlyWhatCameBefore)
{
    test::MasterFolder folder;
    // The short line leaves its name empty, which ends the walk, and 新宿区 after it was never
    // loaded.
    folder.write(u"RBX_SUB_CID.DSD"_s,
                 u"13,ﾁﾖﾀﾞｸ,13101,千代田区\r\n13,ﾐﾅﾄｸ,13103\r\n13,ｼﾝｼﾞｭｸｸ,13104,新宿区\r\n"_s);
    ReferenceData data;
    EXPECT_FALSE(data.Set_Chiki_Mst(folder.path()));
    EXPECT_EQ(names(municipalitiesOf(data, u"13"_s), &ChikiRecord::Shiku_Name),
              QStringList{u"千代田区"_s});
}

TEST(ReferenceLookups, PrefecturesEndAfterTheLastRecordDespiteBlankLines)
{
    test::MasterFolder folder;
    folder.write(u"RBX_SUB_TOD.DSD"_s, u"01,北海道\r\n\r\n02,青森県\r\n\r\n\r\n"_s);
    ReferenceData data;
    ASSERT_TRUE(data.Set_Todo_Mst(folder.path()));
    const QList<TodoRecord> prefs = prefectureList(data);
    EXPECT_EQ(names(prefs, &TodoRecord::Todo_Name), (QStringList{u"北海道"_s, u"青森県"_s}));
    EXPECT_EQ(names(prefs, &TodoRecord::Todo_ID), (QStringList{u"01"_s, u"02"_s}));
    EXPECT_TRUE(prefectureList(ReferenceData()).isEmpty());
}

TEST(ReferenceLookups, MajorNamesAreEverySlotButTheLast)
{
    test::MasterFolder folder;
    // Two names, the blank line's slot and the closing slot make four; dropping only the last
    // leaves one empty name.
    folder.write(u"RBX_SUB_GDD.DSD"_s, u"農業，林業\r\n\r\n漁業\r\n"_s);
    ReferenceData data;
    EXPECT_TRUE(majorCategoryNames(data).isEmpty());
    ASSERT_TRUE(data.Set_Gyo_Get_Dai(folder.path()));
    EXPECT_EQ(majorCategoryNames(data), (QStringList{u"農業，林業"_s, u"漁業"_s, QString()}));
}

TEST(ReferenceLookups, CategoriesFollowTheirParentsByExactNames)
{
    test::MasterFolder folder;
    // The major name must match exactly, so the trailing-space row is missing from the farming
    // list though in the unfiltered one; the empty middle name under 漁業 ends every walk before
    // 水産養殖業.
    folder.write(u"RBX_SUB_GCD.DSD"_s,
                 u"農業，林業,農業,01\r\n"
                 u"漁業,漁業（水産養殖業を除く）,03\r\n"
                 u"農業，林業,林業,02\r\n"
                 u"農業，林業 ,畜産,99\r\n"
                 u"漁業,,04\r\n"
                 u"漁業,水産養殖業,04\r\n"_s);
    // Both parents must match exactly, so the 漁業 row is skipped, and the empty minor name ends the
    // walk before 園芸サービス業.
    folder.write(u"RBX_SUB_GSD.DSD"_s,
                 u"農業，林業,農業,耕種農業,011\r\n"
                 u"漁業,農業,まぎらわしい,999\r\n"
                 u"農業，林業,林業,育林業,021\r\n"
                 u"農業，林業,農業,畜産農業,012\r\n"
                 u"農業，林業,農業,,013\r\n"
                 u"農業，林業,農業,園芸サービス業,014\r\n"_s);
    ReferenceData data;
    ASSERT_TRUE(data.Set_Gyo_Get_Chu(folder.path()));
    ASSERT_TRUE(data.Set_Gyo_Get_Sho(folder.path()));

    const QList<GyoChuRecord> all = middleCategoriesOf(data, std::nullopt);
    EXPECT_EQ(names(all, &GyoChuRecord::GyoChu_Name),
              (QStringList{u"農業"_s, u"漁業（水産養殖業を除く）"_s, u"林業"_s, u"畜産"_s}));
    const QList<GyoChuRecord> farming = middleCategoriesOf(data, u"農業，林業"_s);
    EXPECT_EQ(names(farming, &GyoChuRecord::GyoChu_Name), (QStringList{u"農業"_s, u"林業"_s}));
    EXPECT_EQ(names(farming, &GyoChuRecord::GyoChu_ID), (QStringList{u"01"_s, u"02"_s}));
    // The walk ended at the empty name, before the fishery's second middle category.
    EXPECT_EQ(middleCategoriesOf(data, u"漁業"_s).size(), 1);
    // Only std::nullopt lifts the filter; this text is compared like any major name and matches no
    // row.
    EXPECT_TRUE(middleCategoriesOf(data, kAllMajorCategories.toString()).isEmpty());

    const QList<GyoShoRecord> minors = minorCategoriesOf(data, u"農業，林業"_s, u"農業"_s);
    EXPECT_EQ(names(minors, &GyoShoRecord::GyoSho_Name), (QStringList{u"耕種農業"_s, u"畜産農業"_s}));
    EXPECT_EQ(names(minors, &GyoShoRecord::GyoSho_ID), (QStringList{u"011"_s, u"012"_s}));
    EXPECT_TRUE(minorCategoriesOf(data, u"農業，林業"_s, u"農業 "_s).isEmpty());
}
