// The main window with the shipped master files (about 1,900 municipalities):
//
//   build/tests/bench/gui_bench
//
// - BM_StartUpToUsableWindow: creating the window, its whole start-up
//   (master files, lists, history, the count of saved listings) and its
//   first paint, offscreen, with a store of 1,000,000 saved listings and a
//   history of 200,000 entries in the data folder. Goal: under 300 ms.
//   NARUTE_GUI_BENCH_LISTINGS and NARUTE_GUI_BENCH_HISTORY set the sizes
//   (the suite's smoke run uses small ones).
// - BM_PrefectureSwitch: choosing another prefecture, alternating between
//   the longest municipality list (北海道, 188) and 東京都, with the repaint
//   of the list. Goal: under 50 ms.

#include "app/mainpanel.h"
#include "app/mainwindow.h"
#include "conditions/areaselector.h"
#include "conditions/reportlist.h"
#include "conditions/ticklist.h"
#include "base/prompt.h"
#include "historyfixture.h"
#include "output/historyfile.h"
#include "storefixtures.h"
#include "testdatafolder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

#include <cstdio>

using namespace narute;
using namespace narute::bench;

namespace {

class SilentPrompter final : public Prompter
{
public:
    bool prompt(const Prompt &) override { return true; }
};

void BM_StartUpToUsableWindow(benchmark::State &state)
{
    SilentPrompter prompter;
    for (auto _ : state) {
        MainWindow window;
        window.setPrompter(&prompter);
        window.Form_Load();
        window.show();
        window.repaint();
        benchmark::DoNotOptimize(window.panel()->area()->choList()->topLevelItemCount());
        state.PauseTiming();
        window.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToUsableWindow)->Unit(benchmark::kMillisecond);

void BM_PrefectureSwitch(benchmark::State &state)
{
    SilentPrompter prompter;
    MainWindow window;
    window.setPrompter(&prompter);
    window.Form_Load();
    window.show();
    QCoreApplication::processEvents();
    ReportList *prefectures = window.panel()->area()->todoList();
    TickList *cities = window.panel()->area()->choList();
    QTreeWidgetItem *hokkaido = prefectures->topLevelItem(0);
    QTreeWidgetItem *tokyo = prefectures->topLevelItem(12);
    bool toTokyo = true;
    for (auto _ : state) {
        prefectures->setCurrentItem(toTokyo ? tokyo : hokkaido);
        cities->repaint();
        toTokyo = !toTokyo;
    }
    state.counters["cities"] = cities->topLevelItemCount();
}
BENCHMARK(BM_PrefectureSwitch)->Unit(benchmark::kMillisecond);

constexpr int kDefaultListings = 1000000;
constexpr int kDefaultHistory = 200000;

int sizeFromEnvironment(const char *name, int fallback)
{
    const int n = qEnvironmentVariableIntValue(name);
    return n > 0 ? n : fallback;
}

// The saved listings and the history of a team's years of use.
bool fillDataFolder(const QString &folder)
{
    if (!fillStore(folder, sizeFromEnvironment("NARUTE_GUI_BENCH_LISTINGS", kDefaultListings)))
        return false;
    const QByteArray history = historyFile(sizeFromEnvironment("NARUTE_GUI_BENCH_HISTORY", kDefaultHistory));
    QFile file(historyFilePath(folder));
    return file.open(QIODevice::WriteOnly) && file.write(history) == history.size();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const TestDataFolder data;
    QApplication app(argc, argv);
    if (!fillDataFolder(data.path())) {
        std::fputs("cannot fill the data folder\n", stderr);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
