/*
 * Pushes a SearchConditions value back into the main panel's widgets, one section at a time: the
 * search mode and its fields, then the area, the columns, the run options and the team options.
 * Each widget is reached through the panel's accessors and set through its own selection and
 * setter calls. An index that is out of range or a name that is not found is skipped rather than
 * reported.
 */
#include "conditionsrestore.h"

#include "historyrestore.h"
#include "mainpanel.h"

#include "conditions/areaselector.h"
#include "conditions/columnpanel.h"
#include "conditions/conditionlineedit.h"
#include "conditions/industrypanel.h"
#include "conditions/runoptionspanel.h"
#include "conditions/teamoptionsrow.h"
#include "conditions/searchmodepanel.h"
#include "conditions/ticklist.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace narute {
namespace {

// Only the names of checked rows are passed on, and tickNamed then ticks the list items by those
// names.
QStringList tickedNames(const QList<ConditionRow> &rows)
{
    QStringList names;
    for (const ConditionRow &row : rows)
        if (row.checked)
            names << row.name;
    return names;
}

} // namespace

void restoreConditions(MainPanel &panel, QPlainTextEdit &log, const SearchConditions &c)
{
    SearchModePanel &search = *panel.search();
    // Only the field belonging to the chosen mode is filled below; the boxes of the other modes
    // keep what they already hold.
    search.selectMode(c.mode);
    IndustryPanel &industry = *search.industry();
    switch (c.mode) {
    case SearchMode::Industry:
        // An out-of-range major index is skipped and the current major stays selected. For
        // example, -1 is skipped, and so is 5 when the box holds 5 items.
        if (c.majorIndex >= 0 && c.majorIndex < industry.majorBox()->count())
            industry.selectMajor(c.majorIndex);
        // findMiddle returns null when no item has that name, and the middle selection is then
        // left as it is.
        if (QTreeWidgetItem *middle = industry.findMiddle(c.middleName))
            industry.selectMiddle(middle);
        tickNamed(*industry.minorList(), tickedNames(c.minors));
        break;
    case SearchMode::Keyword: search.keywordBox()->setText(c.keyword); break;
    case SearchMode::CompanyName: search.nameBox()->setText(c.companyName); break;
    }

    AreaSelector &area = *panel.area();
    area.selectPrefecture(c.prefecture);
    tickNamed(*area.choList(), tickedNames(c.cities));

    ColumnPanel &columns = *panel.columns();
    columns.setColumnSet(c.columns);
    columns.setOptions(c.withTitle, c.columns.quote, c.faxOnly, c.mailOnly);
    RunOptionsPanel &options = *panel.options();
    options.setDuplicateRule(c.duplicateRule);
    options.setSwitches(c.highSpeed, c.fetchOnce, c.splitOverCap, c.skipSaved, c.dupNormalised);
    options.setExclusionFiles(c.exclusionFiles);
    options.team()->setOptions(c.claimDays, c.skipClaimed);
    // The all-minors flag is applied after the minor list has been ticked by name.
    industry.setAllMinors(c.allMinors);
    // Clearing the log is the last step, so a caller can append its own note afterwards.
    log.clear();
}

} // namespace narute
