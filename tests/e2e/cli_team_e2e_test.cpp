// Two members of a team on one shared store: claims taken while both run
// at the same time never give one listing to both, and a customer file one
// member publishes keeps its listings out of the other's runs until it is
// withdrawn.

#include "e2esupport.h"
#include "pgcluster.h"
#include "sobarun.h"
#include "teamstoretest.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringEncoder>

#include <memory>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute::e2e;
using namespace narute::testing;
using namespace Qt::StringLiterals;

namespace {

// The sum of one of the log's per-area counts, -1 when no line has it.
int logCount(const QString &log, const QString &caption)
{
    int sum = -1;
    QRegularExpressionMatchIterator it = QRegularExpression(u"、"_s + caption + u":(\\d+)件"_s).globalMatch(log);
    while (it.hasNext())
        sum = std::max(sum, 0) + it.next().captured(1).toInt();
    return sum;
}

QSet<QString> lineSet(const QStringList &lines)
{
    return QSet<QString>(lines.cbegin(), lines.cend());
}

class TeamCli : public TeamStoreTest
{
protected:
    // alice owns the database and makes the tables; bob has only what a
    // member needs.
    static void SetUpTestSuite()
    {
        s_setupError = createTeam({u"alice"_s, u"bob"_s});
        if (!s_setupError.isEmpty())
            return;
        CliRunner alice;
        member(alice, u"alice"_s);
        const CliResult made = alice.run({u"--store-check"_s});
        if (made.exitCode != 0) {
            s_setupError = made.err;
            return;
        }
        s_setupError = s_cluster->admin(
            u"GRANT CONNECT ON DATABASE team TO bob; GRANT USAGE ON SCHEMA public TO bob;"
            "GRANT SELECT ON narute_schema_version TO bob;"
            "GRANT SELECT, INSERT, UPDATE ON narute_saved_keys, narute_team_exclusions, narute_claims TO bob;"
            "GRANT USAGE ON SEQUENCE narute_team_exclusions_entry_id_seq TO bob"_s,
            u"team"_s);
    }

    static void member(CliRunner &cli, const QString &name)
    {
        usePassword(cli, name);
        cli.environment().insert(u"NARUTE_STORE"_s, url(name));
    }
};

} // namespace

// alice reads 千代田区 and 中央区, bob 中央区 and 港区, both at once: a
// listing goes to the first to claim it, the other leaves it out, and
// together they hold every listing of the three areas.
TEST_F(TeamCli, MembersRunningAtOnceNeverBothGetAListing)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    CliRunner everyone;
    ASSERT_EQ(everyone.run(sobaRunArgs(sim, {u"千代田区"_s, u"中央区"_s, u"港区"_s}, everyone.csvPath())).exitCode, 0);
    const QSet<QString> all = lineSet(everyone.csvLines());
    ASSERT_GT(all.size(), 20);

    const QStringList team{u"--skip-saved"_s, u"--claim"_s, u"7"_s, u"--skip-claimed"_s};
    CliRunner alice;
    member(alice, u"alice"_s);
    CliRunner bob;
    member(bob, u"bob"_s);
    QProcess *a = alice.start(sobaRunArgs(sim, {u"千代田区"_s, u"中央区"_s}, alice.csvPath()) + team);
    const QString coverage = bob.workFile(u"coverage.csv"_s);
    QProcess *b = bob.start(sobaRunArgs(sim, {u"中央区"_s, u"港区"_s}, bob.csvPath()) + team
                            << u"--coverage"_s << coverage);
    ASSERT_TRUE(a->waitForFinished(180000));
    ASSERT_TRUE(b->waitForFinished(180000));
    const QString aLog = QString::fromUtf8(a->readAllStandardOutput());
    const QString bLog = QString::fromUtf8(b->readAllStandardOutput());
    ASSERT_EQ(a->exitCode(), 0) << a->readAllStandardError().toStdString();
    ASSERT_EQ(b->exitCode(), 0) << b->readAllStandardError().toStdString();

    const QSet<QString> aLines = lineSet(alice.csvLines());
    const QSet<QString> bLines = lineSet(bob.csvLines());
    EXPECT_FALSE(aLines.intersects(bLines)) << "in both files: " << QStringList(QSet(aLines).intersect(bLines).values()).join(u"\n"_s).toStdString();
    EXPECT_EQ(aLines + bLines, all);
    // 中央区 was read by both: the one who came second left out what the
    // other held, or had saved by then.
    const auto leftOut = [](const QString &log) {
        return logCount(log, u"担当中のため除外"_s) + logCount(log, u"保存済みのため除外"_s);
    };
    EXPECT_GT(leftOut(aLog) + leftOut(bLog), 0) << aLog.toStdString() << bLog.toStdString();
    EXPECT_EQ(logCount(aLog, u"チームの除外リスト該当"_s), -1) << aLog.toStdString();

    // The coverage table of a run with the store ends with the team's
    // columns, counting what the log lines count.
    QFile table(coverage);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    const QStringList rows = QString::fromUtf8(table.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].endsWith(u",備考,担当中で除外,チームの除外リストで除外"_s)) << rows[0].toStdString();
    int claimedInTable = 0;
    for (const QString &row : rows.mid(1)) {
        EXPECT_TRUE(row.endsWith(u",0"_s)) << row.toStdString();
        claimedInTable += row.section(u',', -2, -2).toInt();
    }
    EXPECT_EQ(claimedInTable, std::max(0, logCount(bLog, u"担当中のため除外"_s)));

    // A member's own claims never hide listings from that member.
    CliRunner aliceAgain;
    member(aliceAgain, u"alice"_s);
    const CliResult again = aliceAgain.run(sobaRunArgs(sim, {u"千代田区"_s}, aliceAgain.csvPath())
                                           << u"--claim"_s << u"7"_s << u"--skip-claimed"_s);
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(logCount(again.out, u"担当中のため除外"_s), 0) << again.out.toStdString();
    EXPECT_TRUE(lineSet(aliceAgain.csvLines()).subtract(aLines).isEmpty());
}

// alice publishes a do-not-contact file of one listing: bob's next run
// leaves it out; withdrawn, it comes back.
TEST_F(TeamCli, APublishedFileKeepsItsListingsFromEveryMember)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    CliRunner bob;
    member(bob, u"bob"_s);
    const QStringList shibuya{u"渋谷区"_s};
    ASSERT_EQ(bob.run(sobaRunArgs(sim, shibuya, bob.csvPath())).exitCode, 0);
    const QStringList before = bob.csvLines();
    ASSERT_GT(before.size(), 3);

    CliRunner alice;
    member(alice, u"alice"_s);
    const QString file = alice.workFile(u"do-not-contact.csv"_s);
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QStringEncoder(QStringEncoder::Utf8)(before[1] + u"\r\n"_s));
    }
    struct Step
    {
        QStringList args;
        QString said;
    };
    const Step publish{{u"--publish-exclusions"_s, file}, u"チームの除外リストに 1件 登録しました。"_s};
    const Step republish{{u"--publish-exclusions"_s, file}, u"チームの除外リストに 0件 登録しました。"_s};
    const Step withdraw{{u"--withdraw-exclusions"_s, file}, u"チームの除外リストから 1件 取り消しました。"_s};

    const auto runFor = [&](const Step &step) {
        const CliResult result = alice.run(step.args);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_TRUE(result.out.startsWith(step.said)) << result.out.toStdString();
    };
    const auto bobSees = [&] {
        QFile::remove(bob.csvPath());
        const CliResult run = bob.run(sobaRunArgs(sim, shibuya, bob.csvPath()));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return std::make_pair(bob.csvLines(), logCount(run.out, u"チームの除外リスト該当"_s));
    };

    runFor(publish);
    runFor(republish);
    QStringList without = before;
    without.removeAt(1);
    EXPECT_EQ(bobSees(), std::make_pair(without, 1));
    runFor(withdraw);
    EXPECT_EQ(bobSees(), std::make_pair(before, -1));
    // Published again after the withdrawal, it is an entry again.
    runFor(publish);
    EXPECT_EQ(bobSees().second, 1);
}

TEST_F(TeamCli, TeamOptionsNeedAStore)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    const QStringList options[] = {{u"--claim"_s, u"7"_s}, {u"--skip-claimed"_s}};
    for (const QStringList &option : options) {
        CliRunner cli;
        const CliResult run = cli.run(sobaRunArgs(sim, {u"千代田区"_s}, cli.csvPath()) + option);
        EXPECT_EQ(run.exitCode, 2) << option.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(u"共有ストアが必要です"_s)) << run.err.toStdString();
        EXPECT_TRUE(sim.requests().isEmpty());
    }
    CliRunner cli;
    const CliResult publish = cli.run({u"--publish-exclusions"_s, cli.workFile(u"none.csv"_s)});
    EXPECT_EQ(publish.exitCode, 2);
    EXPECT_TRUE(publish.err.contains(u"--store か NARUTE_STORE"_s)) << publish.err.toStdString();
}
