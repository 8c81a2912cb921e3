#include "historypanel.h"

#include "conditions/reportlist.h"
#include "output/historylist.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace narute {

HistoryPanel::HistoryPanel(QWidget *parent)
    : QWidget(parent)
    , m_list(new ReportList(this))
    , m_delete(new QPushButton(u"履歴を削除"_s, this))
{
    m_list->setObjectName(u"Lsv_Rireki"_s);
    m_delete->setObjectName(u"Cmd_Del_Rireki"_s);
    m_list->header()->setSectionsClickable(true);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list, 1);
    auto *side = new QVBoxLayout;
    side->addStretch();
    side->addWidget(m_delete);
    layout->addLayout(side);

    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { Q_EMIT entryClicked(item); });
    connect(m_list->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ListView_Sort(*m_list, column); });
    connect(m_delete, &QPushButton::clicked, this, &HistoryPanel::deleteClicked);
    buildColumns();
}

void HistoryPanel::buildColumns()
{
    m_list->setEnabled(false);
    QList<ReportList::Column> columns = {
        {u"No"_s, 500},
        {u"種別"_s, 1300, Qt::AlignHCenter},
        {u"条件"_s, 2000},
        {u"都道府県"_s, 1000},
        {u"開始日時"_s, 2200, Qt::AlignHCenter},
        {u"終了日時"_s, 2200, Qt::AlignHCenter},
        {u"件数"_s, 1000, Qt::AlignRight},
        {u"結果"_s, 1180, Qt::AlignHCenter},
    };
    for (const QString &hidden : {u"TypeID"_s, u"Key"_s, u"GyoDai"_s, u"GyoChu"_s, u"GyoSho"_s, u"Todo"_s,
                                  u"Shiku"_s, u"ColTag"_s, u"ColOutPut"_s, u"ColView"_s, u"ColDoble"_s,
                                  u"ColFax"_s, u"ColMail"_s, u"ChkData"_s, u"ChkGyo"_s})
        columns.append({hidden, 0});
    m_list->setColumns(columns);
}

bool HistoryPanel::Rireki_Load(const QString &dataFolder, QString *error)
{
    m_list->setEnabled(true);
    const HistoryList history = loadHistoryList(dataFolder);
    QList<QTreeWidgetItem *> items;
    for (const HistoryRow &row : history.rows) {
        auto *item = new QTreeWidgetItem(QStringList(row.number) + row.cells);
        for (int column = 0; column < m_list->columnCount(); ++column)
            item->setTextAlignment(column, Qt::Alignment(m_list->headerItem()->textAlignment(column)));
        items << item;
    }
    // The rows come newest first: the list sorted descending by No, also
    // past entry 999, where the unpadded numbers would sort wrongly as text.
    m_list->setSortState(false, 0, Qt::DescendingOrder);
    m_list->replaceItems(items);
    m_list->markSorted(0, Qt::DescendingOrder);
    if (!history.ok && error)
        *error = history.error;
    return history.ok;
}

HistoryEntry HistoryPanel::entryOf(const QTreeWidgetItem *item)
{
    QStringList fields;
    for (int column = 1; column <= kHistoryFieldCount; ++column)
        fields << item->text(column);
    return HistoryEntry::fromFields(fields);
}

} // namespace narute
