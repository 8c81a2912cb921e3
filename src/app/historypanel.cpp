#include "historypanel.h"

#include "historymodel.h"
#include "historyview.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace narute {

HistoryPanel::HistoryPanel(QWidget *parent)
    : QWidget(parent)
    , m_model(new HistoryModel(this))
    , m_list(new HistoryView(this))
    , m_delete(new QPushButton(u"履歴を削除"_s, this))
    , m_side(new QVBoxLayout)
{
    m_list->setObjectName(u"Lsv_Rireki"_s);
    m_delete->setObjectName(u"Cmd_Del_Rireki"_s);
    m_list->setModel(m_model);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list, 1);
    m_side->addStretch();
    m_side->addWidget(m_delete, 0, Qt::AlignRight);
    layout->addLayout(m_side);

    connect(m_list, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { Q_EMIT entryClicked(index); });
    connect(m_list->header(), &QHeaderView::sectionClicked, this, &HistoryPanel::ListView_Sort);
    connect(m_delete, &QPushButton::clicked, this, &HistoryPanel::deleteClicked);
    buildColumns();
}

void HistoryPanel::addSideWidget(QWidget *widget)
{
    m_side->insertWidget(m_side->count() - 1, widget);
}

void HistoryPanel::buildColumns()
{
    m_list->setEnabled(false);
    m_model->setHistory({});
    m_list->layOutColumns();
}

bool HistoryPanel::Rireki_Load(const QString &dataFolder, QString *error)
{
    m_list->setEnabled(true);
    HistoryList history = loadHistoryList(dataFolder);
    const bool ok = history.ok;
    if (!ok && error)
        *error = history.error;
    // Newest first, which is "No" descending, also past entry 999.
    m_model->setHistory(std::move(history));
    m_sortOrder = Qt::DescendingOrder;
    return ok;
}

HistoryEntry HistoryPanel::entryOf(const QModelIndex &index) const
{
    return HistoryEntry::fromFields(index.isValid() ? m_model->entryFields(index.row()) : QStringList());
}

void HistoryPanel::ListView_Sort(int column)
{
    m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_model->sort(column, m_sortOrder);
}

} // namespace narute
