// The store of saved listings at the size a team reaches over years: opening
// a store of a million listings (to count it, and with its keys for a run),
// checking a listing against it, and recording the listings of a
// 100,000-record export. The exclusion lists use the same keys in memory and
// are measured by the check.
//
// NARUTE_STORE_BENCH_LISTINGS sets the store size (the suite's smoke run
// uses a tiny one); the export is a tenth of it.

#include "storefixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace narute;
using namespace narute::bench;
using namespace Qt::StringLiterals;

namespace {

constexpr int kDefaultListings = 1000000;

int g_listings = kDefaultListings;

// One store of g_listings listings for the whole program, made once.
const QTemporaryDir &bigStore()
{
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        auto d = std::make_unique<QTemporaryDir>();
        fillStore(d->path(), g_listings);
        return d;
    }();
    return *dir;
}

void BM_OpenStore(benchmark::State &state)
{
    const QString folder = bigStore().path();
    qint64 listingsHeld = 0;
    for (auto _ : state) {
        SavedListingStore store;
        if (!store.open(folder).ok) {
            state.SkipWithError("store did not open");
            return;
        }
        state.PauseTiming();
        listingsHeld = store.count().value_or(0);
        state.ResumeTiming();
    }
    state.counters["listings"] = double(listingsHeld);
    state.counters["file_MiB"] = double(QFileInfo(QDir(folder).filePath(SavedListingStore::kFileName.toString())).size())
        / (1024 * 1024);
}

// The count the window shows at start and after every run.
void BM_CountStore(benchmark::State &state)
{
    SavedListingStore store;
    if (!store.open(bigStore().path()).ok) {
        state.SkipWithError("store did not open");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(store.count());
}

// What a run that leaves saved listings out pays before its first page:
// opening and reading every key.
void BM_OpenStoreWithKeys(benchmark::State &state)
{
    const QString folder = bigStore().path();
    for (auto _ : state) {
        SavedListingStore store;
        if (!store.open(folder).ok || !store.loadKeys().ok) {
            state.SkipWithError("store keys did not load");
            return;
        }
    }
}

// Half the listings checked were saved, half were not; the keys are made
// from the record on every check, as the run will do.
void BM_CheckListing(benchmark::State &state)
{
    SavedListingStore store;
    if (!store.open(bigStore().path()).ok || !store.loadKeys().ok) {
        state.SkipWithError("store did not open");
        return;
    }
    std::vector<RecData> probes;
    for (int i = 0; i < 1000; ++i)
        probes.push_back(listing(i % 2 == 0 ? i * 997 % g_listings : g_listings + i));
    size_t next = 0;
    int found = 0;
    for (auto _ : state) {
        found += store.contains(probes[next]);
        next = (next + 1) % probes.size();
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations());
}

// The listings of one export recorded in one transaction, into an empty
// store and into the big one (half of them saved there before).
void BM_RecordExport(benchmark::State &state)
{
    const bool intoBigStore = state.range(0) != 0;
    const int count = std::max(1, g_listings / 10);
    const std::vector<RecData> batch = listings(intoBigStore ? g_listings - count / 2 : 0, count);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir copy;
        if (intoBigStore) {
            const QString name = SavedListingStore::kFileName.toString();
            QFile::copy(QDir(bigStore().path()).filePath(name), copy.filePath(name));
        }
        SavedListingStore store;
        if (!store.open(copy.path()).ok) {
            state.SkipWithError("store did not open");
            return;
        }
        state.ResumeTiming();
        if (!store.record(batch, u"2026/02/01 09:00:00"_s).ok) {
            state.SkipWithError("recording failed");
            return;
        }
    }
    state.counters["records"] = count;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (const int n = qEnvironmentVariableIntValue("NARUTE_STORE_BENCH_LISTINGS"); n > 0)
        g_listings = n;

    benchmark::RegisterBenchmark("BM_OpenStore", BM_OpenStore)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CountStore", BM_CountStore)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_OpenStoreWithKeys", BM_OpenStoreWithKeys)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CheckListing", BM_CheckListing)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_RecordExport", BM_RecordExport)
        ->ArgName("into_big_store")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
