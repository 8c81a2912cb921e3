#pragma once

#include "base/areacoverage.h"

#include <QDialog>

#include <functional>

class QLabel;
class QTableView;

namespace narute {

class CoverageChart;
class CoverageTableModel;
class Prompter;

// 取得状況: what each area of a run read and left out, as a table that sorts
// by any column (incomplete areas first until then) and as a chart of
// listings per municipality. CSV出力 writes the table as narute-cli's
// --coverage does, byte for byte.
class CoverageDialog : public QDialog
{
    Q_OBJECT

public:
    // Asks where the CSV goes, starting from a proposed path; empty: cancelled.
    using PathChooser = std::function<QString(const QString &proposed)>;

    CoverageDialog(const QList<AreaCoverage> &areas, Prompter &prompter, QWidget *parent = nullptr);

    // The folder the CSV is proposed in (default: the home folder).
    void setExportFolder(const QString &folder) { m_folder = folder; }
    // Default: the save dialog.
    void setPathChooser(PathChooser chooser) { m_chooser = std::move(chooser); }
    void exportCsv();

    QTableView *table() const { return m_table; }
    CoverageTableModel *model() const { return m_model; }
    CoverageChart *chart() const { return m_chart; }

private:
    // Within the screen's free area, so the buttons stay reachable.
    void fitToScreen();

    CoverageTableModel *m_model;
    QTableView *m_table;
    CoverageChart *m_chart;
    QLabel *m_summary;
    QLabel *m_saved;
    QList<AreaCoverage> m_areas;
    Prompter &m_prompter;
    QString m_folder;
    PathChooser m_chooser;
};

} // namespace narute
