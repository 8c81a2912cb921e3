#pragma once

#include "base/areacoverage.h"

#include <QAbstractTableModel>
#include <QList>

namespace narute {

// An area whose list was not read whole: cut short, over the service's cap,
// or failed. Such areas are the ones to search again more narrowly.
bool coverageIncomplete(CoverageOutcome outcome);

// The coverage table of a run: a mark column, then the columns of the
// coverage file under the same captions. Rows come incomplete areas first,
// each group in run order; SortRole gives every column a key to sort by
// (numbers as numbers, the mark column that first order), so a sort proxy
// can reorder it.
class CoverageTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int SortRole = Qt::UserRole;

    explicit CoverageTableModel(QObject *parent = nullptr);

    // The areas in run order.
    void setAreas(const QList<AreaCoverage> &areas);
    const AreaCoverage &areaAt(int row) const { return m_rows.at(row).area; }
    // The row's place in the run, 0 for the first area.
    int runIndexAt(int row) const { return m_rows.at(row).runIndex; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // What the mark column shows for an incomplete area.
    static QString incompleteMark();

private:
    enum class Field { Mark, City, Category, Announced, PagesRead, PagesFailed, ListingsRead, Filtered, Duplicates,
                       Saved, Excluded, Kept, Outcome, Note, Claimed, TeamExcluded };
    struct Row
    {
        AreaCoverage area;
        int runIndex = 0;
    };

    static qint32 countOf(const AreaCoverage &area, Field field);
    static bool isCount(Field field);
    QVariant display(const AreaCoverage &area, Field field) const;
    QVariant sortKey(int row, Field field) const;

    QList<Row> m_rows;
    QList<Field> m_fields;
    QStringList m_captions;
};

} // namespace narute
