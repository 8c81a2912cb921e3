#include "coveragedialog.h"

#include "coveragechart.h"
#include "coveragetablemodel.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace narute {

CoverageDialog::CoverageDialog(const QList<AreaCoverage> &areas, QWidget *parent)
    : QDialog(parent)
    , m_model(new CoverageTableModel(this))
    , m_sorted(new QSortFilterProxyModel(this))
    , m_table(new QTableView(this))
    , m_chart(new CoverageChart)
    , m_summary(new QLabel(this))
{
    setObjectName(u"F40_Coverage"_s);
    setWindowTitle(u"取得状況"_s);
    m_model->setAreas(areas);
    m_chart->setAreas(areas);
    m_sorted->setSourceModel(m_model);
    m_sorted->setSortRole(CoverageTableModel::SortRole);

    m_summary->setObjectName(u"lbl_Coverage"_s);
    m_summary->setText(coverageSummaryLine(areas));
    m_table->setObjectName(u"Lsv_Coverage"_s);
    m_table->setModel(m_sorted);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // No sort column yet: the model's own order, incomplete areas first.
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_table->setSortingEnabled(true);
    m_table->resizeColumnsToContents();

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(u"Scr_Coverage"_s);
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_chart);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(m_table);
    splitter->addWidget(scroll);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(u"閉じる"_s, QDialogButtonBox::RejectRole);
    close->setObjectName(u"Cmd_Close"_s);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(splitter, 1);
    layout->addWidget(buttons);
    fitToScreen();
}

void CoverageDialog::fitToScreen()
{
    const QSize frame(16, 40); // borders and title bar
    const QSize room = (parentWidget() ? parentWidget()->screen() : screen())->availableGeometry().size() - frame;
    // Wide enough for every column on a 1366 pixel screen.
    resize(QSize(1340, 680).boundedTo(room));
}

} // namespace narute
