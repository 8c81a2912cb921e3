/*
 * Puts a history entry back into the window. restoredConditionsOf decodes the entry first. Then
 * the search panel, the area selector, the column panel and the run options are set in that order,
 * through the same selection methods the controls use. tickNamed serves both the industry minors
 * and the city list. When the decoded conditions have no output part, the restore stops after the
 * area, the log is not cleared, and r.damage is returned.
 */
#include "historyrestore.h"

#include "mainpanel.h"

#include "conditions/areaselector.h"
#include "conditions/columnpanel.h"
#include "conditions/conditionlineedit.h"
#include "conditions/industrypanel.h"
#include "conditions/runoptionspanel.h"
#include "conditions/searchmodepanel.h"
#include "conditions/ticklist.h"
#include "output/historycodec.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace narute {
namespace {

void restoreIndustry(IndustryPanel &industry, const RestoredConditions &r)
{
    // The index is checked against the combo's item count, so an index past the end leaves the
    // current major as it is.
    if (r.majorIndex && *r.majorIndex < industry.majorBox()->count())
        industry.selectMajor(*r.majorIndex);
    if (QTreeWidgetItem *middle = industry.findMiddle(r.middleName))
        industry.selectMiddle(middle);
    tickNamed(*industry.minorList(), r.minorNames);
}

} // namespace

void tickNamed(TickList &list, const QStringList &names)
{
    QTreeWidgetItem *first = nullptr;
    for (const QString &name : names) {
        QTreeWidgetItem *item = list.tickByName(name);
        // first keeps the earliest name that was found; a name with no row gives null and is
        // skipped, so the later names still get ticked.
        if (item && !first)
            first = item;
    }
    list.bringToTop(first);
}

std::optional<QString> restoreHistoryEntry(MainPanel &panel, QPlainTextEdit &log, const HistoryEntry &entry)
{
    const RestoredConditions r = restoredConditionsOf(entry);
    SearchModePanel &search = *panel.search();
    search.selectMode(r.mode);
    switch (r.mode) {
    case SearchMode::Industry: restoreIndustry(*search.industry(), r); break;
    case SearchMode::Keyword: search.keywordBox()->setText(r.searchText); break;
    case SearchMode::CompanyName: search.nameBox()->setText(r.searchText); break;
    }

    AreaSelector &area = *panel.area();
    area.selectPrefecture(r.prefecture);
    tickNamed(*area.choList(), r.cityNames);

    if (!r.output)
        return r.damage;
    const RestoredOutput &output = *r.output;
    ColumnPanel &columnPanel = *panel.columns();
    columnPanel.setColumnSet(output.columns);
    columnPanel.setOptions(output.withTitle, output.columns.quote, output.faxOnly, output.mailOnly);
    panel.options()->setDuplicateRule(output.duplicateRule);
    search.industry()->setAllMinors(output.allMinors);
    log.clear();
    return std::nullopt;
}

} // namespace narute
