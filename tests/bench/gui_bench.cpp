// The main window with the shipped master files (about 1,900 municipalities):
//
//   build/tests/bench/gui_bench
//
// - BM_StartUpToUsableWindow: creating the window, its whole start-up
//   (master files, lists, history) and its first paint, offscreen. Goal:
//   well under a second.
// - BM_PrefectureSwitch: choosing another prefecture, alternating between
//   the longest municipality list (北海道, 188) and 東京都, with the repaint
//   of the list. Goal: under 50 ms.

#include "app/mainpanel.h"
#include "app/mainwindow.h"
#include "conditions/areaselector.h"
#include "conditions/reportlist.h"
#include "conditions/ticklist.h"
#include "base/prompt.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

using namespace narute;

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

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    qputenv("NARUTE_DATA_DIR", data.path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
