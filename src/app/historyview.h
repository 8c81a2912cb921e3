#pragma once

#include <QTreeView>

namespace narute {

// Lsv_Rireki: the history in report view, drawn like the other report lists
// of the window (fixed columns, whole rows selected, light yellow while it
// has the focus) over a model, so that a long history costs no widget item
// per cell.
class HistoryView : public QTreeView
{
    Q_OBJECT

public:
    explicit HistoryView(QWidget *parent = nullptr);

    // Widths and hidden columns from historyColumns().
    void layOutColumns();
};

} // namespace narute
