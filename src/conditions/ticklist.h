#pragma once

#include "reportlist.h"

#include "base/searchconditions.h"

namespace narute {

// A report list with a tick box in its first column, the name in the second
// and the query value in the third (the municipality and minor-category
// lists). A ticked row shows its name bold in dark blue, an unticked one
// regular in black, whichever way the box changed; while the list is
// disabled every name is drawn in the disabled text colour.
class TickList : public ReportList
{
    Q_OBJECT

public:
    static constexpr int kNameColumn = 1;
    static constexpr int kValueColumn = 2;

    explicit TickList(QWidget *parent = nullptr);

    // A new unticked row; cells after the tick box in column order.
    static QTreeWidgetItem *makeRow(const QStringList &cells);

    static bool isTicked(const QTreeWidgetItem *item);
    void setTicked(QTreeWidgetItem *item, bool ticked);
    // Every row shown; rows a filter hides keep their boxes.
    void setAllTicked(bool ticked);

    // Every row in display order, with its tick state; names and values as
    // the cells hold them.
    QList<ConditionRow> rows() const;
    int tickedCount() const;

    // Ticks the first row named exactly `name`; returns it, or null.
    QTreeWidgetItem *tickByName(const QString &name);

Q_SIGNALS:
    // A box changed (by the user or by code).
    void rowTicked(QTreeWidgetItem *item, bool ticked);

private:
    static void styleRow(QTreeWidgetItem *item, bool ticked);
    void onItemChanged(QTreeWidgetItem *item, int column);
};

} // namespace narute
