// narute-cli when the team's shared store goes away: a run whose server
// stops before the save keeps its listings in the data folder's outbox, and
// the next run that reaches the server sends them, once; --recover records
// in the shared store like a run's save.

#include "e2esupport.h"
#include "pgcluster.h"
#include "sobarun.h"
#include "teamstoretest.h"

#include "store/csvtable.h"
#include "store/listingkeys.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QSet>
#include <QStringEncoder>

#include <memory>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute;
using namespace narute::e2e;
using namespace narute::testing;
using namespace Qt::StringLiterals;

namespace {

const QString kKeptText = u"共有ストアに接続できないため、保存した掲載は次に接続できたときに登録します。"_s;

// The keys of the listings of CSV lines of the default columns.
QSet<QString> keysOfLines(const QStringList &lines)
{
    QSet<QString> keys;
    for (const QString &line : lines) {
        const QStringList fields = parseCsv(line).rows.value(0).fields;
        RecData record;
        for (int i = 0; i < kFieldCount && i < fields.size(); ++i)
            record[i] = fields[i];
        for (quint64 key : keysOf(record).hashes())
            keys.insert(QString::number(qint64(key)));
    }
    return keys;
}

QStringList outboxFiles(const CliRunner &cli)
{
    return QDir(QDir(cli.dataFolder()).filePath(u"shared_outbox"_s)).entryList(QDir::Files);
}

class SharedOutboxCli : public TeamStoreTest
{
protected:
    static void SetUpTestSuite() { s_setupError = createTeam({u"alice"_s, u"carol"_s}); }

    void SetUp() override
    {
        TeamStoreTest::SetUp();
        if (HasFatalFailure())
            return;
        // Each test starts from an empty store on a running server.
        s_cluster->start();
        s_cluster->admin(u"SET client_min_messages = warning;"
                         "DROP TABLE IF EXISTS narute_saved_keys, narute_schema_version"_s,
                         u"team"_s);
    }

    static void member(CliRunner &cli, const QString &name = u"alice"_s) { usePassword(cli, name); }
    static QString url(const QString &name = u"alice"_s) { return TeamStoreTest::url(name); }

    // Every key the shared store holds, and how often.
    static QStringList storedKeys()
    {
        QString error;
        const QStringList keys = s_cluster->values(u"SELECT key_hash FROM narute_saved_keys"_s, u"team"_s, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return keys;
    }
};

} // namespace

// The server stops after the run's first area: the file is written, its
// listings wait in the outbox (said once), and the next run that reaches the
// server sends them; a later run sends nothing again.
TEST_F(SharedOutboxCli, AServerStoppedMidRunGetsTheListingsFromTheNextRun)
{
    // Slow pages, so the run is still reading when the server goes.
    Simulator sim({u"--delay"_s, u"300"_s});
    ASSERT_TRUE(sim.ready());
    CliRunner alice;
    member(alice);
    QProcess *run =
        alice.start(sobaRunArgs(sim, {u"千代田区"_s, u"中央区"_s}, alice.csvPath()) << u"--store"_s << url());
    QByteArray out;
    while (!out.contains("【終了】") && run->waitForReadyRead(60000))
        out += run->readAllStandardOutput();
    ASSERT_TRUE(out.contains("【終了】")) << run->readAllStandardError().toStdString();
    ASSERT_EQ(s_cluster->stop(), QString());
    ASSERT_TRUE(run->waitForFinished(120000));
    const QString err = QString::fromUtf8(run->readAllStandardError());
    EXPECT_EQ(run->exitCode(), 0) << err.toStdString();
    EXPECT_EQ(err.count(kKeptText), 1) << err.toStdString();
    const QStringList first = alice.csvLines();
    ASSERT_GT(first.size(), 5);
    EXPECT_EQ(outboxFiles(alice).size(), 1);

    ASSERT_EQ(s_cluster->start(), QString());
    EXPECT_TRUE(storedKeys().isEmpty());
    ASSERT_TRUE(QFile::remove(alice.csvPath()));
    const CliResult next = alice.run(sobaRunArgs(sim, {u"港区"_s}, alice.csvPath()) << u"--store"_s << url());
    EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
    EXPECT_FALSE(next.err.contains(kKeptText)) << next.err.toStdString();
    EXPECT_TRUE(outboxFiles(alice).isEmpty());
    const QStringList second = alice.csvLines();
    ASSERT_FALSE(second.isEmpty());

    const QStringList stored = storedKeys();
    EXPECT_EQ(QSet<QString>(stored.begin(), stored.end()).size(), stored.size());
    EXPECT_EQ(QSet<QString>(stored.begin(), stored.end()), keysOfLines(first) + keysOfLines(second));

    // The outbox went with its transaction: a run that reaches the server
    // again sends nothing more.
    const CliResult check = alice.run({u"--store-check"_s, u"--store"_s, url()});
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
    EXPECT_FALSE(check.out.contains(u"outbox"_s)) << check.out.toStdString();
    EXPECT_EQ(storedKeys().size(), stored.size());
}

// A server that cannot be reached from the start: the same outbox, sent by
// --store-check once the server is there; a damaged outbox file is set
// aside and told, never sent and never in the way.
TEST_F(SharedOutboxCli, StoreCheckSendsTheOutboxAndSetsADamagedFileAside)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    CliRunner alice;
    member(alice);
    ASSERT_EQ(s_cluster->stop(), QString());
    const CliResult offline = alice.run(sobaRunArgs(sim, {u"千代田区"_s}, alice.csvPath()) << u"--store"_s << url());
    EXPECT_EQ(offline.exitCode, 0) << offline.err.toStdString();
    EXPECT_TRUE(offline.err.contains(u"共有ストア 127.0.0.1:%1/team に接続できませんでした。"_s.arg(s_cluster->port())))
        << offline.err.toStdString();
    EXPECT_EQ(offline.err.count(kKeptText), 1) << offline.err.toStdString();
    ASSERT_EQ(outboxFiles(alice).size(), 1);
    QFile damaged(QDir(alice.dataFolder()).filePath(u"shared_outbox/broken.outbox"_s));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{\"format\":1,\"keys\":[");
    damaged.close();

    ASSERT_EQ(s_cluster->start(), QString());
    const CliResult check = alice.run({u"--store-check"_s, u"--store"_s, url()});
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
    EXPECT_TRUE(check.out.contains(u"files sent from the outbox: 1\n"_s)) << check.out.toStdString();
    EXPECT_TRUE(check.err.contains(u"broken.outbox.damaged"_s)) << check.err.toStdString();
    EXPECT_EQ(outboxFiles(alice), QStringList{u"broken.outbox.damaged"_s});
    const QStringList stored = storedKeys();
    EXPECT_EQ(QSet<QString>(stored.begin(), stored.end()), keysOfLines(alice.csvLines()));
}

// --recover saves a failed run's records like a run's save: into the
// team's store too.
TEST_F(SharedOutboxCli, RecoverRecordsInTheSharedStore)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    CliRunner alice;
    member(alice);
    const CliResult failed =
        alice.run(sobaRunArgs(sim, {u"千代田区"_s}, alice.workFile(u"no/such/folder/out.csv"_s)) << u"--store"_s << url());
    ASSERT_EQ(failed.exitCode, 3) << failed.err.toStdString();
    EXPECT_TRUE(storedKeys().isEmpty());

    const CliResult recovered = alice.run({u"--recover"_s, u"--out"_s, alice.csvPath(), u"--store"_s, url()});
    EXPECT_EQ(recovered.exitCode, 0) << recovered.err.toStdString();
    ASSERT_GT(alice.csvLines().size(), 5);
    const QStringList stored = storedKeys();
    EXPECT_EQ(QSet<QString>(stored.begin(), stored.end()), keysOfLines(alice.csvLines()));
}

// The grants the help page gives a member are enough: once the owner's first
// connection made the tables, a member with only those grants runs with
// --skip-saved and records under their own name.
TEST_F(SharedOutboxCli, TheGrantsTheHelpNamesAreEnoughForAMember)
{
    QFile page(QStringLiteral(NARUTE_TEAM_HELP_PAGE));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch grants =
        QRegularExpression(u"<pre id=\"grants\">(.*?)</pre>"_s, QRegularExpression::DotMatchesEverythingOption)
            .match(QString::fromUtf8(page.readAll()));
    ASSERT_TRUE(grants.hasMatch());
    QString sql = grants.captured(1);
    sql.replace(u" member"_s, u" carol"_s).replace(u"ROLE owner"_s, u"ROLE alice"_s);

    Simulator sim;
    ASSERT_TRUE(sim.ready());
    CliRunner alice;
    member(alice);
    ASSERT_EQ(alice.run({u"--store-check"_s, u"--store"_s, url()}).exitCode, 0);
    ASSERT_EQ(s_cluster->admin(sql, u"team"_s), QString()) << sql.toStdString();

    CliRunner carol;
    member(carol, u"carol"_s);
    const CliResult run =
        carol.run(sobaRunArgs(sim, {u"千代田区"_s}, carol.csvPath())
                  << u"--skip-saved"_s << u"--claim"_s << u"7"_s << u"--skip-claimed"_s << u"--store"_s << url(u"carol"_s));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(u"共有ストア"_s)) << run.err.toStdString();
    ASSERT_GT(carol.csvLines().size(), 5);
    const QStringList members =
        s_cluster->values(u"SELECT DISTINCT member FROM narute_saved_keys"_s, u"team"_s);
    EXPECT_EQ(members, QStringList{u"carol"_s});
    EXPECT_EQ(storedKeys().size(), keysOfLines(carol.csvLines()).size());

    // Publishing an exclusion entry numbers it: the grants cover that too.
    const QString file = carol.workFile(u"do-not-contact.csv"_s);
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QStringEncoder(QStringEncoder::Utf8)(carol.csvLines().first() + u"\r\n"_s));
    }
    const CliResult published = carol.run({u"--publish-exclusions"_s, file, u"--store"_s, url(u"carol"_s)});
    EXPECT_EQ(published.exitCode, 0) << published.err.toStdString();
}
