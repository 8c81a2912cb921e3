#pragma once

#include "output/historylist.h"

#include <QAbstractTableModel>

#include <vector>

namespace narute {

// A column of the history list: its header, its width in twips (15 to a
// pixel; 0 hides it) and where its texts stand.
struct HistoryColumn
{
    QString header;
    int twips = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// "No", the seven visible columns and the fifteen hidden ones that carry the
// stored conditions.
const QList<HistoryColumn> &historyColumns();

// The rows of Lsv_Rireki over a HistoryList: newest entry first until the
// list is sorted. Texts are made only for the rows a view shows.
class HistoryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows the list, newest entry first.
    void setHistory(HistoryList history);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A stable sort of the rows as they stand: "No" by the running number,
    // every other column by its text.
    void sort(int column, Qt::SortOrder order) override;

    // The text of a cell; "No" is column 0.
    QString text(int row, int column) const;
    // The 22 stored fields of a row, in file order, as the list shows them.
    QStringList entryFields(int row) const;

private:
    HistoryList m_history;
    std::vector<int> m_order; // row -> entry
};

} // namespace narute
