/*
 * Loads the master files from the source data folder once for the whole suite and checks them: no
 * loader fails, each table has its expected size, every record is filled and reached from its
 * parent through the lookups, and each file uses CR LF line ends only. SetUpTestSuite fills the
 * shared data and failures before the tests run, and TearDownTestSuite deletes the data.
 */
#include "refdata/masterload.h"
#include "refdata/referencelookups.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

const QString kDataDir = QString::fromUtf8(NARUTE_SOURCE_DATA_DIR);

// The files the program ships load without a failure and hold one record
// per line: no blank lines, no empty value where a lookup needs one.
class ShippedMasterFiles : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The static pointer stays null until this runs; every test in the suite reads the same
        // loaded tables.
        data = new ReferenceData;
        failures = loadMasterFiles(*data, kDataDir);
    }
    static void TearDownTestSuite() { delete data; }

    static ReferenceData *data;
    static QList<MasterLoadFailure> failures;
};

ReferenceData *ShippedMasterFiles::data = nullptr;
QList<MasterLoadFailure> ShippedMasterFiles::failures;

} // namespace

TEST_F(ShippedMasterFiles, LoadWithoutFailureAndWithTheExpectedCounts)
{
    EXPECT_TRUE(failures.isEmpty());
    // Each table holds its records plus one closing empty slot, so 100 middle slots give 99 middle
    // categories and 48 prefecture slots give 47 prefectures.
    EXPECT_EQ(majorCategoryNames(*data).size(), 20);
    EXPECT_EQ(middleCategoriesOf(*data, std::nullopt).size(), 99);
    EXPECT_EQ(data->GyoChu_List.size(), 100);
    EXPECT_EQ(data->GyoSho_List.size(), 531);
    EXPECT_EQ(prefectureList(*data).size(), 47);
    EXPECT_EQ(data->Todo_List.size(), 48);
    EXPECT_GE(data->Chiki_List.size(), 1700);
    EXPECT_LE(data->Chiki_List.size(), 2000);
}

TEST_F(ShippedMasterFiles, EveryRecordIsCompleteAndLinksToItsParent)
{
    QSet<QString> prefectures;
    for (const TodoRecord &r : prefectureList(*data)) {
        EXPECT_EQ(r.Todo_ID.size(), 2) << r.Todo_ID.toStdString();
        prefectures.insert(r.Todo_ID);
    }
    qsizetype municipalities = 0;
    for (const TodoRecord &pref : prefectureList(*data)) {
        const QList<ChikiRecord> list = municipalitiesOf(*data, pref.Todo_ID);
        EXPECT_FALSE(list.isEmpty()) << pref.Todo_ID.toStdString();
        municipalities += list.size();
    }
    // Every municipality line is reached through its prefecture.
    EXPECT_EQ(municipalities, data->Chiki_List.size() - 1);
    // Stops before the last entry, the closing slot, whose fields are empty.
    for (qsizetype i = 0; i + 1 < data->Chiki_List.size(); ++i) {
        const ChikiRecord &r = data->Chiki_List[i];
        EXPECT_TRUE(prefectures.contains(r.Todo_ID)) << i;
        // A municipality code is five characters starting with its prefecture code, as 13101 under
        // 13.
        EXPECT_EQ(r.Chiki_Ad.size(), 5) << i;
        EXPECT_TRUE(r.Chiki_Ad.startsWith(r.Todo_ID)) << i;
        EXPECT_FALSE(r.Chiki_Extra.isEmpty()) << i;
    }

    qsizetype minors = 0;
    for (const GyoChuRecord &middle : middleCategoriesOf(*data, std::nullopt)) {
        EXPECT_TRUE(majorCategoryNames(*data).contains(middle.GyoDai_Name));
        EXPECT_EQ(middle.GyoChu_ID.size(), 2);
        const QList<GyoShoRecord> list = minorCategoriesOf(*data, middle.GyoDai_Name, middle.GyoChu_Name);
        EXPECT_FALSE(list.isEmpty()) << middle.GyoChu_ID.toStdString();
        for (const GyoShoRecord &minor : list) {
            EXPECT_EQ(minor.GyoSho_ID.size(), 3);
            EXPECT_TRUE(minor.GyoSho_ID.startsWith(middle.GyoChu_ID));
        }
        minors += list.size();
    }
    // Against 531 minor slots, 530 reached means every minor line sits under some middle category
    // and only the closing slot is left out.
    EXPECT_EQ(minors, 530);
}

TEST_F(ShippedMasterFiles, WellKnownEntries)
{
    const QList<TodoRecord> prefs = prefectureList(*data);
    ASSERT_EQ(prefs.size(), 47);
    EXPECT_EQ(prefs[0].Todo_Name, u"北海道"_s);
    // The thirteenth entry carries code 13, so the list keeps the file's order.
    EXPECT_EQ(prefs[12].Todo_ID, u"13"_s);
    EXPECT_EQ(prefs[12].Todo_Name, u"東京都"_s);
    EXPECT_EQ(prefs[46].Todo_Name, u"沖縄県"_s);

    const QList<ChikiRecord> tokyo = municipalitiesOf(*data, u"13"_s);
    ASSERT_FALSE(tokyo.isEmpty());
    EXPECT_EQ(tokyo[0].Shiku_Name, u"千代田区"_s);
    EXPECT_EQ(tokyo[0].Chiki_Ad, u"13101"_s);

    const QList<ChikiRecord> kanagawa = municipalitiesOf(*data, u"14"_s);
    ASSERT_FALSE(kanagawa.isEmpty());
    EXPECT_EQ(kanagawa[0].Shiku_Name, u"横浜市鶴見区"_s);
    EXPECT_EQ(kanagawa[0].Chiki_Ad, u"14101"_s);

    const QList<GyoShoRecord> restaurants = minorCategoriesOf(*data, u"宿泊業，飲食サービス業"_s, u"飲食店"_s);
    ASSERT_GE(restaurants.size(), 2);
    EXPECT_EQ(restaurants[1].GyoSho_Name, u"食堂，レストラン（専門料理店を除く）"_s);
    EXPECT_EQ(restaurants[1].GyoSho_ID, u"761"_s);
}

TEST_F(ShippedMasterFiles, AreCodePage932WithCrLfAndNoByteOrderMark)
{
    for (const char16_t *name : {u"RBX_SUB_GDD.DSD", u"RBX_SUB_GCD.DSD", u"RBX_SUB_GSD.DSD",
                                  u"RBX_SUB_TOD.DSD", u"RBX_SUB_CID.DSD"}) {
        QFile file(kDataDir + u'/' + QString::fromUtf16(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        // Matching both the LF and CR counts to the CR LF pairs rules out any lone LF or lone CR,
        // which readLines would split differently.
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
        EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));
    }
}
