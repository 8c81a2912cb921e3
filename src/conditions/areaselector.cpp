/*
 * Builds the area picker: a prefecture list whose current row drives a municipality tick list,
 * with a filter box above it and two buttons that tick or untick every row. ListViewLoad_Todo
 * keeps the reference data's address, fills the prefectures and opens the first one. Every way of
 * choosing a prefecture (a click, selectPrefecture, selectFirstPrefecture) ends in
 * Lsv_Todo_ItemClick. That call rebuilds the municipality rows from the stored data, clears the
 * filter and resets m_allCheckFlag. The filter only hides rows, so sorting applies it again, and
 * the "*" header flips m_allCheckFlag each time it changes the ticks.
 */
#include "areaselector.h"

#include "conditionlineedit.h"
#include "reportlist.h"
#include "ticklist.h"

#include "refdata/readingmatch.h"
#include "refdata/referencelookups.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// Column of Lsv_Todo that holds the prefecture ID, which is the key passed to municipalitiesOf;
// buildColumns gives it width 0.
constexpr int kTodoIdColumn = 1;
// The reading travels with the row without a column of its own.
constexpr int kReadingRole = Qt::UserRole + 1;

} // namespace

AreaSelector::AreaSelector(QWidget *parent)
    : QWidget(parent)
    , m_todo(new ReportList(this))
    , m_cho(new TickList(this))
    , m_filter(new ConditionLineEdit(this))
    , m_checkAll(new QPushButton(u"全てを選択"_s, this))
    , m_checkNone(new QPushButton(u"選択を解除"_s, this))
{
    m_todo->setObjectName(u"Lsv_Todo"_s);
    m_cho->setObjectName(u"Lsv_Cho"_s);
    m_checkAll->setObjectName(u"Cmd_All_Check"_s);
    m_checkNone->setObjectName(u"Cmd_All_NoCheck"_s);
    m_filter->setObjectName(u"Txt_Cho_Filter"_s);
    m_filter->setPlaceholderText(u"市区町村名・よみで絞り込み"_s);
    m_filter->setClearButtonEnabled(true);
    m_cho->header()->setSectionsClickable(true);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(8);
    auto *todoLabel = new QLabel(u"都道府県"_s, this);
    auto *choLabel = new QLabel(u"市区町村"_s, this);
    todoLabel->setBuddy(m_todo);
    choLabel->setBuddy(m_cho);
    layout->addWidget(todoLabel, 0, 0);
    layout->addWidget(choLabel, 0, 1);
    layout->addWidget(m_todo, 1, 0, 2, 1);
    layout->addWidget(m_filter, 1, 1);
    layout->addWidget(m_cho, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_checkAll);
    buttons->addWidget(m_checkNone);
    layout->addLayout(buttons, 3, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(2, 1);
    // Tab reaches the box before the list it narrows.
    setTabOrder(m_filter, m_cho);

    // The previous item is dropped; a null current item (an emptied list) is ignored by
    // onCurrentPrefectureChanged.
    connect(m_todo, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { onCurrentPrefectureChanged(current); });
    connect(m_cho->header(), &QHeaderView::sectionClicked, this, &AreaSelector::Lsv_Cho_ColumnClick);
    connect(m_checkAll, &QPushButton::clicked, this, &AreaSelector::Cmd_All_Check_Click);
    connect(m_checkNone, &QPushButton::clicked, this, &AreaSelector::Cmd_All_NoCheck_Click);
    // Every keystroke filters the rows again; Lsv_Todo_ItemClick blocks this signal while it
    // clears the box.
    connect(m_filter, &QLineEdit::textChanged, this, &AreaSelector::applyChoFilter);

    // Both lists start disabled; they are enabled only when ListViewLoad_Todo and
    // Lsv_Todo_ItemClick fill them.
    buildColumns();
}

void AreaSelector::buildColumns()
{
    m_todo->setEnabled(false);
    m_todo->setColumns({{u"都道府県"_s, 1350}, {u"ID"_s, 0}});
    m_cho->setEnabled(false);
    // The tick box column is a little wider than its 280 twips so the box
    // is never clipped by the style's margins.
    m_cho->setColumns({{u"*"_s, 360, Qt::AlignCenter}, {u"市区町村"_s, 2000}, {u"件数"_s, 0}, {u"IDA"_s, 0}});
    // Minimum widths cover the visible columns plus 24 pixels of room; the zero-width ID columns
    // add nothing.
    m_todo->setMinimumWidth(m_todo->columnWidth(0) + 24);
    m_cho->setMinimumWidth(m_cho->columnWidth(0) + m_cho->columnWidth(1) + 24);
}

void AreaSelector::ListViewLoad_Todo(const ReferenceData &data)
{
    // Only the address is kept: Lsv_Todo_ItemClick reads the data on later clicks, so the data
    // must stay alive while this widget can change prefecture.
    m_data = &data;
    QList<QTreeWidgetItem *> items;
    for (const TodoRecord &todo : prefectureList(data))
        items << new QTreeWidgetItem(QStringList{todo.Todo_Name, todo.Todo_ID});
    m_todo->replaceItems(items);
    m_todo->setEnabled(true);
    // With no prefectures the list is enabled but empty, the report (if one is set) is told, and
    // Lsv_Cho is left as it was, still disabled on a first load.
    if (m_todo->topLevelItemCount() == 0) {
        if (m_report)
            m_report(u"都道府県の一覧が空です。"_s, u"F01_RBX_APP_MAIN(ListViewLoad_Todo)"_s);
        return;
    }
    selectFirstPrefecture();
}

void AreaSelector::selectFirstPrefecture()
{
    if (m_todo->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem *first = m_todo->topLevelItem(0);
    // Rebuild even when it already is the current one: the reset relies on
    // that to clear every tick.
    const QSignalBlocker blocker(m_todo);
    // With signals blocked, setCurrentItem does not rebuild through onCurrentPrefectureChanged, so
    // the explicit call below rebuilds exactly once, even when the item was already current.
    m_todo->setCurrentItem(first);
    m_todo->bringToTop(first);
    Lsv_Todo_ItemClick(first);
}

bool AreaSelector::selectPrefecture(const QString &name)
{
    // Linear search on the displayed name; the first exact match wins. It uses the same
    // blocked-signal pattern as selectFirstPrefecture.
    for (QTreeWidgetItem *item : m_todo->items()) {
        if (item->text(0) == name) {
            const QSignalBlocker blocker(m_todo);
            m_todo->setCurrentItem(item);
            m_todo->bringToTop(item);
            Lsv_Todo_ItemClick(item);
            return true;
        }
    }
    return false;
}

void AreaSelector::onCurrentPrefectureChanged(QTreeWidgetItem *current)
{
    if (current)
        Lsv_Todo_ItemClick(current);
}

void AreaSelector::Lsv_Todo_ItemClick(QTreeWidgetItem *item)
{
    // A null item or missing data still enables the list, leaving it empty.
    m_cho->setEnabled(true);
    QList<QTreeWidgetItem *> rows;
    if (item && m_data) {
        const QString todoId = item->text(kTodoIdColumn);
        for (const ChikiRecord &city : municipalitiesOf(*m_data, todoId)) {
            QTreeWidgetItem *row = TickList::makeRow({city.Shiku_Name, city.Chiki_Ad, city.Todo_ID});
            row->setData(TickList::kNameColumn, kReadingRole, city.Chiki_Extra);
            rows << row;
        }
    }
    // Another prefecture starts with every row shown: a filter left over
    // would hide rows nobody asked to hide.
    {
        // Blocked so that clearing does not run applyChoFilter over the old rows that are about to
        // be replaced.
        const QSignalBlocker blocker(m_filter);
        m_filter->clear();
    }
    m_cho->replaceItems(rows);
    // The new list starts at its top, not where the last one was scrolled to.
    m_cho->scrollToTop();
    // After every rebuild the next "*" header click unticks, as traced in Lsv_Cho_ColumnClick.
    m_allCheckFlag = true;
}

void AreaSelector::applyChoFilter()
{
    const QString typed = m_filter->text();
    // Every row is tested again, so rows hidden by a longer text come back when the text is
    // shortened.
    for (QTreeWidgetItem *row : m_cho->items())
        row->setHidden(!matchesNameOrReading(row->text(TickList::kNameColumn),
                                             row->data(TickList::kNameColumn, kReadingRole).toString(), typed));
}

void AreaSelector::Lsv_Cho_ColumnClick(int column)
{
    if (m_cho->topLevelItemCount() == 0)
        return;
    if (column != 0) {
        // The filter is applied again after the sort, so the rows shown are once more exactly
        // those that match the typed text.
        ListView_Sort(*m_cho, column);
        applyChoFilter();
        return;
    }
    // With every row filtered out there is nothing to toggle, as with an
    // empty list.
    const QList<QTreeWidgetItem *> rows = m_cho->items();
    if (std::none_of(rows.begin(), rows.end(), [](const QTreeWidgetItem *row) { return !row->isHidden(); }))
        return;
    // The flag names what was done last: true, so this click unticks and sets it false, and the
    // next click ticks again.
    m_cho->setAllTicked(!m_allCheckFlag);
    m_allCheckFlag = !m_allCheckFlag;
}

void AreaSelector::Cmd_All_Check_Click()
{
    // Unlike the "*" header, the two buttons leave m_allCheckFlag as it is.
    m_cho->setAllTicked(true);
}

void AreaSelector::Cmd_All_NoCheck_Click()
{
    m_cho->setAllTicked(false);
}

QString AreaSelector::prefecture() const
{
    const QTreeWidgetItem *current = m_todo->currentItem();
    // Empty when no prefecture is current.
    return current ? current->text(0) : QString();
}

QList<ConditionRow> AreaSelector::cities() const
{
    return m_cho->rows();
}

} // namespace narute
