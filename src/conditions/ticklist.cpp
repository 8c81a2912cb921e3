/*
 * Keeps a list whose column 0 is a tick box and whose name column is styled to match the box.
 * makeRow builds rows unticked and plainly styled. When the box changes, either by the user or
 * through setTicked or tickByName, itemChanged reaches onItemChanged, which restyles the row and
 * emits rowTicked. setAllTicked instead blocks signals and styles each visible row itself, so it
 * emits no rowTicked. rows and tickedCount read the state back from the boxes.
 */
#include "ticklist.h"

#include "disabledtextdelegate.h"

namespace narute {
namespace {

const QColor kTickedColour(0, 0, 192);
const QColor kPlainColour(0, 0, 0);

} // namespace

TickList::TickList(QWidget *parent)
    : ReportList(parent)
{
    // The rows' own colours must not outshine a disabled list.
    setItemDelegate(new DisabledTextDelegate(this));
    connect(this, &QTreeWidget::itemChanged, this, &TickList::onItemChanged);
}

QTreeWidgetItem *TickList::makeRow(const QStringList &cells)
{
    // The empty first cell belongs to the tick box, so the given cells start at column 1: {name,
    // value} lands in kNameColumn and kValueColumn.
    auto *item = new QTreeWidgetItem(QStringList(QString()) + cells);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    // Long category names do not fit their column.
    item->setToolTip(kNameColumn, item->text(kNameColumn));
    // The row is not in a list yet, so no itemChanged can style it; the plain style is set here
    // directly.
    styleRow(item, false);
    return item;
}

bool TickList::isTicked(const QTreeWidgetItem *item)
{
    return item->checkState(0) == Qt::Checked;
}

void TickList::setTicked(QTreeWidgetItem *item, bool ticked)
{
    // itemChanged restyles the row.
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void TickList::setAllTicked(bool ticked)
{
    const QList<QTreeWidgetItem *> all = items();
    {
        // One pass without a signal per row; the rows are styled here.
        const QSignalBlocker blocker(this);
        for (QTreeWidgetItem *item : all) {
            if (item->isHidden())
                continue;
            item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
            // Signals are blocked, so onItemChanged does not run and the style has to be applied
            // in the loop.
            styleRow(item, ticked);
        }
    }
    viewport()->update();
}

QList<ConditionRow> TickList::rows() const
{
    QList<ConditionRow> result;
    result.reserve(topLevelItemCount());
    for (const QTreeWidgetItem *item : items())
        result.append(ConditionRow{item->text(kNameColumn), item->text(kValueColumn), isTicked(item)});
    return result;
}

int TickList::tickedCount() const
{
    int count = 0;
    for (const QTreeWidgetItem *item : items())
        count += isTicked(item) ? 1 : 0;
    return count;
}

QTreeWidgetItem *TickList::tickByName(const QString &name)
{
    for (QTreeWidgetItem *item : items()) {
        if (item->text(kNameColumn) == name) {
            // setTicked goes through itemChanged, so the row is restyled and rowTicked is emitted
            // before the row is returned.
            setTicked(item, true);
            return item;
        }
    }
    return nullptr;
}

void TickList::styleRow(QTreeWidgetItem *item, bool ticked)
{
    QFont font = item->font(kNameColumn);
    font.setBold(ticked);
    item->setFont(kNameColumn, font);
    item->setForeground(kNameColumn, ticked ? kTickedColour : kPlainColour);
}

void TickList::onItemChanged(QTreeWidgetItem *item, int column)
{
    // Restyling changes column 1 and comes back here; only the box counts.
    if (column != 0)
        return;
    const bool ticked = isTicked(item);
    styleRow(item, ticked);
    // This fires for changes made by code too, but not during setAllTicked, whose signals are
    // blocked.
    Q_EMIT rowTicked(item, ticked);
}

} // namespace narute
