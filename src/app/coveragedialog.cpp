/*
 * Builds the coverage dialog from one area list. The list feeds a table model shown through a sort
 * proxy, a chart inside a scroll area, and a summary line. A vertical splitter holds the table
 * above the chart, with the saved-path label and the buttons below. The CSV button asks the path
 * chooser for a file, writes the stored areas to it, and then shows either the saved path or a
 * prompt on failure. The dialog is sized last, within the bounds of its screen.
 */
#include "coveragedialog.h"

#include "coveragechart.h"
#include "coveragetablemodel.h"

#include "base/prompt.h"
#include "output/coveragecsv.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace narute {

CoverageDialog::CoverageDialog(const QList<AreaCoverage> &areas, Prompter &prompter, QWidget *parent)
    : QDialog(parent)
    , m_model(new CoverageTableModel(this))
    , m_table(new QTableView(this))
    , m_chart(new CoverageChart)
    , m_summary(new QLabel(this))
    , m_saved(new QLabel(this))
    , m_areas(areas)
    , m_prompter(prompter)
    , m_folder(QDir::homePath())
{
    // This is the default chooser, replaceable with setPathChooser. An empty return means the user
    // cancelled.
    m_chooser = [this](const QString &proposed) {
        return QFileDialog::getSaveFileName(this, u"取得状況をCSVで保存"_s, proposed, u"CSV (*.csv)"_s);
    };
    setObjectName(u"F40_Coverage"_s);
    setWindowTitle(u"取得状況"_s);
    m_model->setAreas(areas);
    m_chart->setAreas(areas);
    auto *sorted = new QSortFilterProxyModel(this);
    sorted->setSourceModel(m_model);
    // The proxy sorts by the model's SortRole keys, so numbers compare as numbers and the mark
    // column brings back the first order.
    sorted->setSortRole(CoverageTableModel::SortRole);

    m_summary->setObjectName(u"lbl_Coverage"_s);
    m_summary->setText(coverageSummaryLine(areas));
    m_table->setObjectName(u"Lsv_Coverage"_s);
    m_table->setModel(sorted);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // No sort column yet: the model's own order, incomplete areas first.
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Sorting is enabled after the indicator is set to -1, so turning it on does not sort by
    // column 0 straight away.
    m_table->setSortingEnabled(true);
    // The columns are fitted while the model already holds the areas.
    m_table->resizeColumnsToContents();

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(u"Scr_Coverage"_s);
    // The scroll area is resizable, so the chart follows the viewport's width, and the chart's
    // row-based minimum height makes the area scroll.
    scroll->setWidgetResizable(true);
    // The chart was created without a parent; setWidget makes the scroll area its parent.
    scroll->setWidget(m_chart);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    // Neither pane can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(m_table);
    splitter->addWidget(scroll);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *csv = buttons->addButton(u"CSV出力…"_s, QDialogButtonBox::ActionRole);
    csv->setObjectName(u"Cmd_Coverage_Csv"_s);
    // Without auto-default, pressing Enter does not start an export.
    csv->setAutoDefault(false);
    connect(csv, &QPushButton::clicked, this, &CoverageDialog::exportCsv);
    QPushButton *close = buttons->addButton(u"閉じる"_s, QDialogButtonBox::RejectRole);
    close->setObjectName(u"Cmd_Close"_s);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(splitter, 1);
    m_saved->setObjectName(u"lbl_Coverage_Saved"_s);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_saved, 1);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    // The dialog is sized after the layout is complete.
    fitToScreen();
}

void CoverageDialog::exportCsv()
{
    // The proposal is 取得状況.csv inside the export folder. That folder does not change after a save.
    const QString path = m_chooser(QDir(m_folder).filePath(u"取得状況.csv"_s));
    if (path.isEmpty())
        return;
    const FileWriteResult written = writeCoverageCsv(path, m_areas);
    if (!written.ok) {
        m_prompter.prompt(
            Prompt{coverageWriteFailureText(written), windowTitle(), PromptIcon::Exclamation, PromptButtons::Ok});
        return;
    }
    m_saved->setText(u"保存しました："_s + QDir::toNativeSeparators(path));
}

void CoverageDialog::fitToScreen()
{
    const QSize frame(16, 40); // borders and title bar
    // Uses the parent's screen when there is one, then takes the frame allowance off that screen's
    // available area.
    const QSize room = (parentWidget() ? parentWidget()->screen() : screen())->availableGeometry().size() - frame;
    // Wide enough for every column on a 1366 pixel screen.
    resize(QSize(1340, 680).boundedTo(room));
}

} // namespace narute
