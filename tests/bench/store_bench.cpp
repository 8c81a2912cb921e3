// The store of saved listings at the size a team reaches over years: opening
// a store of a million listings, checking a listing against it, and
// recording the listings of a 100,000-record export. The exclusion lists use
// the same keys in memory and are measured by the check.
//
// NARUTE_STORE_BENCH_LISTINGS sets the store size (the suite's smoke run
// uses a tiny one); the export is a tenth of it.

#include "store/savedlistingstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

constexpr int kDefaultListings = 1000000;
constexpr int kBatch = 100000;

int g_listings = kDefaultListings;

const QString kCities[] = {u"千代田区"_s, u"中央区"_s, u"港区"_s, u"新宿区"_s, u"渋谷区"_s};

// Listing i as a run saves it: every listing a name, number and street;
// every third a mail address, every seventh a fax line instead of a phone.
RecData listing(int i)
{
    const QString n = QString::number(i);
    const QString number = u"0"_s + QString::number(3 + i % 7) + u'-' + QString::number(i / 10000).rightJustified(4, u'0')
        + u'-' + QString::number(i % 10000).rightJustified(4, u'0');
    RecData rec;
    rec[FieldName] = u"株式会社テスト商店"_s + n;
    rec[FieldLineType] = i % 7 == 0 ? u"Fax兼用"_s : u"代表"_s;
    rec[i % 7 == 0 ? FieldFax : FieldPhone] = number;
    rec[FieldPostal] = u"100-0001"_s;
    rec[FieldPrefecture] = u"東京都"_s;
    rec[FieldCity] = kCities[i % 5];
    rec[FieldStreet] = u"丸の内"_s + QString::number(i % 9 + 1) + u'-' + n;
    rec[FieldUrl] = u"http://shop"_s + n + u".example.jp/"_s;
    if (i % 3 == 0)
        rec[FieldMail] = u"info"_s + n + u"@shop.example.jp"_s;
    return rec;
}

std::vector<RecData> listings(int from, int count)
{
    std::vector<RecData> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = from; i < from + count; ++i)
        out.push_back(listing(i));
    return out;
}

// One store of g_listings listings for the whole program, made once.
const QTemporaryDir &bigStore()
{
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        auto d = std::make_unique<QTemporaryDir>();
        SavedListingStore store;
        if (!store.open(d->path()).ok)
            return d;
        for (int from = 0; from < g_listings; from += kBatch)
            store.record(listings(from, std::min(kBatch, g_listings - from)), u"2026/01/01 09:00:00"_s);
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

// Half the listings checked were saved, half were not; the keys are made
// from the record on every check, as the run will do.
void BM_CheckListing(benchmark::State &state)
{
    SavedListingStore store;
    if (!store.open(bigStore().path()).ok) {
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
    benchmark::RegisterBenchmark("BM_CheckListing", BM_CheckListing)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_RecordExport", BM_RecordExport)
        ->ArgName("into_big_store")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
