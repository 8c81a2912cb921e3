// The window with the team's shared store on a throw-away PostgreSQL
// cluster: the "共有ストア…" dialog remembers an address, refuses one with a
// password and tells the member name; a window run then leaves out what
// another member saved with narute-cli.

#include "app/mainpanel.h"
#include "app/sharedstoredialog.h"
#include "conditions/runoptionspanel.h"
#include "conditions/teamoptionsrow.h"
#include "settings/folders.h"
#include "settings/settingsfile.h"

#include "pgcluster.h"
#include "windowrig.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

using namespace narute;
using namespace narute::testing;
using namespace Qt::StringLiterals;

namespace {

constexpr int kRunTimeoutMs = 120000;

} // namespace

class SharedStoreWindowTest : public QObject
{
    Q_OBJECT

    SimulatorRig m_rig;
    std::unique_ptr<PgCluster> m_cluster;

    // alice owns the database and makes the tables with narute-cli; bob,
    // the window's user, may only use them.
    QString prepareCluster()
    {
        m_cluster = std::make_unique<PgCluster>();
        if (!m_cluster->ready())
            return m_cluster->error();
        QString error = m_cluster->admin(u"CREATE ROLE alice LOGIN PASSWORD 'alice-pw';"
                                         "CREATE ROLE bob LOGIN PASSWORD 'bob-pw'"_s);
        if (error.isEmpty())
            error = m_cluster->admin(u"CREATE DATABASE team OWNER alice"_s);
        if (!error.isEmpty())
            return error;
        e2e::CliRunner alice;
        alice.environment().insert(u"PGPASSWORD"_s, u"alice-pw"_s);
        const e2e::CliResult made = alice.run({u"--store-check"_s, u"--store"_s, url(u"alice"_s)});
        if (made.exitCode != 0)
            return made.err;
        return m_cluster->admin(u"GRANT CONNECT ON DATABASE team TO bob;"
                                "GRANT USAGE ON SCHEMA public TO bob;"
                                "GRANT SELECT ON narute_schema_version TO bob;"
                                "GRANT SELECT, INSERT, UPDATE ON narute_saved_keys, narute_team_exclusions,"
                                " narute_claims TO bob;"
                                "GRANT USAGE ON SEQUENCE narute_team_exclusions_entry_id_seq TO bob"_s,
                                u"team"_s);
    }

    QString url(const QString &user) const { return m_cluster->url(user, u"team"_s); }

    static SharedStoreDialog *openDialog(KeywordWindow &f)
    {
        f.window.panel()->options()->sharedStoreButton()->click();
        return f.window.findChild<SharedStoreDialog *>();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_rig.start());
        const QString error = prepareCluster();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The window's user's password, through libpq's own environment.
        qputenv("PGPASSWORD", "bob-pw");
    }
    void init() { m_rig.freshData(); }

    void dialogRemembersTheAddressAndTellsTheMember()
    {
        KeywordWindow f;
        SharedStoreDialog *dialog = openDialog(f);
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->addressEdit()->text(), QString());

        // A password is refused before anything is stored.
        dialog->addressEdit()->setText(u"postgresql://bob:bob-pw@127.0.0.1/team"_s);
        dialog->accept();
        QVERIFY(dialog->isVisible());
        QVERIFY2(dialog->resultLabel()->text().contains(u"パスワードは書けません"_s),
                 qPrintable(dialog->resultLabel()->text()));
        QCOMPARE(rememberedSharedStore(dataFolderPath()), QString());

        dialog->addressEdit()->setText(url(u"bob"_s));
        dialog->testButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->testButton()->isEnabled(), 20000);
        QCOMPARE(dialog->resultLabel()->text(),
                 u"127.0.0.1:%1/team\n接続: 応答あり\nスキーマの版: 2\nメンバー名: bob"_s.arg(m_cluster->port()));

        dialog->accept();
        QTRY_VERIFY(!f.window.findChild<SharedStoreDialog *>());
        QCOMPARE(rememberedSharedStore(dataFolderPath()), url(u"bob"_s));
        dialog = openDialog(f);
        QVERIFY(dialog);
        QCOMPARE(dialog->addressEdit()->text(), url(u"bob"_s));
        dialog->reject();
    }

    // The dialog's two buttons send a chosen customer file to the store at
    // the address shown and say how many entries it added or withdrew; the
    // team's options of the panel are usable once a store is set.
    void teamExclusionButtonsSendTheFile()
    {
        KeywordWindow f;
        TeamOptionsRow *team = f.window.panel()->options()->team();
        QVERIFY(!team->claimBox()->isEnabled());
        const QString file = QDir(dataFolderPath()).filePath(u"dnc.csv"_s);
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write(u"会社名,電話番号\r\n山田商店,03-5555-0101\r\n川村工務店,03-5555-0102\r\n"_s.toUtf8());
        csv.close();

        SharedStoreDialog *dialog = openDialog(f);
        QVERIFY(dialog);
        QString chosen;
        dialog->setFileChooser([&chosen](QWidget *) { return chosen; });
        dialog->addressEdit()->setText(url(u"bob"_s));
        struct Step
        {
            QPushButton *button;
            QString file;
            QString said;
        };
        const Step steps[] = {
            {dialog->publishButton(), file, u"チームの除外リストに 2件 登録しました。"_s},
            {dialog->publishButton(), file, u"チームの除外リストに 0件 登録しました。"_s},
            {dialog->withdrawButton(), file, u"チームの除外リストから 2件 取り消しました。"_s},
            {dialog->publishButton(), file + u".missing"_s, u"除外リストを読み込めませんでした。"_s},
        };
        for (const Step &step : steps) {
            chosen = step.file;
            dialog->resultLabel()->clear();
            step.button->click();
            QTRY_VERIFY_WITH_TIMEOUT(dialog->testButton()->isEnabled() && !dialog->resultLabel()->text().endsWith(u"…"_s),
                                     20000);
            QVERIFY2(dialog->resultLabel()->text().startsWith(step.said), qPrintable(dialog->resultLabel()->text()));
        }
        dialog->accept();
        QTRY_VERIFY(team->claimBox()->isEnabled());
        QVERIFY(team->skipClaimedBox()->isEnabled());
    }

    // alice saved 札幌市中央区 with narute-cli; bob's window run over it and
    // the next area, skipping saved listings, leaves hers out though his
    // data folder never saw them.
    void windowRunLeavesOutWhatAnotherMemberSaved()
    {
        e2e::CliRunner alice;
        alice.environment().insert(u"PGPASSWORD"_s, u"alice-pw"_s);
        const e2e::CliResult saved =
            alice.run({u"--keyword"_s, u"ラーメン"_s, u"--prefecture"_s, u"北海道"_s, u"--city"_s, u"札幌市中央区"_s,
                       u"--base-url"_s, m_rig.sim().url(), u"--out"_s, alice.csvPath(), u"--store"_s, url(u"alice"_s)});
        QVERIFY2(saved.exitCode == 0, qPrintable(saved.err));
        const qsizetype chuo = truthLines(u"01101"_s).size();
        QVERIFY(chuo > 0);

        KeywordWindow f;
        f.window.setPauseScale(0);
        QVERIFY(Ini_Write(kIniSharedStoreSection, kIniSharedStoreAddressKey, url(u"bob"_s), dataFolderPath()));
        f.window.panel()->options()->skipSavedBox()->setChecked(true);
        f.window.Cmd_DownLoad_Click();
        QTRY_VERIFY_WITH_TIMEOUT(!f.window.isDownloading(), kRunTimeoutMs);
        const QStringList log = f.logLines();
        QVERIFY(!log.isEmpty());
        QCOMPARE(log[0], u"キーワード:ラーメン、地域:北海道札幌市中央区、件数:0件、保存済みのため除外:"_s
                             + QString::number(chuo) + u"件、【終了】"_s);
    }
};

QTEST_MAIN(SharedStoreWindowTest)
#include "sharedstore_test.moc"
