// The download engine's own cost: one area of many pages against the
// simulator in high-speed mode, and the memory of a 100,000-record run.

#include "harvest/downloadrun.h"
#include "harvest/pagefetcher.h"
#include "harvest/querybuilder.h"
#include "harvest/runcontinuation.h"
#include "harvest/runhost.h"
#include "harvest/runrecovery.h"
#include "journal/journalfolder.h"
#include "journal/journalwriter.h"
#include "io/cp932.h"
#include "net/pagetransport.h"
#include "output/cp932csv.h"
#include "store/savedlistingstore.h"

#include "e2esupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include <sys/resource.h>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

// Counts pages, never waits, saves nothing.
class QuietHost : public RunHost
{
public:
    qint64 csvBytes = 0;
    bool prompt(const Prompt &) override { return true; }
    void openProgress() override {}
    void closeProgress() override {}
    void setLabel(ProgressLabel, const QString &) override {}
    void setBar(ProgressBar, int, int) override {}
    void appendLog(const QString &) override {}
    void pause(int) override {}
    ExportResult exportCsv(const RunExport &run) override
    {
        // The cp932 file's bytes as the export makes them, counted instead of
        // written.
        Cp932Loss loss;
        QString reason;
        csvBytes = 0;
        const ExportContent content{run.records, run.columns, run.withTitle};
        writeCp932Csv(content, [this](QByteArrayView piece) { return csvBytes += piece.size(), true; }, &loss,
                      &reason);
        return ExportResult::Written;
    }
    void Err_Report(const QString &, const QString &, const QString &, const QString &) override {}
};

class CountingTransport : public PageTransport
{
public:
    explicit CountingTransport(std::unique_ptr<PageTransport> inner, qint64 &pages)
        : m_inner(std::move(inner)), m_pages(pages)
    {
    }
    HttpFetch fetch(const QString &url) override
    {
        ++m_pages;
        return m_inner->fetch(url);
    }

private:
    std::unique_ptr<PageTransport> m_inner;
    qint64 &m_pages;
};

SearchConditions industryArea(const QString &middleId, const QString &name, const QString &area)
{
    SearchConditions c;
    c.mode = SearchMode::Industry;
    c.middleName = name;
    c.middleId = middleId;
    c.prefecture = u"東京都"_s;
    c.cities = {{u"千代田区"_s, area, true}};
    c.highSpeed = true;
    c.netMode = NetMode::B;
    return c;
}

// The address of the directory-sim that main() starts for the whole run.
QString g_simulatorUrl;
// A benchmark did not get the size it measures; the program then fails.
bool g_sizeWrong = false;

void BM_AreaAgainstSimulator(benchmark::State &state)
{
    const QString base = g_simulatorUrl;
    if (base.isEmpty()) {
        state.SkipWithError("directory-sim did not start");
        return;
    }
    QTemporaryDir data;
    PageFetcher fetcher;
    qint64 pages = 0;
    qint32 records = 0;
    const std::clock_t cpuStart = std::clock();
    const auto wallStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        QuietHost host;
        DownloadRun run(industryArea(u"58"_s, u"飲食料品小売業"_s, u"13101"_s), {base, data.path()}, fetcher, host);
        records = run.run(std::make_unique<CountingTransport>(makePageTransport(NetMode::B, {}), pages)).total;
    }
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    state.counters["pages/s"] = wallSeconds > 0 ? double(pages) / wallSeconds : 0;
    // Our process only: the simulator's work is the "network" here.
    const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    state.counters["cpu_ms/page"] = pages ? 1000 * cpuSeconds / double(pages) : 0;
    state.counters["records"] = records;
}
BENCHMARK(BM_AreaAgainstSimulator)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Serves every area as many layout B pages as asked, 50 entries each,
// distinct across pages and areas, without a network.
class SyntheticAreas : public PageTransport
{
public:
    explicit SyntheticAreas(int pagesPerArea) : m_pages(pagesPerArea) {}

    HttpFetch fetch(const QString &url) override
    {
        HttpFetch f;
        f.ok = true;
        f.status = 200;
        if (url.endsWith(u'/'))
            return f;
        const QString area = url.section(u"ad="_s, 1).section(u'&', 0, 0);
        const int page = url.contains(u"&pn="_s) ? url.section(u"&pn="_s, 1).toInt() : 1;
        const qint64 first = (area.toLongLong() * m_pages + page) * 100;
        QString html = u"<html><body><p>検索した結果 "_s + QString::number(m_pages * 50) + u"件</p>"_s;
        for (int i = 0; i < 50; ++i) {
            const QString n = QString::number(first + i);
            html += u"<div class=\"normalResultsBox\"><h4 class=\"clearfix\"><a href=\"/shop/"_s + n
                + u"/\" target=\"_blank\">株式会社サンプル商事"_s + n + u"</a></h4>"
                  "<div class=\"iconLinks\"></div><p>駅から徒歩五分、年中無休で営業しております。</p>"
                  "<p><span class=\"inlineSmallHeader\">住所</span> 〒100-0001　東京都千代田区千代田1-"_s + n
                + u" <a href=\"/shop/map/\">地図</a></p><p><span class=\"inlineSmallHeader\">TEL</span>"
                  "<a href=\"/guide/phonemark.html\">(代)</a>03-1234-"_s + n + u"</p>"
                  "<p><span class=\"inlineSmallHeader\">URL</span>http://www.example.jp/"_s + n + u"/</ br></p></div>"_s;
        }
        html += u"<div class=\"bottomNav\"><a href=\"javascript:void(0)\" style=\"cursor: default\">"_s
            + QString::number(page) + u"</a>"_s;
        if (page < m_pages)
            html += u"<li ><a href=\"/dir_result/?ad="_s + area + u"&amp;gr=58&amp;pn="_s + QString::number(page + 1)
                + u"\">次</a></li>"_s;
        html += u"</div></body></html>"_s;
        f.body = cp932::encode(html);
        return f;
    }

private:
    int m_pages;
};

long peakRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Pages per area, well under the cap on the pages of one area.
constexpr int kPagesPerArea = 100;

void BM_HundredThousandRecordRun(benchmark::State &state)
{
    const int records = int(state.range(0));
    const int areas = (records + kPagesPerArea * 50 - 1) / (kPagesPerArea * 50);
    SearchConditions conditions = industryArea(u"58"_s, u"飲食料品小売業"_s, u"13101"_s);
    conditions.cities.clear();
    for (int a = 0; a < areas; ++a)
        conditions.cities.append({u"地域"_s + QString::number(a), QString::number(13101 + a), true});
    QTemporaryDir data;
    // A store of saved listings from an earlier run, as most runs find it.
    SavedListingStore().open(data.path());
    PageFetcher fetcher;
    qint64 csvBytes = 0;
    long growthKiB = 0;
    qint32 read = 0;
    std::clock_t cpu = 0;
    for (auto _ : state) {
        const long before = peakRssKiB();
        const std::clock_t cpuStart = std::clock();
        QuietHost host;
        DownloadRun run(conditions, {u"http://dir.test"_s, data.path()}, fetcher, host);
        read = run.run(std::make_unique<SyntheticAreas>(kPagesPerArea)).total;
        cpu = std::clock() - cpuStart;
        growthKiB = peakRssKiB() - before;
        csvBytes = host.csvBytes;
    }
    // A run that read fewer records than it claims to measure measures
    // something else.
    if (read != areas * kPagesPerArea * 50) {
        state.SkipWithError("the run did not read every record it was to read");
        g_sizeWrong = true;
        return;
    }
    state.counters["records"] = read;
    state.counters["csv_MiB"] = double(csvBytes) / (1024 * 1024);
    state.counters["peak_rss_growth_MiB"] = double(growthKiB) / 1024;
    // The whole run per record: reading, the journal, the export.
    state.counters["cpu_us/record"] = 1e6 * double(cpu) / CLOCKS_PER_SEC / read;
}
BENCHMARK(BM_HundredThousandRecordRun)->Arg(100000)->Iterations(1)->MeasureProcessCPUTime()->Unit(benchmark::kSecond);

// The size of the stopped run whose --resume the issue timed.
constexpr int kResumedRecords = 66635;
constexpr int kResumedAreas = 188;

// A journal as a run of 188 areas leaves it when stopped in its last area,
// its records like those of a real listing, with the duplicate keys of
// rule 1. In folder when given (to time narute-cli on it), else in a
// temporary one.
QString stoppedRunJournal(const QString &dataFolder, SearchConditions &conditions)
{
    conditions = industryArea(u"58"_s, u"飲食料品小売業"_s, u"13101"_s);
    conditions.duplicateRule = DuplicateRule::SamePhoneNameAddress;
    conditions.cities.clear();
    for (int a = 0; a < kResumedAreas; ++a)
        conditions.cities.append({u"地域"_s + QString::number(a), QString::number(13101 + a), true});
    JournalWriter writer;
    if (!writer.create(journalFolderOf(dataFolder),
                       JournalStart{u"2026/12/13 9:00:00"_s, conditions, QString(), QString(), u"http://dir.test"_s})
             .ok)
        return QString();
    const int finished = kResumedAreas - 1;
    int record = 0;
    for (int a = 0; a < finished; ++a) {
        const int inArea = kResumedRecords * (a + 1) / finished - kResumedRecords * a / finished;
        for (int page = 0, left = inArea; left > 0; ++page) {
            JournalPage p{{0, a}, page, {}, {}};
            for (int r = 0; r < 50 && left > 0; ++r, --left, ++record) {
                const QString n = QString::number(record);
                RecData rec;
                rec[FieldName] = u"株式会社サンプル商事"_s + n;
                rec[FieldLineType] = u"(代)"_s;
                rec[FieldPhone] = u"03-1234-"_s + n;
                rec[FieldPostal] = u"100-0001"_s;
                rec[FieldPrefecture] = u"東京都"_s;
                rec[FieldCity] = u"千代田区"_s;
                rec[FieldStreet] = u"千代田1-"_s + n;
                rec[FieldUrl] = u"http://www.example.jp/"_s + n + u"/"_s;
                rec[FieldIndustry] = u"飲食料品小売業"_s;
                p.records << rec;
                p.keys << rec[FieldPhone] + rec[FieldName] + rec[FieldCity] + rec[FieldStreet];
            }
            if (!writer.write(p).ok)
                return QString();
        }
        const QString log = u"業種:飲食料品小売業、地域:東京都地域"_s + QString::number(a) + u"、件数:"_s
            + QString::number(inArea) + u"件、【終了】"_s;
        if (!writer.write(JournalArea{{0, a}, u"地域"_s + QString::number(a), u"業種"_s, u"飲食料品小売業"_s, log,
                                      inArea})
                 .ok)
            return QString();
    }
    if (!writer.writeSynced(JournalEnd{RunOutcome::Stopped, record}).ok)
        return QString();
    return writer.path();
}

// Notes when the first request goes out, and stops the run there.
class FirstRequest : public PageTransport
{
public:
    FirstRequest(DownloadRun &run, std::chrono::steady_clock::time_point &at) : m_run(run), m_at(at) {}
    HttpFetch fetch(const QString &) override
    {
        m_at = std::chrono::steady_clock::now();
        m_run.requestStop();
        return HttpFetch::failure(u"stopped"_s);
    }

private:
    DownloadRun &m_run;
    std::chrono::steady_clock::time_point &m_at;
};

// From the continuation's start to its first request: the journal of the
// stopped run found, read (with the duplicate keys of its finished areas)
// and reopened. The saving of the partial records after the stop is not
// timed. With NARUTE_BENCH_RESUME_DATA set, the journal is made in that
// data folder and left there, to time narute-cli --resume on it.
void BM_ResumeToFirstRequest(benchmark::State &state)
{
    QTemporaryDir temporary;
    const QString kept = qEnvironmentVariable("NARUTE_BENCH_RESUME_DATA");
    const QString data = kept.isEmpty() ? temporary.path() : kept;
    SearchConditions conditions;
    const QString journal = stoppedRunJournal(data, conditions);
    if (journal.isEmpty()) {
        state.SkipWithError("the journal could not be written");
        return;
    }
    if (!kept.isEmpty()) {
        for (auto _ : state)
            state.SetIterationTime(0);
        state.SetLabel("journal left in NARUTE_BENCH_RESUME_DATA");
        return;
    }
    PageFetcher fetcher;
    qint32 carried = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto first = start;
        QString reason;
        JournalKeys keys;
        auto found = findJournal(data, JournalPick::Continuable, QString(), &reason, &keys);
        auto continuation = found ? continuationOf(std::move(*found), std::move(keys), &reason) : std::nullopt;
        if (!continuation) {
            state.SkipWithError("the journal could not be continued");
            return;
        }
        carried = continuation->journal.finishedRecords();
        QuietHost host;
        DownloadRun run(conditions, {u"http://dir.test"_s, data}, fetcher, host);
        run.continueFrom(std::move(*continuation));
        run.run(std::make_unique<FirstRequest>(run, first));
        state.SetIterationTime(std::chrono::duration<double>(first - start).count());
    }
    if (carried != kResumedRecords) {
        state.SkipWithError("the continuation did not carry every record of the journal");
        g_sizeWrong = true;
        return;
    }
    state.counters["journal_MiB"] = double(QFileInfo(journal).size()) / (1024 * 1024);
    state.counters["records"] = carried;
}
BENCHMARK(BM_ResumeToFirstRequest)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The part of a continuation's start that grows with the journal: reading
// the stopped run's journal with the duplicate keys of its finished areas.
// Processor time of every thread, so a loaded machine does not hide work.
void BM_ReadJournalToContinue(benchmark::State &state)
{
    QTemporaryDir data;
    SearchConditions conditions;
    if (stoppedRunJournal(data.path(), conditions).isEmpty()) {
        state.SkipWithError("the journal could not be written");
        return;
    }
    qsizetype keysRead = 0;
    for (auto _ : state) {
        QString reason;
        JournalKeys keys;
        const auto found = findJournal(data.path(), JournalPick::Continuable, QString(), &reason, &keys);
        if (!found || found->finishedRecords() != kResumedRecords) {
            state.SkipWithError("the journal was not read whole");
            g_sizeWrong = true;
            return;
        }
        keysRead = keys.size();
    }
    state.counters["keys"] = double(keysRead);
}
BENCHMARK(BM_ReadJournalToContinue)->MeasureProcessCPUTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const e2e::Simulator sim;
    g_simulatorUrl = sim.url();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_sizeWrong ? 1 : 0;
}
