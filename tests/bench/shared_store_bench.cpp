// The team's shared store at the size a team reaches: a table of 10,000,000
// keys on a throw-away PostgreSQL cluster, filled on the server with
// generate_series. Measured: a page's look-up (one round trip per page, 50
// listings as a result page holds, and a run's 1,000 at once), recording the
// listings of a 100,000-record file, and the window's count.
//
// NARUTE_SHARED_BENCH_KEYS sets the table's size and
// NARUTE_SHARED_BENCH_RECORDS the recorded file's (the suite's smoke run
// uses small ones). Each benchmark fails when the table does not hold the
// size asked for.

#include "storefixtures.h"

#include "pgcluster.h"

#include "store/listingkeys.h"
#include "store/sharedstore.h"
#include "store/storeaddress.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

using namespace narute;
using namespace narute::bench;
using namespace narute::testing;
using namespace Qt::StringLiterals;

namespace {

qint64 g_keys = 10000000;
int g_records = 100000;
// Listings of the look-ups and recordings come from here on, each used once.
int g_nextListing = 0;
// A benchmark failed: the program's exit status says so.
bool g_failed = false;

void fail(benchmark::State &state, const std::string &why)
{
    g_failed = true;
    state.SkipWithError(why.c_str());
}

struct Team
{
    std::unique_ptr<PgCluster> cluster;
    std::optional<StoreAddress> address;
    QString error;
};

// The cluster, its tables made by the program and filled on the server.
Team &team()
{
    static Team t = [] {
        Team made;
        made.cluster = std::make_unique<PgCluster>();
        if (!made.cluster->ready()) {
            made.error = made.cluster->error();
            return made;
        }
        made.error = made.cluster->admin(u"CREATE ROLE bench LOGIN PASSWORD 'bench-pw'"_s);
        if (made.error.isEmpty())
            made.error = made.cluster->admin(u"CREATE DATABASE team OWNER bench"_s);
        if (!made.error.isEmpty())
            return made;
        qputenv("PGPASSWORD", "bench-pw");
        made.address = parseStoreAddress(made.cluster->url(u"bench"_s, u"team"_s)).address;
        SharedStore store;
        const FileWriteResult opened = store.open(*made.address);
        if (!opened.ok) {
            made.error = opened.reason;
            return made;
        }
        // 64-bit key hashes like the program's: hashtextextended spreads
        // them over the whole range.
        made.error = made.cluster->admin(
            u"INSERT INTO narute_saved_keys (key_hash, member, run_start, file_name)"
            " SELECT hashtextextended('bench' || g, 0), 'bench', '2026/01/01 9:00:00', 'bench.csv'"
            " FROM generate_series(1, %1) g ON CONFLICT DO NOTHING; ANALYZE narute_saved_keys"_s.arg(g_keys),
            u"team"_s);
        return made;
    }();
    return t;
}

// The table's rows now; -1 when it cannot be counted.
qint64 rowsHeld()
{
    const QStringList rows = team().cluster->values(u"SELECT count(*) FROM narute_saved_keys"_s, u"team"_s);
    return rows.isEmpty() ? -1 : rows[0].toLongLong();
}

// Opens a store on the filled table; false (with the benchmark failed) when
// the table is not there or smaller than asked.
bool openFilled(benchmark::State &state, SharedStore &store)
{
    if (!team().error.isEmpty()) {
        fail(state, team().error.toStdString());
        return false;
    }
    // Hash collisions among the generated keys are possible but rare: a
    // handful in ten million would still be the size asked.
    if (rowsHeld() < g_keys * 999 / 1000) {
        fail(state, "the table holds fewer keys than asked");
        return false;
    }
    if (!store.open(*team().address).ok) {
        fail(state, "the store did not open");
        return false;
    }
    return true;
}

std::vector<ListingKeys> keysOfListings(int count)
{
    std::vector<ListingKeys> keys;
    keys.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        keys.push_back(keysOf(listing(g_nextListing++)));
    return keys;
}

// One look-up of state.range(0) listings not asked before: one statement,
// one round trip.
void BM_LookUpPage(benchmark::State &state)
{
    SharedStore store;
    if (!openFilled(state, store))
        return;
    const int perPage = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<ListingKeys> page = keysOfListings(perPage);
        state.ResumeTiming();
        if (!store.lookUp(page).ok) {
            fail(state, "look-up failed");
            return;
        }
    }
    state.counters["keys_in_table"] = double(g_keys);
}
BENCHMARK(BM_LookUpPage)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Recording the listings of one written file, as a run does after the save.
void BM_RecordFile(benchmark::State &state)
{
    SharedStore store;
    if (!openFilled(state, store))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        QList<RecData> records;
        records.reserve(g_records);
        for (int i = 0; i < g_records; ++i)
            records.append(listing(g_nextListing++));
        const RecordSource source(std::move(records));
        state.ResumeTiming();
        if (!store.record(source, u"2026/12/13 9:00:00"_s, u"bench.csv"_s).ok) {
            fail(state, "recording failed");
            return;
        }
    }
    state.counters["listings"] = double(g_records);
}
BENCHMARK(BM_RecordFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The window's count: the server's estimate once the table is large.
void BM_TeamCount(benchmark::State &state)
{
    SharedStore store;
    if (!openFilled(state, store))
        return;
    std::optional<SharedStore::KeyCount> count;
    for (auto _ : state)
        count = store.keyCount();
    if (!count) {
        fail(state, "no count");
        return;
    }
    state.counters["keys"] = double(count->keys);
    state.counters["estimated"] = count->estimated ? 1 : 0;
}
BENCHMARK(BM_TeamCount)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (const QByteArray keys = qgetenv("NARUTE_SHARED_BENCH_KEYS"); !keys.isEmpty())
        g_keys = keys.toLongLong();
    if (const QByteArray records = qgetenv("NARUTE_SHARED_BENCH_RECORDS"); !records.isEmpty())
        g_records = records.toInt();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_failed ? 1 : 0;
}
