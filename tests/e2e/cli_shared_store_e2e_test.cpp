// narute-cli with the team's shared store on a throw-away PostgreSQL
// cluster: --store-check for a member who made the tables and one who may
// only use them, failures that name the server and the reason, and one
// member's --skip-saved run leaving out what another saved.

#include "e2esupport.h"
#include "pgcluster.h"
#include "sobarun.h"
#include "teamstoretest.h"

#include <QFile>
#include <QRegularExpression>

#include <memory>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute::e2e;
using namespace narute::testing;
using namespace Qt::StringLiterals;

namespace {

int savedOut(const QString &log)
{
    const QRegularExpressionMatch m = QRegularExpression(u"、保存済みのため除外:(\\d+)件"_s).match(log);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

class SharedStoreCli : public TeamStoreTest
{
protected:
    // alice owns the database and makes the tables with her first
    // connection; bob gets only what a member needs.
    static void SetUpTestSuite()
    {
        s_setupError = createTeam({u"alice"_s, u"bob"_s, u"dana"_s});
        if (!s_setupError.isEmpty())
            return;
        CliRunner alice;
        member(alice, u"alice"_s);
        const CliResult made = alice.run({u"--store-check"_s, u"--store"_s, url(u"alice"_s)});
        if (made.exitCode != 0) {
            s_setupError = made.err;
            return;
        }
        s_setupError = s_cluster->admin(u"GRANT CONNECT ON DATABASE team TO bob;"
                                        "GRANT USAGE ON SCHEMA public TO bob;"
                                        "GRANT SELECT ON narute_schema_version TO bob;"
                                        "GRANT SELECT, INSERT, UPDATE ON narute_saved_keys, narute_team_exclusions,"
                                        " narute_claims TO bob;"
                                        // dana may connect but not read the keys.
                                        "GRANT CONNECT ON DATABASE team TO dana;"
                                        "GRANT USAGE ON SCHEMA public TO dana;"
                                        "GRANT SELECT ON narute_schema_version TO dana"_s,
                                        u"team"_s);
    }

    static void member(CliRunner &cli, const QString &name) { usePassword(cli, name); }
};

} // namespace

TEST_F(SharedStoreCli, StoreCheckTellsTheSchemaAndTheMember)
{
    CliRunner alice;
    member(alice, u"alice"_s);
    const CliResult own = alice.run({u"--store-check"_s, u"--store"_s, url(u"alice"_s)});
    EXPECT_EQ(own.exitCode, 0) << own.err.toStdString();
    EXPECT_EQ(own.out, u"共有ストア / shared store: 127.0.0.1:%1/team\n"
                       "接続 / server: 応答あり / answers\n"
                       "スキーマの版 / schema version: 2\n"
                       "メンバー名 / member: alice\n"_s.arg(s_cluster->port()));

    // bob may only read and write the tables; his address comes from
    // NARUTE_STORE and his password from a password file.
    CliRunner bob;
    const QString passFile = bob.workFile(u"pgpass"_s);
    QFile pass(passFile);
    ASSERT_TRUE(pass.open(QIODevice::WriteOnly));
    pass.write(u"127.0.0.1:%1:team:bob:bob-pw\n"_s.arg(s_cluster->port()).toUtf8());
    pass.close();
    pass.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    bob.environment().insert(u"PGPASSFILE"_s, passFile);
    bob.environment().insert(u"NARUTE_STORE"_s, url(u"bob"_s));
    const CliResult restricted = bob.run({u"--store-check"_s});
    EXPECT_EQ(restricted.exitCode, 0) << restricted.err.toStdString();
    EXPECT_TRUE(restricted.out.contains(u"スキーマの版 / schema version: 2\nメンバー名 / member: bob\n"_s))
        << restricted.out.toStdString();
}

TEST_F(SharedStoreCli, FailuresNameTheServerAndTheReason)
{
    struct Case
    {
        const char *what;
        QString address;
        QString password;
        int exitCode;
        QString server;
        QString reason;
    };
    const quint16 port = s_cluster->port();
    const Case cases[] = {
        {"wrong password", url(u"alice"_s), u"nope"_s, 3, u"127.0.0.1:%1/team"_s.arg(port),
         u"password authentication failed for user \"alice\""_s},
        {"no such database", s_cluster->url(u"alice"_s, u"elsewhere"_s), u"alice-pw"_s, 3,
         u"127.0.0.1:%1/elsewhere"_s.arg(port), u"database \"elsewhere\" does not exist"_s},
        {"refused", u"postgresql://alice@127.0.0.1:1/team"_s, u"alice-pw"_s, 3, u"127.0.0.1:1/team"_s,
         u"Connection refused"_s},
        {"password in the address", u"postgresql://alice:alice-pw@127.0.0.1/team"_s, QString(), 2, QString(),
         u"パスワードは書けません"_s},
    };
    for (const Case &c : cases) {
        CliRunner cli;
        cli.environment().insert(u"PGPASSWORD"_s, c.password);
        const CliResult result = cli.run({u"--store-check"_s, u"--store"_s, c.address});
        EXPECT_EQ(result.exitCode, c.exitCode) << c.what;
        EXPECT_TRUE(result.out.isEmpty()) << c.what;
        EXPECT_TRUE(result.err.contains(c.server)) << c.what << ": " << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.reason)) << c.what << ": " << result.err.toStdString();
    }
}

// What alice saved, bob's --skip-saved run leaves out though his own data
// folder never saw it; saving the same listings again, or both at once,
// fails no one.
TEST_F(SharedStoreCli, SkipSavedLeavesOutWhatAnotherMemberSaved)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    CliRunner alice;
    member(alice, u"alice"_s);
    const CliResult saved =
        alice.run(sobaRunArgs(sim, {u"千代田区"_s}, alice.csvPath()) << u"--store"_s << url(u"alice"_s));
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    const qsizetype chiyoda = alice.csvLines().size();
    ASSERT_GT(chiyoda, 5);

    CliRunner bob;
    member(bob, u"bob"_s);
    bob.environment().insert(u"NARUTE_STORE"_s, url(u"bob"_s));
    const CliResult skipped = bob.run(sobaRunArgs(sim, {u"千代田区"_s}, bob.csvPath()) << u"--skip-saved"_s);
    EXPECT_EQ(skipped.exitCode, 0) << skipped.err.toStdString();
    EXPECT_EQ(savedOut(skipped.out), chiyoda) << skipped.out.toStdString();
    EXPECT_FALSE(QFile::exists(bob.csvPath()));

    // Both save the neighbouring area at the same time: each run ends
    // normally, and each listing is recorded once, under one member.
    QProcess *a =
        alice.start(sobaRunArgs(sim, {u"中央区"_s}, alice.workFile(u"chuo.csv"_s)) << u"--store"_s << url(u"alice"_s));
    QProcess *b = bob.start(sobaRunArgs(sim, {u"中央区"_s}, bob.workFile(u"chuo.csv"_s)));
    ASSERT_TRUE(a->waitForFinished(120000));
    ASSERT_TRUE(b->waitForFinished(120000));
    EXPECT_EQ(a->exitCode(), 0) << a->readAllStandardError().toStdString();
    EXPECT_EQ(b->exitCode(), 0) << b->readAllStandardError().toStdString();

    CliRunner carol;
    member(carol, u"alice"_s);
    const CliResult both = carol.run(sobaRunArgs(sim, {u"中央区"_s}, carol.csvPath())
                                     << u"--skip-saved"_s << u"--store"_s << url(u"alice"_s));
    EXPECT_EQ(both.exitCode, 0) << both.err.toStdString();
    EXPECT_FALSE(QFile::exists(carol.csvPath()));
    EXPECT_GT(savedOut(both.out), 5) << both.out.toStdString();
}

// A store that cannot be asked keeps nothing out silently: the run goes on
// with every listing and says why before the save.
TEST_F(SharedStoreCli, AStoreThatCannotBeAskedIsTold)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    CliRunner alice;
    member(alice, u"alice"_s);
    ASSERT_EQ(alice.run(sobaRunArgs(sim, {u"千代田区"_s}, alice.csvPath()) << u"--store"_s << url(u"alice"_s)).exitCode, 0);

    CliRunner dana;
    member(dana, u"dana"_s);
    const CliResult run =
        dana.run(sobaRunArgs(sim, {u"千代田区"_s}, dana.csvPath()) << u"--skip-saved"_s << u"--store"_s << url(u"dana"_s));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(dana.csvLines(), alice.csvLines());
    EXPECT_TRUE(run.err.contains(u"共有ストア 127.0.0.1:%1/team に保存済みかどうかを問い合わせできませんでした。"_s.arg(
        s_cluster->port())))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(u"permission denied"_s)) << run.err.toStdString();
}
