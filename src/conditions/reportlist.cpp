/*
 * Wraps QTreeWidget as a flat report list whose columns, item set and sort state are replaced as
 * wholes. setColumns lays out headers, widths and hidden value columns. replaceItems swaps in a
 * new item set and reapplies the remembered sort key and direction. ListView_Sort flips that
 * direction and sorts, while markSorted records an order the items already have without sorting
 * them.
 */
#include "reportlist.h"

#include "reportlistlook.h"

#include <QHeaderView>

namespace narute {
ReportList::ReportList(QWidget *parent)
    : QTreeWidget(parent)
{
    // Headers are not clickable, so the list is sorted only through setSortState and
    // ListView_Sort.
    setUpReportListLook(this, false);
}

void ReportList::setColumns(const QList<Column> &columns)
{
    clear();
    setColumnCount(int(columns.size()));
    QStringList headers;
    for (const Column &c : columns)
        headers << c.header;
    setHeaderLabels(headers);
    for (int i = 0; i < columns.size(); ++i) {
        const Column &c = columns[i];
        headerItem()->setTextAlignment(i, c.alignment | Qt::AlignVCenter);
        // Widths truncate toward zero: 1200 twips give 80 pixels, 14 give 0.
        setColumnWidth(i, reportColumnPixels(c.twips));
        setColumnHidden(i, c.twips == 0);
    }
}

void ReportList::replaceItems(QList<QTreeWidgetItem *> newItems)
{
    // One insertion and no repaint per item: a prefecture switch must stay
    // instant with a couple of hundred municipalities.
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    // Blocks the list's signals during the clear and the insertion, so selection and current-item
    // handlers do not run once per removed item.
    const QSignalBlocker blocker(this);
    clear();
    addTopLevelItems(newItems);
    applySort();
    // Restores the caller's setting instead of turning updates on, so a caller that had them off
    // keeps them off.
    setUpdatesEnabled(updates);
}

void ReportList::setSortState(bool sorted, int column, Qt::SortOrder order)
{
    m_sorted = sorted;
    m_sortColumn = column;
    m_sortOrder = order;
    applySort();
}

void ReportList::markSorted(int column, Qt::SortOrder order)
{
    m_sorted = true;
    m_sortColumn = column;
    m_sortOrder = order;
}

void ReportList::applySort()
{
    if (m_sorted)
        sortItems(m_sortColumn, m_sortOrder);
}

void ReportList::bringToTop(QTreeWidgetItem *item)
{
    if (item)
        scrollToItem(item, QAbstractItemView::PositionAtTop);
}

QList<QTreeWidgetItem *> ReportList::items() const
{
    QList<QTreeWidgetItem *> all;
    all.reserve(topLevelItemCount());
    for (int i = 0; i < topLevelItemCount(); ++i)
        all << topLevelItem(i);
    return all;
}

void ListView_Sort(ReportList &list, int column)
{
    // The direction is shared by all columns: after a descending sort on column 2, a click on
    // column 0 sorts ascending.
    const Qt::SortOrder order =
        list.sortDirection() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    list.setSortState(true, column, order);
}

} // namespace narute
