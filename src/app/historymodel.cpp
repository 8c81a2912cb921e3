/*
 * Presents a HistoryList as a table whose rows map to entries through m_order, a row-to-entry
 * index vector. setHistory fills that vector newest first, and sort reorders only the vector,
 * never the list, then moves persistent indexes along. Column 0 shows the running number made from
 * the entry index. Every other column reads the stored field one to its left, so the 22 fields
 * line up with the columns after "No".
 */
#include "historymodel.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace narute {

const QList<HistoryColumn> &historyColumns()
{
    // Built once, on the first call, and shared by every later call.
    static const QList<HistoryColumn> columns = [] {
        QList<HistoryColumn> list = {
            {u"No"_s, 500},
            {u"種別"_s, 1300, Qt::AlignHCenter},
            {u"条件"_s, 2000},
            {u"都道府県"_s, 1000},
            {u"開始日時"_s, 2200, Qt::AlignHCenter},
            {u"終了日時"_s, 2200, Qt::AlignHCenter},
            {u"件数"_s, 1000, Qt::AlignRight},
            {u"結果"_s, 1180, Qt::AlignHCenter},
        };
        // Fifteen width-0 columns follow the eight shown ones, making 23 in all: column 22 reads
        // field 21, the last.
        for (const QString &hidden : {u"TypeID"_s, u"Key"_s, u"GyoDai"_s, u"GyoChu"_s, u"GyoSho"_s, u"Todo"_s,
                                      u"Shiku"_s, u"ColTag"_s, u"ColOutPut"_s, u"ColView"_s, u"ColDoble"_s,
                                      u"ColFax"_s, u"ColMail"_s, u"ChkData"_s, u"ChkGyo"_s})
            list.append({hidden, 0});
        return list;
    }();
    return columns;
}

void HistoryModel::setHistory(HistoryList history)
{
    beginResetModel();
    m_history = std::move(history);
    m_order.resize(size_t(m_history.size()));
    for (int row = 0; row < m_history.size(); ++row)
        m_order[size_t(row)] = m_history.size() - 1 - row;
    endResetModel();
}

int HistoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_order.size());
}

int HistoryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(historyColumns().size());
}

QString HistoryModel::text(int row, int column) const
{
    // Out-of-range rows give an empty text rather than reading past m_order.
    if (row < 0 || row >= rowCount())
        return {};
    const int entry = m_order[size_t(row)];
    return column == 0 ? HistoryList::numberText(entry) : m_history.cell(entry, column - 1);
}

QStringList HistoryModel::entryFields(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return m_history.cells(m_order[size_t(row)]);
}

QVariant HistoryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(historyColumns().value(index.column()).alignment | Qt::AlignVCenter);
    return {};
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return historyColumns()[section].header;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(historyColumns()[section].alignment | Qt::AlignVCenter);
    return {};
}

void HistoryModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    // A copy of the old row-to-entry mapping, needed after the sort to find which entry each held
    // index pointed at.
    std::vector<int> entryOfRow = m_order;

    if (column == 0) {
        // Entry indexes follow the running number, so column 0 sorts on them directly.
        const auto less = [](int a, int b) { return a < b; };
        if (order == Qt::AscendingOrder)
            std::stable_sort(m_order.begin(), m_order.end(), less);
        else
            std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) { return less(b, a); });
    } else {
        // Each entry's text once, not once per comparison.
        std::vector<QString> keys(size_t(m_history.size()));
        for (int entry = 0; entry < m_history.size(); ++entry)
            keys[size_t(entry)] = m_history.cell(entry, column - 1);
        const auto less = [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; };
        if (order == Qt::AscendingOrder)
            std::stable_sort(m_order.begin(), m_order.end(), less);
        else
            std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) { return less(b, a); });
    }

    // Indexes that views hold follow their entries to the new rows.
    std::vector<int> rowOfEntry(m_order.size());
    for (size_t row = 0; row < m_order.size(); ++row)
        rowOfEntry[size_t(m_order[row])] = int(row);
    QModelIndexList after;
    for (const QModelIndex &index : before)
        after << this->index(rowOfEntry[size_t(entryOfRow[size_t(index.row())])], index.column());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace narute
