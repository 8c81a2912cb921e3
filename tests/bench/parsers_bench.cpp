// Reading cost of a full page of the simulator per layout, what a run does
// with such a page, and the cost of the duplicate check as a run grows.

#include "directory-sim/site.h"
#include "extract/delcomme.h"
#include "extract/layoutaparser.h"
#include "extract/layoutbcparser.h"
#include "harvest/listingacceptance.h"
#include "io/cp932.h"
#include "output/recordline.h"

#include <QString>

#include <benchmark/benchmark.h>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

constexpr int kEntriesPerPage = 50;

// Pages as directory-sim serves them (seed 1, the shipped master files):
// a result page of each layout and a group page of layout C, 50 entries each.
struct SimulatorPages
{
    QString layoutA;
    QString layoutB;
    QString layoutC;
};

const SimulatorPages &simulatorPages()
{
    static const SimulatorPages pages = [] {
        QString error;
        auto master = sim::MasterData::load(QStringLiteral(NARUTE_SOURCE_DATA_DIR), &error);
        if (!master)
            qFatal("directory-sim master files: %s", qPrintable(error));
        const sim::Site site(sim::DataSet(std::move(*master), 1), sim::LayoutMode::Auto, sim::ForcePolicy());
        auto fetch = [&site](const char *target, sim::Layout layout) {
            return cp932::decode(site.respond(target, layout).body);
        };
        const char *result = "/dir_result/?ad=13101&gr=58&cp=0&tb=1&st=1&pg=1&sk=3&srk=1&num=50";
        // Result pages are read as fetched; group pages without comments.
        return SimulatorPages{fetch(result, sim::Layout::A), fetch(result, sim::Layout::B),
                              DelComme(fetch("/result/group.html?gid=c1c1940d754d&ad=13103", sim::Layout::B).trimmed())};
    }();
    return pages;
}

using Reader = PageContent (*)(QStringView, const QString &);

PageContent readResultA(QStringView page, const QString &base) { return Get_Data_Main(page, base, PageKind::Result); }

const QString kBase = u"http://dir.test"_s;

void countPage(benchmark::State &state, const QString &text)
{
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * text.size() * qsizetype(sizeof(QChar)));
    state.counters["pages/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The reader alone: the page in, its entries out.
void readPage(benchmark::State &state, Reader read, const QString &text)
{
    for (auto _ : state) {
        const PageContent content = read(text, kBase);
        if (content.entries.size() != kEntriesPerPage || content.failure)
            state.SkipWithError("page not fully read");
        benchmark::DoNotOptimize(content);
    }
    countPage(state, text);
}

void BM_LayoutA(benchmark::State &state) { readPage(state, &readResultA, simulatorPages().layoutA); }
void BM_LayoutB(benchmark::State &state) { readPage(state, &Get_Data_Main2, simulatorPages().layoutB); }
void BM_LayoutC(benchmark::State &state) { readPage(state, &Get_Data_Main3, simulatorPages().layoutC); }
BENCHMARK(BM_LayoutA);
BENCHMARK(BM_LayoutB);
BENCHMARK(BM_LayoutC);

// What a run does with one layout B page: read it, take every entry through
// the acceptance step and format the kept records as CSV lines.
void BM_LayoutBToCsvLines(benchmark::State &state)
{
    const QString &text = simulatorPages().layoutB;
    const ColumnSet columns;
    const QueryValues query{u"東京都"_s, u"千代田区"_s, QString()};
    for (auto _ : state) {
        ListingAcceptance acceptance({});
        const PageContent content = Get_Data_Main2(text, kBase);
        QString lines;
        for (const PageEntry &entry : content.entries) {
            if (auto record = acceptance.Add_Listing(entry.values, query, content.cleaned))
                lines += Set_Col_Data(columns, *record).value_or(QString());
        }
        benchmark::DoNotOptimize(lines);
    }
    countPage(state, text);
}
BENCHMARK(BM_LayoutBToCsvLines);

// Duplicate rule 1 over a run of N distinct records, each then formatted as
// its CSV line: time per record must not grow with N.
void BM_DuplicateRuleRun(benchmark::State &state)
{
    const int records = int(state.range(0));
    ListingValues v;
    v.lineType = u"代表"_s;
    v.address = u"東京都千代田区千代田1-1"_s;
    const ColumnSet columns;
    const QueryValues query{u"東京都"_s, u"千代田区"_s, QString()};
    for (auto _ : state) {
        ListingAcceptance acceptance({false, false, DuplicateRule::SamePhoneNameAddress});
        QString lines;
        for (int i = 0; i < records; ++i) {
            v.name = u"株式会社テスト商店"_s + QString::number(i);
            v.number = u"03-1111-"_s + QString::number(i);
            if (auto record = acceptance.Add_Listing(v, query, false))
                lines += Set_Col_Data(columns, *record).value_or(QString());
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_DuplicateRuleRun)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
