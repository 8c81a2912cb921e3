// After a run, narute-cli reads the run's journal once: the reading that
// writes the file also records its listings in the store of saved listings
// and in the team's shared store. The same holds for --recover.

#include "e2esupport.h"
#include "fileopenwatch.h"
#include "savedkeys.h"
#include "sobarun.h"
#include "teamstoretest.h"

#include "journal/journalfolder.h"
#include "store/savedlistingstore.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <functional>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute;
using namespace narute::e2e;
using namespace narute::testing;
using namespace Qt::StringLiterals;

namespace {

QStringList sobaArgs(const Simulator &sim, const QString &csv)
{
    return sobaRunArgs(sim, {u"千代田区"_s, u"中央区"_s}, csv);
}

class OneReading : public TeamStoreTest
{
protected:
    static void SetUpTestSuite() { s_setupError = createTeam({u"alice"_s}); }

    // Each case records into a database of its own, so that a key one case
    // recorded first never hides another's.
    QString freshTeam(const QString &database)
    {
        const QString error = s_cluster->admin(u"CREATE DATABASE "_s + database + u" OWNER alice"_s);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return s_cluster->url(u"alice"_s, database);
    }
    QSet<QString> teamKeys(const QString &database, const QString &fileName) const
    {
        const QStringList keys = s_cluster->values(
            u"SELECT key_hash FROM narute_saved_keys WHERE file_name = '"_s + fileName + u"'"_s, database);
        return QSet<QString>(keys.cbegin(), keys.cend());
    }
};

struct Case
{
    const char *name;
    // What leaves the journal to read, before the watch begins.
    std::function<void(CliRunner &cli, const Simulator &sim)> before;
    // Runs what is measured against the team at store; the file written.
    std::function<QString(CliRunner &cli, const Simulator &sim, const QString &store)> save;
    // The journal's readings it takes: the one that writes the file; for a
    // recovery also the one that finds the journal (and gives the files it
    // names to the start-up clean-up), and the reopenings for the marks that
    // go into it, each of which reads only where its last whole line ends.
    int readings;
};

} // namespace

TEST_F(OneReading, TheJournalIsReadOnceForTheFileAndBothStores)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    const QList<Case> cases{
        {"a run", [](CliRunner &, const Simulator &) {},
         [](CliRunner &cli, const Simulator &sim, const QString &store) {
             const CliResult run = cli.run(sobaArgs(sim, cli.csvPath()) << u"--store"_s << store);
             EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
             return cli.csvPath();
         },
         1},
        {"--recover",
         [](CliRunner &cli, const Simulator &sim) {
             // A file that cannot be written leaves the records in the journal.
             const CliResult failed = cli.run(sobaArgs(sim, cli.workFile(u"no-such-folder/out.csv"_s)));
             EXPECT_EQ(failed.exitCode, 3) << failed.err.toStdString();
         },
         [](CliRunner &cli, const Simulator &, const QString &store) {
             const QString recovered = cli.workFile(u"recovered.csv"_s);
             const CliResult recover = cli.run({u"--recover"_s, u"--out"_s, recovered, u"--store"_s, store});
             EXPECT_EQ(recover.exitCode, 0) << recover.err.toStdString();
             return recovered;
         },
         4},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CliRunner cli;
        usePassword(cli, u"alice"_s);
        const QString database = u"one_reading_"_s + QString::number(n++);
        const QString store = freshTeam(database);
        // A data folder that saved before: its store is there.
        ASSERT_TRUE(SavedListingStore().open(cli.dataFolder()).ok);
        const QString journals = journalFolderOf(cli.dataFolder());
        ASSERT_TRUE(QDir().mkpath(journals));
        c.before(cli, sim);
        FileOpenWatch watch(journals);
        ASSERT_TRUE(watch.ready());

        const QString written = c.save(cli, sim, store);

        const QStringList read = watch.filesRead();
        ASSERT_EQ(read.size(), 1) << read.join(u' ').toStdString();
        EXPECT_EQ(watch.readings(read[0]), c.readings);
        // Both stores hold the listings of the file, and nothing else.
        const QSet<QString> expected = fileKeys(written);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(savedKeys(cli.dataFolder()), expected);
        EXPECT_EQ(teamKeys(database, QFileInfo(written).fileName()), expected);
    }
}
