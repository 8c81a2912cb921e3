#include "historyview.h"

#include "historymodel.h"

#include <QHeaderView>

namespace narute {
namespace {

constexpr int kTwipsPerPixel = 15;
const QColor kFocusBackground(255, 255, 192);
const QColor kPlainBackground(255, 255, 255);

} // namespace

HistoryView::HistoryView(QWidget *parent)
    : QTreeView(parent)
{
    setRootIsDecorated(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    header()->setHighlightSections(false);
    // No arrow in the header: the narrow columns have no room for it.
    header()->setSortIndicatorShown(false);
    setBackground(kPlainBackground);
}

void HistoryView::layOutColumns()
{
    const QList<HistoryColumn> &columns = historyColumns();
    for (int i = 0; i < columns.size(); ++i) {
        setColumnWidth(i, columns[i].twips / kTwipsPerPixel);
        setColumnHidden(i, columns[i].twips == 0);
    }
}

void HistoryView::focusInEvent(QFocusEvent *event)
{
    setBackground(kFocusBackground);
    QTreeView::focusInEvent(event);
}

void HistoryView::focusOutEvent(QFocusEvent *event)
{
    setBackground(kPlainBackground);
    QTreeView::focusOutEvent(event);
}

void HistoryView::setBackground(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    setPalette(p);
}

} // namespace narute
