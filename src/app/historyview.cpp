/*
 * Sets up the history tree view with the shared report-list look and sizes its columns from the
 * historyColumns table.
 */
#include "historyview.h"

#include "historymodel.h"

#include "conditions/reportlistlook.h"

namespace narute {

HistoryView::HistoryView(QWidget *parent)
    : QTreeView(parent)
{
    setUpReportListLook(this, true);
}

void HistoryView::layOutColumns()
{
    const QList<HistoryColumn> &columns = historyColumns();
    for (int i = 0; i < columns.size(); ++i) {
        setColumnWidth(i, reportColumnPixels(columns[i].twips));
        // A column of zero twips is hidden, not drawn at zero width.
        setColumnHidden(i, columns[i].twips == 0);
    }
}

} // namespace narute
