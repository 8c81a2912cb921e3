#include "historyrestore.h"

#include "mainpanel.h"

#include "conditions/areaselector.h"
#include "conditions/columnpanel.h"
#include "conditions/conditionlineedit.h"
#include "conditions/industrypanel.h"
#include "conditions/runoptionspanel.h"
#include "conditions/searchmodepanel.h"
#include "conditions/ticklist.h"
#include "output/historyentry.h"

#include <QComboBox>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// Ticks the rows named in a "|"-separated list, each the first row of that
// name; earlier ticks stay. The first row ticked is scrolled to the top.
void tickNamed(TickList &list, const QString &names)
{
    QTreeWidgetItem *first = nullptr;
    for (const QString &name : names.split(u'|')) {
        QTreeWidgetItem *item = list.tickByName(name);
        if (item && !first)
            first = item;
    }
    list.bringToTop(first);
}

void restoreIndustry(IndustryPanel &industry, const HistoryEntry &e)
{
    bool isNumber = false;
    const int major = e.GyoDai.toInt(&isNumber);
    if (isNumber && major >= 0 && major < industry.majorBox()->count())
        industry.selectMajor(major);
    if (QTreeWidgetItem *middle = industry.findMiddle(e.GyoChu))
        industry.selectMiddle(middle);
    if (e.ChkGyo != u"1"_s)
        tickNamed(*industry.minorList(), e.conditions);
}

// The column set of an entry, or nothing when fields 14 and 15 do not hold
// twelve field numbers 0-13 and twelve switches.
std::optional<ColumnSet> columnsOf(const HistoryEntry &e)
{
    const QStringList tags = e.ColTag.split(u'|');
    const QStringList switches = e.ColOutPut.split(u'|');
    if (tags.size() < kColumnPositions || switches.size() < kColumnPositions)
        return std::nullopt;
    ColumnSet set;
    for (int p = 0; p < kColumnPositions; ++p) {
        bool isNumber = false;
        const int field = tags[p].toInt(&isNumber);
        if (!isNumber || field < 0 || field >= kFieldCount)
            return std::nullopt;
        if (switches[p] != u"0"_s && switches[p] != u"1"_s)
            return std::nullopt;
        set.positions[size_t(p)] = ColumnPosition{field, switches[p] == u"1"_s};
    }
    set.quote = e.ColDoble == u"1"_s;
    return set;
}

DuplicateRule ruleOf(const QString &code)
{
    if (code == u"1"_s)
        return DuplicateRule::SamePhoneNameAddress;
    if (code.isEmpty() || code == u"0"_s)
        return DuplicateRule::None;
    return DuplicateRule::SameNameAddress;
}

} // namespace

std::optional<QString> restoreHistoryEntry(MainPanel &panel, QPlainTextEdit &log, const QStringList &fields)
{
    const HistoryEntry e = HistoryEntry::fromFields(fields);
    SearchModePanel &search = *panel.search();
    if (e.TypeID == u"0"_s) {
        search.selectMode(SearchMode::Industry);
        restoreIndustry(*search.industry(), e);
    } else if (e.TypeID == u"1"_s) {
        search.selectMode(SearchMode::Keyword);
        search.keywordBox()->setText(e.Key);
    } else {
        search.selectMode(SearchMode::CompanyName);
        search.nameBox()->setText(e.Key);
    }

    AreaSelector &area = *panel.area();
    area.selectPrefecture(e.Todo);
    tickNamed(*area.choList(), e.Shiku);

    const std::optional<ColumnSet> columns = columnsOf(e);
    if (!columns)
        return u"履歴の出力項目（"_s + e.ColTag + u" / "_s + e.ColOutPut + u"）が正しくありません。"_s;
    ColumnPanel &columnPanel = *panel.columns();
    columnPanel.setColumnSet(*columns);
    columnPanel.setOptions(e.ColView == u"1"_s, columns->quote, e.ColFax == u"1"_s, e.ColMail == u"1"_s);
    panel.options()->setDuplicateRule(ruleOf(e.ChkData));
    search.industry()->setAllMinors(e.ChkGyo == u"1"_s);
    log.clear();
    return std::nullopt;
}

} // namespace narute
