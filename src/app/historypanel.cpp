/*
 * Builds the history list with its buttons and context menu, and turns clicks into signals that
 * carry the current row's index. It owns the model: Rireki_Load fills it from the data folder.
 * setJournalRuns and setCoverageRuns supply the run start times that have records, a continuation
 * or coverage. updateJournalActions matches the current row's start time against those sets, and
 * runs again whenever the current row, the model's rows or the sets change.
 */
#include "historypanel.h"

#include "historymodel.h"
#include "historyview.h"
#include "journaloffer.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace narute {

HistoryPanel::HistoryPanel(QWidget *parent)
    : QWidget(parent)
    , m_model(new HistoryModel(this))
    , m_list(new HistoryView(this))
    , m_saveRecords(new QPushButton(u"データを保存"_s, this))
    , m_continueRun(new QPushButton(u"続きをダウンロード"_s, this))
    , m_delete(new QPushButton(u"履歴を削除"_s, this))
    , m_side(new QVBoxLayout)
    , m_saveRecordsAction(new QAction(u"データを保存"_s, this))
    , m_continueRunAction(new QAction(u"続きをダウンロード"_s, this))
    , m_coverageAction(new QAction(u"取得状況を表示"_s, this))
    , m_saveConditionsAction(new QAction(u"条件を保存…"_s, this))
    , m_loadConditionsAction(new QAction(u"条件を読み込み…"_s, this))
{
    m_list->setObjectName(u"Lsv_Rireki"_s);
    m_saveRecords->setObjectName(u"Cmd_Save_Rireki"_s);
    m_continueRun->setObjectName(u"Cmd_Continue_Rireki"_s);
    m_delete->setObjectName(u"Cmd_Del_Rireki"_s);
    m_list->setModel(m_model);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list, 1);
    // The run's records and its continuation side by side, so the list keeps
    // its height on a small screen.
    auto *journalRow = new QHBoxLayout;
    journalRow->addWidget(m_saveRecords);
    journalRow->addWidget(m_continueRun);
    // The side column holds, top to bottom, the journal row, a stretch and the delete button at
    // the right.
    m_side->addLayout(journalRow);
    m_side->addStretch();
    m_side->addWidget(m_delete, 0, Qt::AlignRight);
    layout->addLayout(m_side);

    connect(m_list, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { Q_EMIT entryClicked(index); });
    // Every header click goes to ListView_Sort, which alternates the order.
    connect(m_list->header(), &QHeaderView::sectionClicked, this, &HistoryPanel::ListView_Sort);
    connect(m_delete, &QPushButton::clicked, this, &HistoryPanel::deleteClicked);
    connect(m_list, &QWidget::customContextMenuRequested, this, &HistoryPanel::showContextMenu);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &HistoryPanel::updateJournalActions);
    // After a reset or a sort, the enabled state is worked out again from the current index.
    connect(m_model, &QAbstractItemModel::modelReset, this, &HistoryPanel::updateJournalActions);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &HistoryPanel::updateJournalActions);
    // Button and menu action share one lambda, so both send the current index.
    const auto saveRecords = [this] { Q_EMIT saveRecordsClicked(m_list->currentIndex()); };
    const auto continueRun = [this] { Q_EMIT continueRunClicked(m_list->currentIndex()); };
    connect(m_saveRecords, &QPushButton::clicked, this, saveRecords);
    connect(m_saveRecordsAction, &QAction::triggered, this, saveRecords);
    connect(m_continueRun, &QPushButton::clicked, this, continueRun);
    connect(m_continueRunAction, &QAction::triggered, this, continueRun);
    connect(m_coverageAction, &QAction::triggered, this,
            [this] { Q_EMIT coverageClicked(m_list->currentIndex()); });
    // Sends the row stored by showContextMenu rather than the current index.
    connect(m_saveConditionsAction, &QAction::triggered, this,
            [this] { Q_EMIT saveConditionsClicked(m_menuEntry); });
    connect(m_loadConditionsAction, &QAction::triggered, this, &HistoryPanel::loadConditionsClicked);
    buildColumns();
}

void HistoryPanel::addSideWidget(QWidget *widget)
{
    // Inserts before the last item, the delete button, so added widgets sit below the stretch,
    // just above it; several calls stack in call order.
    m_side->insertWidget(m_side->count() - 1, widget);
}

void HistoryPanel::buildColumns()
{
    // Until Rireki_Load enables it, the list stays disabled with no rows while the columns are
    // laid out.
    m_list->setEnabled(false);
    m_model->setHistory({});
    m_list->layOutColumns();
}

bool HistoryPanel::Rireki_Load(const QString &dataFolder, QString *error)
{
    m_list->setEnabled(true);
    HistoryList history = loadHistoryList(dataFolder);
    const bool ok = history.ok;
    // error is written only on failure and only when a pointer was given.
    if (!ok && error)
        *error = history.error;
    // Newest first, which is "No" descending, also past entry 999.
    m_model->setHistory(std::move(history));
    // Stored so the first header click switches to ascending.
    m_sortOrder = Qt::DescendingOrder;
    return ok;
}

HistoryEntry HistoryPanel::entryOf(const QModelIndex &index) const
{
    // An invalid index gives an entry built from an empty field list.
    return HistoryEntry::fromFields(index.isValid() ? m_model->entryFields(index.row()) : QStringList());
}

void HistoryPanel::setJournalRuns(const QSet<QDateTime> &savable, const QSet<QDateTime> &continuable)
{
    m_savable = savable;
    m_continuable = continuable;
    updateJournalActions();
}

void HistoryPanel::setCoverageRuns(const QSet<QDateTime> &reportable)
{
    m_reportable = reportable;
    updateJournalActions();
}

QList<QAction *> HistoryPanel::journalActions() const
{
    return {m_saveRecordsAction, m_continueRunAction};
}

void HistoryPanel::updateJournalActions()
{
    const QModelIndex current = m_list->currentIndex();
    // The entry's start-time text becomes a QDateTime so it can be looked up in the sets; with no
    // current row, or a start time that yields an invalid QDateTime, all three actions are
    // disabled.
    const QDateTime start = current.isValid() ? runStartTime(entryOf(current).startTime) : QDateTime();
    const bool savable = start.isValid() && m_savable.contains(start);
    const bool continuable = start.isValid() && m_continuable.contains(start);
    m_saveRecords->setEnabled(savable);
    m_saveRecordsAction->setEnabled(savable);
    m_continueRun->setEnabled(continuable);
    m_continueRunAction->setEnabled(continuable);
    m_coverageAction->setEnabled(start.isValid() && m_reportable.contains(start));
}

void HistoryPanel::showContextMenu(const QPoint &position)
{
    const QModelIndex index = m_list->indexAt(position);
    // Kept for the save-conditions action; invalid when the click missed every row.
    m_menuEntry = index;
    QMenu menu(this);
    if (index.isValid()) {
        // Making the row current sends currentChanged, which updates the actions' enabled state
        // before the menu shows.
        m_list->setCurrentIndex(index);
        menu.addActions(journalActions());
        menu.addSeparator();
        menu.addAction(m_coverageAction);
        menu.addSeparator();
    }
    menu.addAction(m_saveConditionsAction);
    menu.addAction(m_loadConditionsAction);
    // exec blocks until the menu closes; the position is given in viewport coordinates, so it is
    // mapped from the viewport to the screen.
    menu.exec(m_list->viewport()->mapToGlobal(position));
}

void HistoryPanel::ListView_Sort(int column)
{
    // The order flips on every click, whatever the column, so clicking a new column may start
    // descending.
    m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_model->sort(column, m_sortOrder);
}

} // namespace narute
