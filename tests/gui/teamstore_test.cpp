// The window with a team's shared store chosen: its count beside the local
// count (only while a store is chosen, asked off the GUI thread, the number
// the server holds), and the records of a left journal saved at start-up
// recorded there like a run's.

#include "app/mainpanel.h"
#include "app/sharedstoredialog.h"
#include "conditions/savedstorebox.h"
#include "journal/journalfolder.h"
#include "journal/journalwriter.h"
#include "settings/folders.h"
#include "settings/settingsfile.h"
#include "store/listingkeys.h"

#include "pgcluster.h"
#include "sapporolisting.h"
#include "windowrig.h"

#include <QFile>
#include <QLabel>
#include <QSet>
#include <QTemporaryDir>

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
};

QTEST_MAIN(TeamStoreWindowTest)
#include "teamstore_test.moc"
