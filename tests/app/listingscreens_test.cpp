// The window's options that keep listings out of a run: the switches, the
// exclusion files (chosen, remembered, cleared, refused when unreadable) and
// the store's size with its emptying.

#include "app/listingscreenscontrol.h"
#include "app/mainpanel.h"
#include "app/mainwindow.h"
#include "conditions/areaselector.h"
#include "conditions/runoptionspanel.h"
#include "conditions/savedstorebox.h"
#include "conditions/ticklist.h"
#include "store/savedlistingstore.h"

#include "isolatedsettings.h"
#include "testdatafolder.h"
#include "titledprompter.h"

#include <QAbstractButton>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <memory>
#include <span>

using namespace narute;
using namespace narute::testing;
using namespace Qt::StringLiterals;

namespace {

struct Fixture
{
    TitledPrompter prompter;
    ScriptedChooser chooser;
    MainWindow window;
    QList<QStringList> exclusionAnswers; // handed out in order; then "cancelled"

    Fixture()
    {
        window.setPrompter(&prompter);
        window.setFileChooser(&chooser);
        // An empty list is what the window gets once the queued answers run out, and the window
        // takes it as a cancelled choice. The second click in
        // exclusionFilesAreRememberedUntilCleared depends on this.
        window.listingScreens()->setFilesChooser([this](const QString &) {
            return exclusionAnswers.isEmpty() ? QStringList() : exclusionAnswers.takeFirst();
        });
        // The prompter and both choosers are set before Form_Load, so any prompt raised at
        // start-up lands in prompter.shown; several tests below check that list is still empty
        // right after construction.
        window.Form_Load();
    }

    // A missing object name ends the whole test binary through qFatal instead of failing one
    // check. A renamed widget therefore shows up at once, not as a null pointer used later.
    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        T *w = window.findChild<T *>(name);
        if (!w)
            qFatal("no widget %s", qPrintable(name));
        return w;
    }
    void click(const QString &name) const { find<QAbstractButton>(name)->click(); }
    QString text(const QString &label) const { return find<QLabel>(label)->text(); }
};

// A customer file the exclusion list can use.
void writeCustomers(const QString &path)
{
    // The file gets a header row and one customer row, with CRLF line ends, in UTF-8. If the file
    // cannot be opened, nothing is written and no error is raised.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(u"会社名,電話番号\r\n山田商店,03-1111-2222\r\n"_s.toUtf8());
}

// Two saved listings, their key row then cut short as a damaged page
// would leave it: only reading the keys finds the damage.
bool writeStoreWithDamagedKeys(const QString &folder)
{
    {
        // The store lives in its own block so it is closed before the raw SQLite connection below
        // opens the same file.
        SavedListingStore store;
        RecData listings[2];
        listings[0][FieldName] = u"山田商店"_s;
        listings[0][FieldPhone] = u"03-1111-2222"_s;
        listings[1][FieldName] = u"川田商店"_s;
        listings[1][FieldPhone] = u"03-3333-4444"_s;
        // The batch is recorded with a fixed timestamp string. A failed open or record returns
        // false, which the caller's QVERIFY reports.
        if (!store.open(folder).ok || !store.record(std::span<const RecData>(listings, 2), u"2026/12/01 9:00:00"_s).ok)
            return false;
    }
    const QString name = u"damage-keys"_s;
    bool damaged = false;
    {
        // A named connection keeps Qt's default connection untouched. removeDatabase waits until
        // the block has ended, because Qt warns when a connection is removed while a QSqlDatabase
        // still refers to it.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(QDir(folder).filePath(SavedListingStore::kFileName.toString()));
        // Every row's hashes column in key_batch is overwritten with five bytes. The result is
        // true only when both the open and the UPDATE succeed.
        damaged = db.open() && QSqlQuery(db).exec(u"UPDATE key_batch SET hashes = x'0102030405'"_s);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return damaged;
}

} // namespace

// The settings are isolated once for the whole run. Each test gets a fresh data folder.
class ListingScreensTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<IsolatedSettings> m_settings;
    std::unique_ptr<TestDataFolder> m_data;

private Q_SLOTS:
    // The settings persist from test to test. The exclusion test therefore clears the files it
    // stored before it ends, so later windows start with none.
    void initTestCase() { m_settings = std::make_unique<IsolatedSettings>(); }

    // Every test starts with a data folder of its own.
    void init()
    {
        m_data = std::make_unique<TestDataFolder>();
    }

    // Chk_DupNormalised is disabled under Opt_Chk_0. It is enabled under Opt_Chk_2, and
    // dupNormalised reading true after Opt_Chk_1 shows that the box counts there too. Reset must
    // restore the whole start conditions and disable the box again.
    void switchesReachTheConditionsAndResetClearsThem()
    {
        Fixture f;
        const SearchConditions start = f.window.currentConditions();
        QVERIFY(!start.skipSaved && !start.dupNormalised && start.exclusionFiles.isEmpty());
        // Spelling variants only matter where duplicates are checked.
        QVERIFY(!f.find(u"Chk_DupNormalised"_s)->isEnabled());
        f.click(u"Opt_Chk_2"_s);
        QVERIFY(f.find(u"Chk_DupNormalised"_s)->isEnabled());
        f.click(u"Opt_Chk_0"_s);
        QVERIFY(!f.find(u"Chk_DupNormalised"_s)->isEnabled());
        f.click(u"Opt_Chk_1"_s);
        f.click(u"Chk_SkipSaved"_s);
        f.click(u"Chk_DupNormalised"_s);
        const SearchConditions chosen = f.window.currentConditions();
        QVERIFY(chosen.skipSaved);
        QVERIFY(chosen.dupNormalised);
        f.window.cmd_Reset_Click();
        QCOMPARE(f.window.currentConditions(), start);
        QVERIFY(!f.find(u"Chk_DupNormalised"_s)->isEnabled());
    }

    // Three windows are built one after another. Each reads what the previous one left in the
    // settings: first the files are chosen, then they are cleared, and then none remain.
    void exclusionFilesAreRememberedUntilCleared()
    {
        const QString a = m_data->filePath(u"顧客.csv"_s);
        const QString b = m_data->filePath(u"配信停止.csv"_s);
        // Both files need real content, since a file that cannot be read is refused at the moment
        // it is chosen.
        for (const QString &path : {a, b})
            writeCustomers(path);
        {
            Fixture f;
            QCOMPARE(f.text(u"lbl_Exclusion"_s), u"なし"_s);
            QVERIFY(!f.find(u"Cmd_ExclusionClear"_s)->isEnabled());
            // This is one answer that holds two paths, not two answers.
            f.exclusionAnswers = {{a, b}};
            f.click(u"Cmd_Exclusion"_s);
            // The label shows the first file's name plus a count of the others: with two files,
            // that is "ほか1件". The tooltip lists the full paths, one per line.
            QCOMPARE(f.text(u"lbl_Exclusion"_s), u"顧客.csv ほか1件"_s);
            QCOMPARE(f.window.currentConditions().exclusionFiles, (QStringList{a, b}));
            QCOMPARE(f.find<QLabel>(u"lbl_Exclusion"_s)->toolTip(), a + u'\n' + b);
            // A cancelled choice keeps the files.
            f.click(u"Cmd_Exclusion"_s);
            QCOMPARE(f.window.currentConditions().exclusionFiles, (QStringList{a, b}));
        }
        {
            // A new window reads the files back from the settings. Clear is enabled only because
            // the list is not empty.
            Fixture f;
            QCOMPARE(f.window.currentConditions().exclusionFiles, (QStringList{a, b}));
            QVERIFY(f.find(u"Cmd_ExclusionClear"_s)->isEnabled());
            f.click(u"Cmd_ExclusionClear"_s);
            QCOMPARE(f.text(u"lbl_Exclusion"_s), u"なし"_s);
        }
        Fixture f;
        QVERIFY(f.window.currentConditions().exclusionFiles.isEmpty());
        QVERIFY(f.prompter.shown.isEmpty());
        // Showing an empty store makes no file.
        QCOMPARE(f.text(u"lbl_SavedCount"_s), u"保存済み掲載：0件"_s);
        // Only showing the count of 0 must not create the store file.
        QVERIFY(!QFile::exists(m_data->filePath(u"saved_listings.sqlite"_s)));
    }

    // A file that cannot be used is refused when it is chosen; one that
    // became unusable since is told with the other condition checks, before
    // the start is confirmed.
    void unreadableExclusionFileKeepsTheRunFromStarting()
    {
        Fixture f;
        const QString missing = m_data->filePath(u"missing.csv"_s);
        // The path does not exist, so the choice is refused at once and the label stays at なし.
        f.exclusionAnswers = {{missing}};
        f.click(u"Cmd_Exclusion"_s);
        QCOMPARE(f.prompter.titles(), QStringList{u"除外リスト読み込みエラー"_s});
        // The name and its folder on lines of their own, so the path does
        // not wrap inside a name.
        QVERIFY(f.prompter.shown[0].text.contains(u"\r\nファイル：\tmissing.csv\r\n"_s));
        // The folder appears with native separators, just as the user would see it.
        QVERIFY(f.prompter.shown[0].text.contains(u"\r\nフォルダ：\t"_s + QDir::toNativeSeparators(m_data->path()) + u"\r\n"_s));
        QCOMPARE(f.prompter.shown[0].icon, PromptIcon::Critical);
        QCOMPARE(f.text(u"lbl_Exclusion"_s), u"なし"_s);
        QVERIFY(f.window.currentConditions().exclusionFiles.isEmpty());

        const QString customers = m_data->filePath(u"顧客.csv"_s);
        writeCustomers(customers);
        f.exclusionAnswers = {{customers}};
        f.click(u"Cmd_Exclusion"_s);
        // prompter.shown was not cleared, so a count of 1 means a readable file adds no prompt.
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.window.currentConditions().exclusionFiles, QStringList{customers});

        // The file is removed after it was chosen, so only the check at download start can notice.
        QVERIFY(QFile::remove(customers));
        // The keyword mode, a keyword and the first city make every other condition pass, which
        // leaves the exclusion file as the only failing check.
        f.click(u"Opt_Sel_1"_s);
        f.find<QLineEdit>(u"Txt_Key"_s)->setText(u"ラーメン"_s);
        f.window.panel()->area()->choList()->topLevelItem(0)->setCheckState(0, Qt::Checked);
        f.prompter.shown.clear();
        f.window.Cmd_DownLoad_Click();
        // Only the error is shown and no start confirmation appears, so the exclusion check runs
        // before the question.
        QCOMPARE(f.prompter.titles(), QStringList{u"除外リスト読み込みエラー"_s});
        QVERIFY(f.prompter.shown[0].text.contains(u"ファイル：\t顧客.csv"_s));
        QVERIFY(!f.window.isDownloading());
        QVERIFY(f.window.isPanelEnabled());
        QCOMPARE(f.window.DownCnt_Nomal() + f.window.DownCnt_High(), 0);
        // No RBX_REKI.Rek file is written to the data folder.
        QVERIFY(!QFile::exists(m_data->filePath(u"RBX_REKI.Rek"_s)));
    }

    // The window counts the store without reading its keys: a store of a
    // million listings would otherwise hold the window up for their loading.
    // Keys that cannot be read show only when a run needs them.
    void storeIsCountedWithoutReadingItsKeys()
    {
        QVERIFY(writeStoreWithDamagedKeys(m_data->path()));
        Fixture f;
        QCOMPARE(f.text(u"lbl_SavedCount"_s), u"保存済み掲載：2件"_s);
        QVERIFY(f.prompter.shown.isEmpty());

        SavedListingStore store;
        QVERIFY(store.open(m_data->path()).ok);
        const FileWriteResult keys = store.loadKeys();
        QVERIFY(!keys.ok);
        QVERIFY(keys.damaged);
    }

    void storeIsEmptiedOnlyAfterConfirmation()
    {
        {
            SavedListingStore store;
            QVERIFY(store.open(m_data->path()).ok);
            RecData listings[2];
            listings[0][FieldName] = u"山田商店"_s;
            listings[0][FieldPhone] = u"03-1111-2222"_s;
            listings[1][FieldName] = u"川田商店"_s;
            listings[1][FieldPhone] = u"03-3333-4444"_s;
            QVERIFY(store.record(std::span<const RecData>(listings, 2), u"2026/12/01 9:00:00"_s).ok);
        }
        Fixture f;
        QCOMPARE(f.text(u"lbl_SavedCount"_s), u"保存済み掲載：2件"_s);
        QVERIFY(f.find(u"Cmd_ForgetSaved"_s)->isEnabled());

        // Only the first question for this title is answered No. The second click, with no
        // scripted answer left, goes on to empty the store.
        f.prompter.answer(u"保存済み掲載の消去"_s, false);
        f.click(u"Cmd_ForgetSaved"_s);
        QCOMPARE(f.prompter.shown.size(), 1);
        // The question names how many listings will go.
        QVERIFY(f.prompter.shown[0].text.contains(u"2件"_s));
        QCOMPARE(f.prompter.shown[0].buttons, PromptButtons::OkCancel);
        QCOMPARE(f.text(u"lbl_SavedCount"_s), u"保存済み掲載：2件"_s);

        f.click(u"Cmd_ForgetSaved"_s);
        QCOMPARE(f.text(u"lbl_SavedCount"_s), u"保存済み掲載：0件"_s);
        QVERIFY(!f.find(u"Cmd_ForgetSaved"_s)->isEnabled());
        SavedListingStore reopened;
        QVERIFY(reopened.open(m_data->path()).ok);
        // count() returns an optional. An engaged 0 here shows the reopened store reads as empty,
        // not as unreadable.
        QCOMPARE(reopened.count(), std::optional<qint64>(0));
    }

    // A damaged store shows no count but can still be emptied: after the
    // question it is set aside under a name with the date and a new one
    // begins.
    void damagedStoreIsSetAsideWhenEmptied()
    {
        // Fifteen bytes repeated 400 times make 6000 bytes that are not an SQLite file.
        const QByteArray garbage = QByteArray("not a database\n").repeated(400);
        QFile damaged(m_data->filePath(u"saved_listings.sqlite"_s));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(garbage);
        damaged.close();
        Fixture f;
        // The dash means the count could not be read. Start-up still raises no prompt, and Forget
        // stays enabled.
        QCOMPARE(f.text(u"lbl_SavedCount"_s), u"保存済み掲載：－"_s);
        QVERIFY(f.prompter.shown.isEmpty());
        QVERIFY(f.find(u"Cmd_ForgetSaved"_s)->isEnabled());

        f.prompter.answer(u"保存済み掲載の消去"_s, false);
        f.click(u"Cmd_ForgetSaved"_s);
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.shown[0].buttons, PromptButtons::OkCancel);
        QVERIFY(f.prompter.shown[0].text.contains(u"日付を付けた名前で残して"_s));
        // After the No answer, the original file is the only one in the folder: nothing was
        // renamed.
        QCOMPARE(QDir(m_data->path()).entryList(QDir::Files), QStringList{u"saved_listings.sqlite"_s});

        f.click(u"Cmd_ForgetSaved"_s);
        // The pattern expects saved_listings.damaged-, then the current date as yyyyMMdd, then any
        // suffix, then .sqlite.
        const QString today = QDate::currentDate().toString(u"yyyyMMdd"_s);
        const QStringList setAside = QDir(m_data->path())
                                         .entryList({u"saved_listings.damaged-"_s + today + u"-*.sqlite"_s}, QDir::Files);
        QCOMPARE(setAside.size(), 1);
        // The three prompts are the declined question, the accepted question, and an information
        // box giving the path the damaged file was kept under.
        QCOMPARE(f.prompter.titles(), (QStringList{u"保存済み掲載の消去"_s, u"保存済み掲載の消去"_s, u"保存済み掲載の消去"_s}));
        QCOMPARE(f.prompter.shown[2].icon, PromptIcon::Information);
        QVERIFY(f.prompter.shown[2].text.contains(QDir::toNativeSeparators(m_data->filePath(setAside[0]))));
        QFile kept(m_data->filePath(setAside[0]));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The kept file holds the same bytes as before, so it was moved, not rewritten.
        QCOMPARE(kept.readAll(), garbage);
        QCOMPARE(f.text(u"lbl_SavedCount"_s), u"保存済み掲載：0件"_s);
        QVERIFY(!f.find(u"Cmd_ForgetSaved"_s)->isEnabled());
        SavedListingStore reopened;
        QVERIFY(reopened.open(m_data->path()).ok);
        QCOMPARE(reopened.count(), std::optional<qint64>(0));
    }
};

QTEST_MAIN(ListingScreensTest)
#include "listingscreens_test.moc"
