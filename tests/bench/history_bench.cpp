// The history list with a long history file:
//
//   build/tests/bench/history_bench
//
// BM_HistoryListLoad/N: Rireki_Load of a history file of N entries into the
// history panel and the first paint, offscreen. Reports the file size, the
// resident memory the loaded list keeps (resident_MiB) and the peak while
// loading (peak_MiB), both over the resident memory before the load, in the
// first round. Goal for 200,000 entries: well under a second, and a small
// fraction of a gigabyte (the list keeps the file's bytes and where each
// field lies; a widget item per cell took 1.2 GB).
// BM_HistoryListSort/C: a header click on column C of 200,000 entries.

#include "app/historypanel.h"
#include "app/historyview.h"
#include "historyfixture.h"
#include "output/historyfile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>

#include <malloc.h>

using namespace narute;
using namespace narute::bench;
using namespace Qt::StringLiterals;

namespace {

// VmRSS or VmHWM of this process, in KiB.
long statusKiB(const char *key)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

void resetPeak()
{
    QFile clear(u"/proc/self/clear_refs"_s);
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void BM_HistoryListLoad(benchmark::State &state)
{
    QTemporaryDir data;
    qint64 fileSize = 0;
    {
        const QByteArray bytes = historyFile(int(state.range(0)));
        QFile file(historyFilePath(data.path()));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            state.SkipWithError("cannot write the history file");
            return;
        }
        fileSize = bytes.size();
    }
    long residentKiB = 0;
    long peakKiB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto panel = std::make_unique<HistoryPanel>();
        panel->resize(1000, 300);
        panel->show();
        QCoreApplication::processEvents();
        // Freed memory of the last round back to the system, so that the
        // load cannot reuse it unseen.
        ::malloc_trim(0);
        const long before = statusKiB("VmRSS:");
        resetPeak();
        state.ResumeTiming();

        panel->Rireki_Load(data.path());
        panel->repaint();

        state.PauseTiming();
        // The first round only: later rounds reuse memory the allocator
        // kept from the earlier ones and look larger than they are.
        if (residentKiB == 0) {
            residentKiB = statusKiB("VmRSS:") - before;
            peakKiB = statusKiB("VmHWM:") - before;
        }
        panel.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["file_MiB"] = double(fileSize) / (1 << 20);
    state.counters["resident_MiB"] = double(residentKiB) / 1024;
    state.counters["peak_MiB"] = double(peakKiB) / 1024;
}
// A fixed number of rounds: Google Benchmark would otherwise run a trial
// first, and the first round measured would not be the process's first.
BENCHMARK(BM_HistoryListLoad)->Arg(200000)->Arg(1000)->Iterations(5)->Unit(benchmark::kMillisecond);

// A click on a column header of a 200,000-entry list: the sort with the
// repaint. Column 2 (条件) is plain text, 4 (開始日時) a date in the form
// the list shows.
void BM_HistoryListSort(benchmark::State &state)
{
    QTemporaryDir data;
    {
        const QByteArray bytes = historyFile(200000);
        QFile file(historyFilePath(data.path()));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            state.SkipWithError("cannot write the history file");
            return;
        }
    }
    HistoryPanel panel;
    panel.resize(1000, 300);
    panel.show();
    panel.Rireki_Load(data.path());
    const int column = int(state.range(0));
    for (auto _ : state) {
        Q_EMIT panel.list()->header()->sectionClicked(column);
        panel.repaint();
    }
}
BENCHMARK(BM_HistoryListSort)->Arg(2)->Arg(4)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
