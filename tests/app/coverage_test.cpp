// The coverage report's parts without a run: the table's order, marks and
// sorting, the chart's bars per municipality, and the chart painted for no,
// one, many and empty areas.

#include "app/coveragechart.h"
#include "app/coveragedialog.h"
#include "app/coveragetablemodel.h"
#include "output/coveragecsv.h"

#include "titledprompter.h"

#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <QTest>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

// Builds a run entry whose announced count, listings read and kept count all equal kept, with one
// page read. A test then names only the city, outcome, count and an optional category, and every
// other field keeps AreaCoverage's default.
AreaCoverage area(const QString &city, CoverageOutcome outcome, qint32 kept, const QString &category = {})
{
    AreaCoverage a;
    a.city = city;
    a.category = category;
    a.outcome = outcome;
    a.announced = kept;
    a.pagesRead = 1;
    a.listingsRead = kept;
    a.kept = kept;
    return a;
}

// Reads the column's display text from the top row down, so the assertions see the rows in
// whatever order the view's sorting has given them.
QStringList column(const QAbstractItemModel *model, int column)
{
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values << model->index(row, column).data().toString();
    return values;
}

// Counts the pixels in the band, edges included, whose colour equals the given colour exactly; a
// blended or antialiased shade does not count.
int countColour(const QImage &image, const QRect &band, const QColor &colour)
{
    int found = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            found += image.pixelColor(x, y) == colour ? 1 : 0;
    return found;
}

} // namespace

class CoverageReportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableOrdersMarksAndSorts()
    {
        // There is one area per outcome. The run order is not the expected table order: Partial,
        // OverCap and Error must come first with the mark, then Complete and None.
        const QList<AreaCoverage> run{
            area(u"千代田区"_s, CoverageOutcome::Complete, 10), area(u"中央区"_s, CoverageOutcome::Partial, 9),
            area(u"港区"_s, CoverageOutcome::None, 0),          area(u"新宿区"_s, CoverageOutcome::OverCap, 100),
            area(u"文京区"_s, CoverageOutcome::Error, 2),
        };
        testing::TitledPrompter prompter;
        CoverageDialog dialog(run, prompter);
        const QAbstractItemModel *table = dialog.table()->model();
        QCOMPARE(table->headerData(0, Qt::Horizontal).toString(), u"要確認"_s);
        QCOMPARE(table->headerData(1, Qt::Horizontal).toString(), coverageCaptions(false).first());
        // The kept column is found by its caption rather than a fixed number. The table puts the
        // mark column before the coverageCaptions, so 1 is added to the caption's index.
        const int kept = 1 + int(coverageCaptions(false).indexOf(u"出力件数"_s));
        // Incomplete first, each group in run order.
        QCOMPARE(column(table, 1), (QStringList{u"中央区"_s, u"新宿区"_s, u"文京区"_s, u"千代田区"_s, u"港区"_s}));
        QCOMPARE(column(table, 0), (QStringList{u"▲"_s, u"▲"_s, u"▲"_s, QString(), QString()}));

        // Counts sort as numbers.
        dialog.table()->sortByColumn(kept, Qt::AscendingOrder);
        // Sorted as text, "100" would come before "2" and "9"; the expected order requires the
        // counts to be compared as numbers.
        QCOMPARE(column(table, kept), (QStringList{u"0"_s, u"2"_s, u"9"_s, u"10"_s, u"100"_s}));
        // The mark column brings the incomplete areas back on top, in run order.
        dialog.table()->sortByColumn(0, Qt::AscendingOrder);
        QCOMPARE(column(table, 1), (QStringList{u"中央区"_s, u"新宿区"_s, u"文京区"_s, u"千代田区"_s, u"港区"_s}));
    }

    // A file that cannot be written is told with its path; the dialog stays.
    void csvThatCannotBeWrittenIsTold()
    {
        testing::TitledPrompter prompter;
        CoverageDialog dialog({area(u"港区"_s, CoverageOutcome::Complete, 3)}, prompter);
        const QString path = u"/nonexistent-folder/取得状況.csv"_s;
        // The path chooser is replaced so no file dialog opens. It returns a path under a folder
        // that does not exist, so the write must fail.
        dialog.setPathChooser([&path](const QString &) { return path; });
        dialog.exportCsv();
        // Exactly one prompt is expected, titled 取得状況.
        QCOMPARE(prompter.titles(), QStringList{u"取得状況"_s});
        QVERIFY(prompter.shown.first().text.contains(path));
        QVERIFY(prompter.shown.first().text.startsWith(u"取得状況ファイルを出力できませんでした。"_s));
    }

    void tableOfAnOlderJournalShowsOnlyWhatWasKept()
    {
        // An entry with only the city, category and kept count set. Every other cell must come out
        // empty rather than as a zero.
        AreaCoverage older;
        older.city = u"台東区"_s;
        older.category = u"ラーメン"_s;
        older.kept = 7;
        CoverageTableModel model;
        model.setAreas({older});
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), u"業種"_s);
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c)
            cells << model.index(0, c).data().toString();
        // There are fourteen cells: the mark, the city, the category, then the counts. Only the
        // kept cell, at index 11, shows a value.
        QCOMPARE(cells, (QStringList{QString(), u"台東区"_s, u"ラーメン"_s, {}, {}, {}, {}, {}, {}, {}, {}, u"7"_s, {}, {}}));
    }

    void barsAddUpEachMunicipalitysPasses()
    {
        AreaCoverage first = area(u"港区"_s, CoverageOutcome::Partial, 4, u"ラーメン"_s);
        first.filtered = 1;
        first.duplicates = 2;
        first.saved = 3;
        AreaCoverage second = area(u"港区"_s, CoverageOutcome::Error, 5, u"寿司"_s);
        second.excluded = 6;
        // 港区's two entries are not adjacent, yet they must make one bar, and the bars keep each
        // city's first-seen order.
        const QList<CoverageBar> bars =
            coverageBars({first, area(u"品川区"_s, CoverageOutcome::Complete, 8, u"ラーメン"_s), second});
        QCOMPARE(bars.size(), 2);
        // For 港区, 9, 1 and 2 are the kept, filtered and duplicate counts summed over both entries
        // (4+5, 1, 2). The last count is 9 where saved 3 and excluded 6 were set, and 0 for 品川区,
        // where neither was.
        QCOMPARE(bars[0], (CoverageBar{u"港区"_s, 9, 1, 2, 9, CoverageOutcome::Error}));
        QCOMPARE(bars[1], (CoverageBar{u"品川区"_s, 8, 0, 0, 0, CoverageOutcome::Unknown}));
    }

    void chartPaints_data()
    {
        QTest::addColumn<QList<AreaCoverage>>("areas");
        QTest::addColumn<bool>("barDrawn");
        // "all zeros" has an area but nothing kept, so no bar colour is expected. "many" has 400
        // areas with 50 to 99 kept each, and every seventh area is Partial.
        QTest::newRow("none") << QList<AreaCoverage>{} << false;
        QTest::newRow("one") << QList<AreaCoverage>{area(u"中央区"_s, CoverageOutcome::Complete, 12)} << true;
        QTest::newRow("all zeros") << QList<AreaCoverage>{area(u"港区"_s, CoverageOutcome::None, 0)} << false;
        QList<AreaCoverage> many;
        for (int i = 0; i < 400; ++i)
            many << area(u"市%1"_s.arg(i), i % 7 ? CoverageOutcome::Complete : CoverageOutcome::Partial, 50 + i % 50);
        QTest::newRow("many") << many << true;
    }

    void chartPaints()
    {
        QFETCH(QList<AreaCoverage>, areas);
        QFETCH(bool, barDrawn);
        CoverageChart chart;
        chart.setAreas(areas);
        // The width is fixed at 700 and the height is the chart's own minimum, so the grab shows
        // every row the chart asks room for.
        chart.resize(700, chart.minimumHeight());
        const QImage image = chart.grab().toImage();
        QVERIFY(!image.isNull());
        // Under the legend (two lines at most) the kept part's colour shows
        // only where a bar has listings to show.
        const int line = chart.fontMetrics().height();
        const int legend = 2 * (line + 6) + 2 * 8;
        // The band holds at most four text lines below the legend's estimated height, clipped to
        // the image, so only the first bars are inspected.
        const QRect rows(0, legend, image.width(), std::min(image.height() - legend, 4 * line));
        QCOMPARE(countColour(image, rows, QColor(70, 130, 180)) > 0, barDrawn);
        const int rowHeight = line + 8;
        // With more than 100 areas, the minimum height must exceed one row (a text line plus 8)
        // per area.
        if (areas.size() > 100)
            QVERIFY(chart.minimumHeight() > areas.size() * rowHeight);
    }
};

QTEST_MAIN(CoverageReportTest)
#include "coverage_test.moc"
