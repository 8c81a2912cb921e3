// The team's claims and exclusion entries on a throw-away PostgreSQL
// cluster, asked the way a run asks them: one page at a time.

#include "store/listingkeys.h"
#include "store/sharedstore.h"
#include "store/storeaddress.h"

#include "pgcluster.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <memory>

#include <gtest/gtest.h>

using namespace narute;
using namespace narute::testing;
using namespace Qt::StringLiterals;

namespace {

// A listing of the given phone numbers: one key each.
ListingKeys numbers(const QStringList &phones)
{
    // Only the phone list is filled in and every other argument is left empty, so the listing's
    // keys come from its numbers alone.
    return keysOf(QStringView(), {}, phones, {});
}

// One throw-away cluster serves every test in the suite. A failure while building it is kept in
// s_error instead of aborting, and SetUp turns it into a failed assertion in each test.
class SharedClaims : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // If the cluster never becomes ready, setup stops here and SetUp reports the cluster's own
        // error.
        s_cluster = std::make_unique<PgCluster>();
        if (!s_cluster->ready())
            return;
        // Both roles log in with the password 'pw'. "team" is the database most tests share, and
        // "old" is left empty for the version-one upgrade test. The first statement that fails
        // ends setup with its message.
        for (const QString &sql : {u"CREATE ROLE alice LOGIN PASSWORD 'pw'; CREATE ROLE bob LOGIN PASSWORD 'pw'"_s,
                                   u"CREATE DATABASE team OWNER alice"_s, u"CREATE DATABASE old OWNER alice"_s}) {
            s_error = s_cluster->admin(sql);
            if (!s_error.isEmpty())
                return;
        }
        // The addresses carry no password, so libpq takes this one for every connection the tests
        // open.
        qputenv("PGPASSWORD", "pw");
        // Opening the store as alice builds its tables in "team" before the grant. GRANT ON ALL
        // TABLES covers only tables that already exist, so the grant must come after the open for
        // bob's runs to reach the same tables.
        SharedStore made;
        s_error = made.open(address(u"alice"_s)).reason;
        if (s_error.isEmpty())
            s_error = s_cluster->admin(u"GRANT ALL ON ALL TABLES IN SCHEMA public TO bob;"
                                       "GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO bob"_s,
                                       u"team"_s);
    }
    static void TearDownTestSuite() { s_cluster.reset(); }

    void SetUp() override
    {
        // Checking here rather than in SetUpTestSuite lets each test report why the shared setup
        // failed.
        ASSERT_TRUE(s_cluster->ready()) << s_cluster->error().toStdString();
        ASSERT_TRUE(s_error.isEmpty()) << s_error.toStdString();
    }

    // The address is built from the cluster's URL through the same parser a configured address
    // goes through.
    static StoreAddress address(const QString &user, const QString &database = u"team"_s)
    {
        return *parseStoreAddress(s_cluster->url(user, database)).address;
    }

    // A member's run asks about one page holding the listing.
    static std::unique_ptr<SharedStore> ask(const QString &member, const ListingKeys &listing,
                                            const TeamScreening &screening)
    {
        // Each call opens a fresh store as the member and checks one page that holds only this
        // listing. The caller then asks that store about the listing. EXPECT is used instead of
        // ASSERT because this helper returns a value.
        auto store = std::make_unique<SharedStore>();
        EXPECT_TRUE(store->open(address(member)).ok);
        EXPECT_TRUE(store->checkPage({PageListing{listing.hashes(), true}}, screening).ok);
        return store;
    }

    // One value of a query as the database's owner.
    static QVariant value(const QString &sql, const QString &database = u"team"_s)
    {
        // A unique connection name keeps repeated calls apart in Qt's connection registry. The
        // inner block destroys the query and the handle before removeDatabase, which Qt needs in
        // order to drop the connection while it is unused.
        const QString name = QUuid::createUuid().toString();
        QVariant answer;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QPSQL"_s, name);
            db.setHostName(u"127.0.0.1"_s);
            db.setPort(s_cluster->port());
            db.setDatabaseName(database);
            db.setUserName(u"alice"_s);
            EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
            QSqlQuery query(db);
            EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
            // Only the first column of the first row is kept, and the QVariant stays invalid when
            // the query returns no row.
            if (query.next())
                answer = query.value(0);
        }
        QSqlDatabase::removeDatabase(name);
        return answer;
    }

    static inline std::unique_ptr<PgCluster> s_cluster;
    static inline QString s_error;
};

} // namespace

// The steps run in order on one database, and each step depends on what the earlier steps left
// behind.
TEST_F(SharedClaims, FirstClaimWinsUntilItRunsOut)
{
    // The two screenings differ only in the second field, 7 against 0. The steps expect a run with
    // 7 to take claims and a run with 0 to only see them.
    const TeamScreening claim{false, 7, true, u"2026/12/13 9:00:00"_s};
    const TeamScreening look{false, 0, true, u"2026/12/13 9:00:00"_s};
    const ListingKeys one = numbers({u"03-1111-0001"_s});
    const ListingKeys held = numbers({u"03-1111-0002"_s});
    const ListingKeys both = numbers({u"03-1111-0003"_s, u"03-1111-0002"_s});
    const ListingKeys spare = numbers({u"03-1111-0003"_s});
    struct Step
    {
        const char *what;
        QString member;
        const ListingKeys *listing;
        TeamScreening screening;
        bool heldByOther;
        QString sqlBefore;
    };
    // The order matters. Step five expires every claim, so bob can take the listing. Step seven
    // gives bob key 0002. In step eight alice's listing holds keys 0003 and 0002, so it counts as
    // bob's. Step nine then shows that alice took nothing on 0003.
    const Step steps[] = {
        {"alice claims first", u"alice"_s, &one, claim, false, {}},
        {"bob comes second", u"bob"_s, &one, claim, true, {}},
        {"alice's own claim never hides it from her", u"alice"_s, &one, claim, false, {}},
        {"bob only looks", u"bob"_s, &one, look, true, {}},
        {"the claim runs out: bob takes it", u"bob"_s, &one, claim, false,
         u"UPDATE narute_claims SET until = now() - interval '1 day'"_s},
        {"alice now finds it bob's", u"alice"_s, &one, look, true, {}},
        {"bob holds one key", u"bob"_s, &held, claim, false, {}},
        {"a listing with a key bob holds is his", u"alice"_s, &both, claim, true, {}},
        {"and its other key was not taken", u"bob"_s, &spare, claim, false, {}},
    };
    for (const Step &step : steps) {
        if (!step.sqlBefore.isEmpty()) {
            // With RETURNING 1 the UPDATE yields one row per claim it changed. The value is
            // therefore valid only if at least one claim was actually moved into the past.
            ASSERT_TRUE(value(step.sqlBefore + u" RETURNING 1"_s).isValid()) << step.what;
        }
        const auto store = ask(step.member, *step.listing, step.screening);
        EXPECT_EQ(store->heldByOther(*step.listing), step.heldByOther) << step.what;
    }
    // The hash is cast to qint64 so its bits match the signed bigint column. The only live claim
    // on 0003 must be bob's from step nine.
    EXPECT_EQ(value(u"SELECT member FROM narute_claims WHERE until > now() AND key_hash = %1"_s.arg(
                  qint64(spare.hashes()[0])))
                  .toString(),
              u"bob"_s);
}

// A run that wrote no file lets go of its own claims, and of no others.
TEST_F(SharedClaims, ReleasedClaimsReturnToEveryone)
{
    const ListingKeys mine = numbers({u"03-2222-0001"_s});
    const ListingKeys earlier = numbers({u"03-2222-0002"_s});
    // The returned store is dropped at once, but bob's claim from the earlier run stays in the
    // database.
    ask(u"bob"_s, earlier, {false, 7, true, u"2026/12/12 9:00:00"_s});
    const auto run = ask(u"bob"_s, mine, {false, 7, true, u"2026/12/13 9:00:00"_s});
    // The claims released are those of the run started at 2026/12/13 9:00:00. The claim from the
    // 12/12 run belongs to another run start and must survive.
    ASSERT_TRUE(run->releaseClaims(u"2026/12/13 9:00:00"_s).ok);
    const TeamScreening alice{false, 7, true, u"2026/12/13 9:30:00"_s};
    EXPECT_FALSE(ask(u"alice"_s, mine, alice)->heldByOther(mine));
    EXPECT_TRUE(ask(u"alice"_s, earlier, alice)->heldByOther(earlier));
}

TEST_F(SharedClaims, ExclusionEntriesAreWithdrawnNeverDeleted)
{
    const ListingKeys a = numbers({u"03-3333-0001"_s});
    const ListingKeys b = numbers({u"03-3333-0002"_s, u"03-3333-0003"_s});
    // The file holds two listings with three keys between them. The counts below go by listing,
    // not by key: publishing this file yields 2.
    const std::vector<std::vector<quint64>> file{a.hashes(), b.hashes()};
    SharedStore alice;
    ASSERT_TRUE(alice.open(address(u"alice"_s)).ok);
    SharedStore bob;
    ASSERT_TRUE(bob.open(address(u"bob"_s)).ok);
    // Each check opens its own store as bob with a default screening and asks only whether the
    // keys are excluded by the team.
    const auto excluded = [&](const ListingKeys &keys) {
        return ask(u"bob"_s, keys, TeamScreening{})->teamExcluded(keys);
    };
    // The count starts at -1, so an action that never sets it fails the first comparison.
    qint64 count = -1;
    struct Step
    {
        const char *what;
        std::function<FileWriteResult()> action;
        qint64 count;
        bool aExcluded;
        bool bExcluded;
    };
    // Publishing entries that are already active adds none, and withdrawing entries that are
    // already withdrawn changes none. Adding b again after its withdrawal creates a new entry,
    // counted as 1.
    const Step steps[] = {
        {"published", [&] { return alice.publishExclusions(file, u"dnc.csv"_s, &count); }, 2, true, true},
        {"published again: the entries stay as they are",
         [&] { return alice.publishExclusions(file, u"dnc.csv"_s, &count); }, 0, true, true},
        {"b withdrawn", [&] { return bob.withdrawExclusions({b.hashes()}, &count); }, 1, true, false},
        {"withdrawn again: nothing to withdraw", [&] { return bob.withdrawExclusions({b.hashes()}, &count); }, 0,
         true, false},
        {"b added again", [&] { return bob.publishExclusions({b.hashes()}, u"again.csv"_s, &count); }, 1, true,
         true},
    };
    for (const Step &step : steps) {
        ASSERT_TRUE(step.action().ok) << step.what;
        EXPECT_EQ(count, step.count) << step.what;
        EXPECT_EQ(excluded(a), step.aExcluded) << step.what;
        EXPECT_EQ(excluded(b), step.bExcluded) << step.what;
    }
    // Who added and withdrew stays: b's first key has its withdrawn entry
    // and the new one.
    const QString key = QString::number(qint64(b.hashes()[0]));
    // The rows are ordered by entry_id. concat_ws skips a NULL, so the active second entry ends
    // after its added_by without a trailing slash.
    EXPECT_EQ(value(u"SELECT string_agg(concat_ws('/', source_file, added_by, withdrawn_by), ',' ORDER BY entry_id)"
                    " FROM narute_team_exclusions WHERE key_hash = "_s + key)
                  .toString(),
              u"dnc.csv/alice/bob,again.csv/bob"_s);
    // Exactly one of the key's entries carries bob's withdrawal, which shows the withdrawn row was
    // kept rather than deleted.
    EXPECT_EQ(value(u"SELECT count(*) FROM narute_team_exclusions WHERE withdrawn_at IS NOT NULL"
                    " AND withdrawn_by = 'bob' AND key_hash = "_s + key)
                  .toInt(),
              1);
}

// A store the first version made gets the new tables in place, and keeps
// what it holds.
TEST_F(SharedClaims, AVersionOneStoreIsUpgradedInPlace)
{
    const ListingKeys saved = numbers({u"03-4444-0001"_s});
    const QString hash = QString::number(qint64(saved.hashes()[0]));
    // SET ROLE makes alice own the hand-built version-one tables. Bob gets only the privileges
    // that version had. The saved row belongs to a member with no role, so it can only have come
    // from the old data.
    ASSERT_EQ(s_cluster->admin(u"SET ROLE alice;"
                               "CREATE TABLE narute_schema_version (version integer NOT NULL);"
                               "INSERT INTO narute_schema_version VALUES (1);"
                               "CREATE TABLE narute_saved_keys (key_hash bigint PRIMARY KEY, member text NOT NULL,"
                               " run_start text NOT NULL, file_name text NOT NULL,"
                               " saved_at timestamptz NOT NULL DEFAULT now());"
                               "GRANT CONNECT ON DATABASE old TO bob; GRANT USAGE ON SCHEMA public TO bob;"
                               "GRANT SELECT ON narute_schema_version TO bob;"
                               "GRANT SELECT, INSERT, UPDATE ON narute_saved_keys TO bob;"
                               "INSERT INTO narute_saved_keys VALUES ("_s
                                   + hash + u", 'carol', '2026/01/05 8:00:00', 'old.csv')"_s,
                               u"old"_s),
              QString());
    SharedStore store;
    // Opening as the owner upgrades the store to version 2 in place.
    ASSERT_TRUE(store.open(address(u"alice"_s, u"old"_s)).ok);
    EXPECT_EQ(store.schemaVersion(), 2);
    ASSERT_TRUE(store.checkPage({PageListing{saved.hashes(), true}}, {true, 7, true, u"2026/12/13 9:00:00"_s}).ok);
    // The listing saved before the upgrade is still found afterwards.
    EXPECT_TRUE(store.contains(saved));
    EXPECT_EQ(value(u"SELECT version FROM narute_schema_version"_s, u"old"_s).toInt(), 2);
    // Saved and skipped: nobody claims it.
    EXPECT_EQ(value(u"SELECT count(*) FROM narute_claims"_s, u"old"_s).toInt(), 0);
    // bob, who could record saved listings before, may use the new tables.
    SharedStore bob;
    ASSERT_TRUE(bob.open(address(u"bob"_s, u"old"_s)).ok);
    const ListingKeys fresh = numbers({u"03-4444-0002"_s});
    // Bob reaches the new claim and exclusion tables through privileges granted during the
    // upgrade, not through the version-one grants above.
    ASSERT_TRUE(bob.checkPage({PageListing{fresh.hashes(), true}}, {true, 7, true, u"2026/12/13 9:00:00"_s}).ok);
    qint64 added = 0;
    ASSERT_TRUE(bob.publishExclusions({fresh.hashes()}, u"dnc.csv"_s, &added).ok);
    EXPECT_EQ(added, 1);
    // The saved listing took no claim, so bob's fresh listing holds the only claim in the table.
    EXPECT_EQ(value(u"SELECT member FROM narute_claims"_s, u"old"_s).toString(), u"bob"_s);
}
