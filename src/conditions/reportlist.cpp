#include "reportlist.h"

#include <QFocusEvent>
#include <QHeaderView>

namespace narute {
namespace {

constexpr int kTwipsPerPixel = 15;
const QColor kFocusBackground(255, 255, 192);
const QColor kPlainBackground(255, 255, 255);

} // namespace

ReportList::ReportList(QWidget *parent)
    : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(false);
    header()->setStretchLastSection(false);
    header()->setHighlightSections(false);
    // No arrow in the header: the narrow columns have no room for it.
    header()->setSortIndicatorShown(false);
    setBackground(kPlainBackground);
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
        setColumnWidth(i, c.twips / kTwipsPerPixel);
        setColumnHidden(i, c.twips == 0);
    }
}

void ReportList::replaceItems(QList<QTreeWidgetItem *> newItems)
{
    // One insertion and no repaint per item: a prefecture switch must stay
    // instant with a couple of hundred municipalities.
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    const QSignalBlocker blocker(this);
    clear();
    addTopLevelItems(newItems);
    applySort();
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

void ReportList::focusInEvent(QFocusEvent *event)
{
    setBackground(kFocusBackground);
    QTreeWidget::focusInEvent(event);
}

void ReportList::focusOutEvent(QFocusEvent *event)
{
    setBackground(kPlainBackground);
    QTreeWidget::focusOutEvent(event);
}

void ReportList::setBackground(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    setPalette(p);
}

void ListView_Sort(ReportList &list, int column)
{
    const Qt::SortOrder order =
        list.sortDirection() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    list.setSortState(true, column, order);
}

} // namespace narute
