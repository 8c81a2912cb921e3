// The window's coverage report against the built directory-sim: after a run
// through 取得状況, and from the history list for a run whose journal is kept.
// The second municipality's first page names the service's cap, so the
// report has an area that was not read whole. Its CSV is narute-cli's.

#include "app/coveragechart.h"
#include "app/coveragedialog.h"
#include "app/historymodel.h"
#include "app/historypanel.h"
#include "app/historyview.h"
#include "output/coveragecsv.h"

#include "filebytes.h"
#include "windowrig.h"

#include <QAction>
#include <QPushButton>
#include <QTableView>

using namespace narute;
using namespace narute::testing;
using namespace Qt::StringLiterals;

namespace {

constexpr int kRunTimeoutMs = 120000;

struct Fixture : KeywordWindow
{
    Fixture() { window.setPauseScale(0); }
    HistoryPanel *history() const { return window.panel()->history(); }
    QPushButton *reportButton() const { return window.findChild<QPushButton *>(u"Cmd_Coverage"_s); }
    void run()
    {
        window.Cmd_DownLoad_Click();
        QTRY_VERIFY_WITH_TIMEOUT(!window.isDownloading(), kRunTimeoutMs);
    }
};

QString cell(const QAbstractItemModel *model, int row, int column)
{
    return model->index(row, column).data().toString();
}

// The report of the two areas: the one over the cap first and marked, then
// the one read whole with the records the simulator serves.
void checkReport(const CoverageDialog *dialog)
{
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), u"取得状況"_s);
    const QAbstractItemModel *table = dialog->table()->model();
    QStringList headers;
    for (int c = 0; c < table->columnCount(); ++c)
        headers << table->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers.mid(1), coverageCaptions(false));
    const int kept = int(headers.indexOf(u"出力件数"_s));
    const int outcome = int(headers.indexOf(u"取得状況"_s));
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(cell(table, 0, 1), u"札幌市北区"_s);
    QCOMPARE(cell(table, 0, outcome), u"上限超過"_s);
    QCOMPARE(cell(table, 0, 0), u"▲"_s);
    QCOMPARE(cell(table, 1, 1), u"札幌市中央区"_s);
    QCOMPARE(cell(table, 1, outcome), u"完了"_s);
    QCOMPARE(cell(table, 1, 0), QString());
    QCOMPARE(cell(table, 1, kept), QString::number(truthLines(u"01101"_s).size()));

    const QList<CoverageBar> &bars = dialog->chart()->bars();
    QCOMPARE(bars.size(), 2);
    QCOMPARE(bars[0].city, u"札幌市中央区"_s);
    QVERIFY(!bars[0].incomplete());
    QCOMPARE(bars[1].incompleteOutcome, CoverageOutcome::OverCap);
}

} // namespace

class CoverageWindowTest : public QObject
{
    Q_OBJECT

    SimulatorRig m_rig;
    std::unique_ptr<e2e::Simulator> m_capped;
    QTemporaryDir m_out;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_rig.start());
        m_capped = std::make_unique<e2e::Simulator>(QStringList{u"--force"_s, u"too-many:ad=01102&"_s});
        QVERIFY(m_capped->ready());
        qputenv("NARUTE_DIRECTORY_URL", m_capped->url().toUtf8());
        QVERIFY(!truthLines(u"01101"_s).isEmpty());
    }
    void init() { m_rig.freshData(); }

    void reportAfterARun()
    {
        Fixture f;
        QVERIFY(!f.reportButton()->isEnabled());
        f.chooser.paths = {m_out.filePath(u"run.csv"_s)};
        f.run();
        QVERIFY(f.reportButton()->isEnabled());
        f.reportButton()->click();
        checkReport(f.window.coverageDialog());
        if (QTest::currentTestFailed())
            return;

        const QString exported = m_out.filePath(u"取得状況.csv"_s);
        f.window.coverageDialog()->setPathChooser([&exported](const QString &) { return exported; });
        f.window.coverageDialog()->findChild<QPushButton *>(u"Cmd_Coverage_Csv"_s)->click();
        e2e::CliRunner cli;
        const e2e::CliResult result =
            cli.run({u"--keyword"_s, u"ラーメン"_s, u"--prefecture"_s, u"北海道"_s, u"--city"_s, u"札幌市中央区"_s,
                     u"--city"_s, u"札幌市北区"_s, u"--base-url"_s, m_capped->url(), u"--out"_s, cli.csvPath(),
                     u"--coverage"_s, cli.workFile(u"coverage.csv"_s)});
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        QVERIFY(!readBytes(exported).isEmpty());
        QCOMPARE(readBytes(exported), readBytes(cli.workFile(u"coverage.csv"_s)));

        // The saved run's journal is gone; its entry shows what the window kept.
        f.history()->list()->setCurrentIndex(f.history()->model()->index(0, 0));
        QVERIFY(f.history()->coverageAction()->isEnabled());
        f.window.coverageDialog()->close();
        QTRY_VERIFY(!f.window.coverageDialog());
        f.history()->coverageAction()->trigger();
        checkReport(f.window.coverageDialog());
    }

    void reportOfAKeptJournalFromTheHistoryList()
    {
        {
            Fixture cancelled; // the save is cancelled: the records stay in the run's journal
            cancelled.run();
        }
        Fixture f;
        QVERIFY(!f.reportButton()->isEnabled());
        QAction *show = f.history()->coverageAction();
        QVERIFY(!show->isEnabled());
        f.history()->list()->setCurrentIndex(f.history()->model()->index(0, 0));
        QVERIFY(show->isEnabled());
        show->trigger();
        checkReport(f.window.coverageDialog());
        if (QTest::currentTestFailed())
            return;

        // Once its records are saved the journal goes, and with it the report.
        f.chooser.paths = {m_out.filePath(u"later.csv"_s)};
        f.history()->saveRecordsButton()->click();
        QVERIFY(!show->isEnabled());
    }
};

QTEST_MAIN(CoverageWindowTest)
#include "coverage_test.moc"
