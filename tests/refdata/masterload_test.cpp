/*
 * Checks loadMasterFiles, which runs the five master loaders on one folder and returns a failure
 * entry, holding a message and the loader's name, for each loader that failed, in the order the
 * loaders run.
 */
#include "refdata/masterload.h"

#include "masterfolder.h"

#include <gtest/gtest.h>

using namespace narute;
using namespace Qt::StringLiterals;

TEST(MasterLoad, ReportsEachFailedLoaderWithItsTextsInLoadingOrder)
{
    test::MasterFolder folder;
    ReferenceData data;
    const QList<MasterLoadFailure> expected{
        {u"業種データが取得できませんでした。"_s, u"Set_Gyo_Get_Dai"_s},
        {u"業種データが取得できませんでした。"_s, u"Set_Gyo_Get_Chu"_s},
        {u"業種データが取得できませんでした。"_s, u"Set_Gyo_Get_Sho"_s},
        {u"都道府県データが取得できませんでした。"_s, u"Set_Todo_Mst"_s},
        {u"地域データが取得できませんでした。"_s, u"Set_Chiki_Mst"_s},
    };
    EXPECT_EQ(loadMasterFiles(data, folder.path()), expected);
    EXPECT_EQ(kMasterLoadTag, u"F01_RBX_APP_MAIN(Form_Load)");
}

TEST(MasterLoad, GoesOnAfterAFailureAndReportsOnlyTheFailures)
{
    test::MasterFolder folder;
    // The middle file has a two-field line and the prefecture file is missing, so only those two
    // loaders are reported; the other tables still load, each one record plus its closing slot.
    folder.write(u"RBX_SUB_GDD.DSD"_s, u"漁業\r\n"_s);
    folder.write(u"RBX_SUB_GCD.DSD"_s, u"漁業,水産養殖業\r\n"_s);
    folder.write(u"RBX_SUB_GSD.DSD"_s, u"漁業,水産養殖業,海面養殖業,041\r\n"_s);
    folder.write(u"RBX_SUB_CID.DSD"_s, u"13,ﾁﾖﾀﾞｸ,13101,千代田区\r\n"_s);
    ReferenceData data;
    const QList<MasterLoadFailure> expected{
        {u"業種データが取得できませんでした。"_s, u"Set_Gyo_Get_Chu"_s},
        {u"都道府県データが取得できませんでした。"_s, u"Set_Todo_Mst"_s},
    };
    EXPECT_EQ(loadMasterFiles(data, folder.path()), expected);
    EXPECT_EQ(data.GyoSho_List.size(), 2);
    EXPECT_TRUE(data.Todo_List.isEmpty());
    EXPECT_EQ(data.Chiki_List.size(), 2);
}
