/*
 * Three-level industry picker: a major-category combo, a middle-category list and a minor-category
 * tick list. Choosing a major, by the user or through selectMajor, reloads the middle list through
 * ListViewLoad_Gyo. That call selects the first middle category, which in turn reloads the minors
 * through Lsv_Gyo_ItemClick. The scope radio buttons only show or hide the minor list, its label
 * and its buttons. The data passed to fillMajorCategories is kept by address and read on every
 * reload.
 */
#include "industrypanel.h"

#include "reportlist.h"
#include "ticklist.h"

#include "refdata/referencelookups.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// The middle list's columns are name, ID and major name; the major name lets Lsv_Gyo_ItemClick
// look up minors without reading the combo.
constexpr int kMiddleIdColumn = 1;
constexpr int kMiddleMajorColumn = 2;

} // namespace

IndustryPanel::IndustryPanel(QWidget *parent)
    : QWidget(parent)
    , m_major(new QComboBox(this))
    , m_middle(new ReportList(this))
    , m_scopeAll(new QRadioButton(u"全て"_s, this))
    , m_scopeChosen(new QRadioButton(u"業種を指定する"_s, this))
    , m_info(new QLabel(u"業種をリストから指定してください。"_s, this))
    , m_minor(new TickList(this))
    , m_checkAll(new QPushButton(u"全てを選択"_s, this))
    , m_checkNone(new QPushButton(u"選択を解除"_s, this))
{
    setObjectName(u"Pic_Step1_1"_s);
    m_major->setObjectName(u"Cbo_Gyo"_s);
    m_middle->setObjectName(u"Lsv_Gyo"_s);
    m_scopeAll->setObjectName(u"Opt_Gyo_Chk_0"_s);
    m_scopeChosen->setObjectName(u"Opt_Gyo_Chk_1"_s);
    m_info->setObjectName(u"Lbl_GyoInfo"_s);
    m_minor->setObjectName(u"Lsv_Gyo_Sub"_s);
    m_checkAll->setObjectName(u"Cmd_All_Check_G"_s);
    m_checkNone->setObjectName(u"Cmd_All_NoCheck_G"_s);
    // The combo is sized for 14 characters rather than for its longest name.
    m_major->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_major->setMinimumContentsLength(14);
    // The window keeps its size when the scope hides the minor categories.
    for (QWidget *w : std::initializer_list<QWidget *>{m_info, m_minor, m_checkAll, m_checkNone}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }

    // Ids 0 and 1; "全て" starts checked, and Opt_Gyo_Chk_Click at the end of the constructor hides
    // the minors to match.
    auto *scope = new QButtonGroup(this);
    scope->addButton(m_scopeAll, 0);
    scope->addButton(m_scopeChosen, 1);
    m_scopeAll->setChecked(true);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(10);
    auto *heading = new QLabel(u"業種"_s, this);
    heading->setObjectName(u"Lbl_Step1_1"_s);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto *majorLabel = new QLabel(u"大分類"_s, this);
    majorLabel->setBuddy(m_major);
    auto *majorRow = new QHBoxLayout;
    // A nested row takes no spacing from the grid (its two spacings differ).
    majorRow->setSpacing(6);
    majorRow->addWidget(majorLabel);
    majorRow->addWidget(m_major, 1);
    layout->addWidget(heading, 0, 0);
    layout->addLayout(majorRow, 1, 0);
    // The middle list spans rows 2 to 4, beside the label, the minors and the buttons.
    layout->addWidget(m_middle, 2, 0, 3, 1);

    auto *scopeRow = new QHBoxLayout;
    scopeRow->addWidget(m_scopeAll);
    scopeRow->addWidget(m_scopeChosen);
    scopeRow->addStretch();
    layout->addLayout(scopeRow, 1, 1);
    layout->addWidget(m_info, 2, 1);
    layout->addWidget(m_minor, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_checkAll);
    buttons->addWidget(m_checkNone);
    layout->addLayout(buttons, 4, 1);
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);

    // activated fires only on a user's choice, not on setCurrentIndex, so selectMajor calls
    // Cbo_Gyo_Click itself.
    connect(m_major, &QComboBox::activated, this, [this] { Cbo_Gyo_Click(); });
    // A click or keyboard move in the middle list reloads the minors; a null item is ignored.
    connect(m_middle, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (current)
            Lsv_Gyo_ItemClick(current);
    });
    connect(scope, &QButtonGroup::idClicked, this, [this] { Opt_Gyo_Chk_Click(); });
    connect(m_checkAll, &QPushButton::clicked, this, &IndustryPanel::Cmd_All_Check_G_Click);
    connect(m_checkNone, &QPushButton::clicked, this, &IndustryPanel::Cmd_All_NoCheck_G_Click);

    buildColumns();
    Opt_Gyo_Chk_Click();
}

void IndustryPanel::buildColumns()
{
    m_middle->setEnabled(false);
    m_middle->setColumns({{u"業種名"_s, 3500}, {u"ID"_s, 0}, {u"GyoDai"_s, 0}});
    m_minor->setEnabled(false);
    m_minor->setColumns({{QString(), 360, Qt::AlignCenter}, {u"業種名"_s, 2750}, {u"ID"_s, 0}});
    m_middle->setMinimumWidth(m_middle->columnWidth(0) + 24);
    m_minor->setMinimumWidth(m_minor->columnWidth(0) + m_minor->columnWidth(1) + 24);
}

void IndustryPanel::fillMajorCategories(const ReferenceData &data)
{
    m_data = &data;
    const QSignalBlocker blocker(m_major);
    m_major->clear();
    // Index 0 is always the all-majors entry, ahead of the names majorCategoryNames returns.
    // Filling the combo does not reload the middle list.
    m_major->addItem(kAllMajorCategories.toString());
    m_major->addItems(majorCategoryNames(data));
}

void IndustryPanel::selectMajor(int index)
{
    // An out-of-range or already-current index does nothing, so there is no reload.
    if (index < 0 || index >= m_major->count() || index == m_major->currentIndex())
        return;
    m_major->setCurrentIndex(index);
    Cbo_Gyo_Click();
}

void IndustryPanel::Cbo_Gyo_Click()
{
    ListViewLoad_Gyo();
}

void IndustryPanel::ListViewLoad_Gyo()
{
    m_middle->setEnabled(true);
    QList<QTreeWidgetItem *> items;
    if (m_data) {
        // Index 0 (all) or -1 (empty combo) means no major filter; any other index passes the
        // combo text as the major's name.
        const std::optional<QString> major =
            m_major->currentIndex() <= 0 ? std::nullopt : std::optional<QString>(m_major->currentText());
        for (const GyoChuRecord &middle : middleCategoriesOf(*m_data, major))
        {
            auto *item = new QTreeWidgetItem(QStringList{middle.GyoChu_Name, middle.GyoChu_ID, middle.GyoDai_Name});
            item->setToolTip(0, middle.GyoChu_Name);
            items << item;
        }
    }
    m_middle->replaceItems(items);
    // When no middle category matches, the minor list keeps the rows it had.
    if (m_middle->topLevelItemCount() > 0)
        selectMiddle(m_middle->topLevelItem(0));
}

void IndustryPanel::selectMiddle(QTreeWidgetItem *item)
{
    {
        // Blocked so that currentItemChanged does not also run Lsv_Gyo_ItemClick; it is called
        // once below, even when the item was already current.
        const QSignalBlocker blocker(m_middle);
        m_middle->setCurrentItem(item);
    }
    m_middle->bringToTop(item);
    Lsv_Gyo_ItemClick(item);
}

QTreeWidgetItem *IndustryPanel::findMiddle(const QString &name) const
{
    // First exact name match, or null; it only finds the item and does not select it.
    for (QTreeWidgetItem *item : m_middle->items()) {
        if (item->text(0) == name)
            return item;
    }
    return nullptr;
}

void IndustryPanel::Lsv_Gyo_ItemClick(QTreeWidgetItem *item)
{
    m_minor->setEnabled(true);
    QList<QTreeWidgetItem *> rows;
    if (item && m_data) {
        // Minors are looked up by the row's stored major name and its middle name; each tick row
        // holds name and ID.
        for (const GyoShoRecord &minor : minorCategoriesOf(*m_data, item->text(kMiddleMajorColumn), item->text(0)))
            rows << TickList::makeRow({minor.GyoSho_Name, minor.GyoSho_ID});
    }
    m_minor->replaceItems(rows);
}

void IndustryPanel::Opt_Gyo_Chk_Click()
{
    // Hidden widgets keep their space and their ticks; switching back shows the same minor rows.
    const bool chosen = !m_scopeAll->isChecked();
    m_info->setVisible(chosen);
    m_minor->setVisible(chosen);
    m_checkAll->setVisible(chosen);
    m_checkNone->setVisible(chosen);
}

void IndustryPanel::setAllMinors(bool all)
{
    (all ? m_scopeAll : m_scopeChosen)->setChecked(true);
    Opt_Gyo_Chk_Click();
}

void IndustryPanel::Cmd_All_Check_G_Click()
{
    m_minor->setAllTicked(true);
}

void IndustryPanel::Cmd_All_NoCheck_G_Click()
{
    m_minor->setAllTicked(false);
}

int IndustryPanel::majorIndex() const
{
    // -1 for an empty combo, 0 for all majors.
    return m_major->currentIndex();
}

QString IndustryPanel::middleName() const
{
    const QTreeWidgetItem *current = m_middle->currentItem();
    return current ? current->text(0) : QString();
}

QString IndustryPanel::middleId() const
{
    const QTreeWidgetItem *current = m_middle->currentItem();
    return current ? current->text(kMiddleIdColumn) : QString();
}

bool IndustryPanel::allMinors() const
{
    return m_scopeAll->isChecked();
}

QList<ConditionRow> IndustryPanel::minors() const
{
    // Returned whatever the scope is; allMinors() tells whether the ticks apply.
    return m_minor->rows();
}

QString IndustryPanel::selectedMinor() const
{
    const QTreeWidgetItem *current = m_minor->currentItem();
    // The current row's name, whether it is ticked or not.
    return current ? current->text(TickList::kNameColumn) : QString();
}

} // namespace narute
