#pragma once

#include <QList>
#include <QString>
#include <QTreeWidget>

namespace narute {

// A list in report view: fixed columns with headers and widths, hidden
// zero-width columns that carry the values later steps read, optional tick
// boxes, the light-yellow background while it has the focus, and a sort
// state that survives a rebuild of the items.
class ReportList : public QTreeWidget
{
    Q_OBJECT

public:
    struct Column
    {
        QString header;
        int twips = 0; // 15 twips are one pixel; 0 hides the column
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    explicit ReportList(QWidget *parent = nullptr);

    // Removes every item and column and lays out the given columns.
    void setColumns(const QList<Column> &columns);

    // Replaces every item at once; the sort state is applied afterwards.
    void replaceItems(QList<QTreeWidgetItem *> items);

    // The sort state: off until the first sort, one direction for all columns.
    bool isSorted() const { return m_sorted; }
    int sortKey() const { return m_sortColumn; }
    Qt::SortOrder sortDirection() const { return m_sortOrder; }
    void setSortState(bool sorted, int column, Qt::SortOrder order);
    // The items already stand in this order; later clicks go on from it.
    void markSorted(int column, Qt::SortOrder order);

    // Scrolls so that the item is the first one visible, where the list is
    // long enough.
    void bringToTop(QTreeWidgetItem *item);

    // Items in display order.
    QList<QTreeWidgetItem *> items() const;

private:
    void applySort();

    bool m_sorted = false;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

// The shared header-click sort: reverses the direction (so a list's very
// first sort is descending), makes the column the key and sorts.
void ListView_Sort(ReportList &list, int column);

} // namespace narute
