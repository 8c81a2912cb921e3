// The window with a team's shared store chosen: its count beside the local
// count (only while a store is chosen, asked off the GUI thread, the number
// the server holds), the records of a left journal saved at start-up
// recorded there like a run's, and a run's one reading of its journal for
// its file and both stores.

#include "app/mainpanel.h"
#include "app/sharedstoredialog.h"
#include "conditions/savedstorebox.h"
#include "journal/journalfolder.h"
#include "journal/journalwriter.h"
#include "settings/folders.h"
#include "settings/settingsfile.h"
#include "store/listingkeys.h"
#include "store/savedlistingstore.h"

#include "fileopenwatch.h"
#include "pgcluster.h"
#include "sapporolisting.h"
#include "savedkeys.h"
#include "windowrig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

using namespace narute;
using namespace narute::testing;
using namespace Qt::StringLiterals;

class TeamStoreWindowTest : public QObject
{
    Q_OBJECT

    SimulatorRig m_rig;
    std::unique_ptr<PgCluster> m_cluster;

    QString url() const { return m_cluster->url(u"alice"_s, u"team"_s); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_rig.start());
        m_cluster = std::make_unique<PgCluster>();
        QVERIFY2(m_cluster->ready(), qPrintable(m_cluster->error()));
        QString error = m_cluster->admin(u"CREATE ROLE alice LOGIN PASSWORD 'alice-pw'"_s);
        if (error.isEmpty())
            error = m_cluster->admin(u"CREATE DATABASE team OWNER alice"_s);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        qputenv("PGPASSWORD", "alice-pw");
    }
    void init() { m_rig.freshData(); }

    void teamCountComesFromTheServer()
    {
        {
            KeywordWindow f;
            QVERIFY(!f.window.panel()->savedStore()->teamCountLabel()->isVisible());
        }

        e2e::CliRunner alice;
        alice.environment().insert(u"PGPASSWORD"_s, u"alice-pw"_s);
        const e2e::CliResult saved =
            alice.run({u"--keyword"_s, u"ラーメン"_s, u"--prefecture"_s, u"北海道"_s, u"--city"_s, u"札幌市中央区"_s,
                       u"--high-speed"_s, u"--base-url"_s, m_rig.sim().url(), u"--out"_s, alice.csvPath(),
                       u"--store"_s, url()});
        QVERIFY2(saved.exitCode == 0, qPrintable(saved.err));
        const QStringList keys = m_cluster->values(u"SELECT count(*) FROM narute_saved_keys"_s, u"team"_s);
        QCOMPARE(keys.size(), 1);
        QVERIFY(keys[0].toInt() > 0);

        QVERIFY(Ini_Write(kIniSharedStoreSection, kIniSharedStoreAddressKey, url(), dataFolderPath()));
        KeywordWindow f;
        QLabel *team = f.window.panel()->savedStore()->teamCountLabel();
        QVERIFY(team->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(team->text(), u"チーム（共有ストア）：%1キー"_s.arg(keys[0]), 20000);
        // The local count stays what this data folder saved: nothing.
        QCOMPARE(f.window.panel()->savedStore()->countLabel()->text(), u"保存済み掲載：0件"_s);
    }

    // A run killed in its second page left its journal; saved from the
    // start-up question, its listings reach the team's store under the
    // file's name.
    void recoveredRecordsAreRecordedInTheTeamStore()
    {
        QVERIFY(Ini_Write(kIniSharedStoreSection, kIniSharedStoreAddressKey, url(), dataFolderPath()));
        KeywordWindow f;
        const std::vector<RecData> kept{sapporoListing(u"らーめん一番"_s, u"011-111-1111"_s),
                                        sapporoListing(u"麺屋　二代目"_s, u"011-222-2222"_s)};
        JournalWriter writer;
        QVERIFY(writer.create(journalFolderOf(f.window.dataFolder()),
                              JournalStart{u"2026/12/01 9:05:07"_s, f.window.currentConditions(), QString(), QString()})
                    .ok);
        writer.write(JournalPage{{0, 0}, 1, {kept[0]}, {}});
        writer.write(JournalPage{{0, 0}, 2, {kept[1]}, {}});
        writer.close();

        QTemporaryDir out;
        f.chooser.paths = {out.filePath(u"recovered.csv"_s)};
        f.window.offerRecovery();
        QVERIFY(QFile::exists(out.filePath(u"recovered.csv"_s)));

        QSet<QString> expected;
        for (const RecData &record : kept)
            for (quint64 key : keysOf(record).hashes())
                expected.insert(QString::number(qint64(key)));
        const QStringList stored = m_cluster->values(
            u"SELECT key_hash FROM narute_saved_keys WHERE file_name = 'recovered.csv'"_s, u"team"_s);
        QCOMPARE(QSet<QString>(stored.begin(), stored.end()), expected);
    }

    // A run that saves its file reads its journal once after the run: the
    // reading that writes the file also records the listings in the store
    // of saved listings and gathers the team's keys. The save dialog and
    // the boxes still open on the GUI thread, in their order.
    void aSavedRunReadsItsJournalOnce()
    {
        // A database of its own: keys the other cases recorded first would
        // hide this run's.
        QCOMPARE(m_cluster->admin(u"CREATE DATABASE teamrun OWNER alice"_s), QString());
        QVERIFY(Ini_Write(kIniSharedStoreSection, kIniSharedStoreAddressKey, m_cluster->url(u"alice"_s, u"teamrun"_s),
                          dataFolderPath()));
        KeywordWindow f;
        f.window.setPauseScale(0);
        // A data folder that saved before: its store is there.
        QVERIFY(SavedListingStore().open(f.window.dataFolder()).ok);
        const QString journals = journalFolderOf(f.window.dataFolder());
        QVERIFY(QDir().mkpath(journals));
        FileOpenWatch watch(journals);
        QVERIFY(watch.ready());
        QTemporaryDir out;
        const QString saved = out.filePath(u"run.csv"_s);
        f.chooser.paths = {saved};
        bool onGui = true;
        f.prompter.onPrompt = [&onGui](const Prompt &) {
            onGui = onGui && QThread::currentThread() == QCoreApplication::instance()->thread();
        };

        f.window.Cmd_DownLoad_Click();
        QTRY_VERIFY_WITH_TIMEOUT(!f.window.isDownloading(), 120000);

        QCOMPARE(f.chooser.asked.size(), 1);
        QCOMPARE(f.prompter.titles(), (QStringList{u"ダウンロード開始！！モードＡ"_s, u"ダウンロードCSVファイル出力確認"_s,
                                                   u"ダウンロードCSVファイル出力完了"_s}));
        QVERIFY(onGui);
        const QStringList read = watch.filesRead();
        QCOMPARE(read.size(), 1);
        QCOMPARE(watch.readings(read[0]), 1);
        // Both stores hold the listings of the file, and nothing else.
        const QStringList lines = csvLines(saved);
        QCOMPARE(lines, truthLines(u"01101"_s) + truthLines(u"01102"_s) + QStringList(2, QString()));
        const QSet<QString> expected = fileKeys(saved);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(savedKeys(f.window.dataFolder()), expected);
        const QStringList team = m_cluster->values(u"SELECT key_hash FROM narute_saved_keys"_s, u"teamrun"_s);
        QCOMPARE(QSet<QString>(team.begin(), team.end()), expected);
        // Under the name of the file the save dialog chose.
        QCOMPARE(m_cluster->values(u"SELECT DISTINCT file_name FROM narute_saved_keys"_s, u"teamrun"_s),
                 QStringList{u"run.csv"_s});
    }
};

QTEST_MAIN(TeamStoreWindowTest)
#include "teamstore_test.moc"
