#pragma once

#include "base/areacoverage.h"

#include <QDialog>

class QLabel;
class QSortFilterProxyModel;
class QTableView;

namespace narute {

class CoverageChart;
class CoverageTableModel;

// 取得状況: what each area of a run read and left out, as a table that sorts
// by any column (incomplete areas first until then) and as a chart of
// listings per municipality.
class CoverageDialog : public QDialog
{
    Q_OBJECT

public:
    CoverageDialog(const QList<AreaCoverage> &areas, QWidget *parent = nullptr);

    QTableView *table() const { return m_table; }
    CoverageTableModel *model() const { return m_model; }
    CoverageChart *chart() const { return m_chart; }

private:
    // Within the screen's free area, so the buttons stay reachable.
    void fitToScreen();

    CoverageTableModel *m_model;
    QSortFilterProxyModel *m_sorted;
    QTableView *m_table;
    CoverageChart *m_chart;
    QLabel *m_summary;
};

} // namespace narute
