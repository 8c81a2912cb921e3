#pragma once

#include "output/historyentry.h"

#include <QDateTime>
#include <QModelIndex>
#include <QSet>
#include <QWidget>

class QAction;
class QPoint;
class QPushButton;
class QVBoxLayout;

namespace narute {

class HistoryModel;
class HistoryView;

// The download history: Lsv_Rireki (the "No" column, seven visible columns
// and fifteen hidden ones that carry the stored conditions), the buttons
// データを保存 and 続きをダウンロード for the selected entry's run journal (also
// in the list's context menu), the context menu's 取得状況を表示 for an entry
// whose run's coverage is still at hand, 条件を保存… and 条件を読み込み…, and
// the button 履歴を削除.
class HistoryPanel : public QWidget
{
    Q_OBJECT

public:
    explicit HistoryPanel(QWidget *parent = nullptr);

    // Empties the list, lays out its columns and disables it until the
    // history is loaded.
    void buildColumns();

    // Rebuilds the list from the history file of the data folder, newest
    // entry first. False with the reason when the file cannot be read.
    bool Rireki_Load(const QString &dataFolder, QString *error = nullptr);

    // The entry in the index's row (its 22 stored fields).
    HistoryEntry entryOf(const QModelIndex &index) const;

    // The start times of the entries whose journal can still be saved and
    // whose run can be continued; the actions follow the selected entry.
    void setJournalRuns(const QSet<QDateTime> &savable, const QSet<QDateTime> &continuable);
    // The start times of the entries whose coverage can be shown.
    void setCoverageRuns(const QSet<QDateTime> &reportable);

    HistoryView *list() const { return m_list; }
    HistoryModel *model() const { return m_model; }
    QPushButton *deleteButton() const { return m_delete; }
    // Puts a widget above 履歴を削除, beside the list.
    void addSideWidget(QWidget *widget);
    QPushButton *saveRecordsButton() const { return m_saveRecords; }
    QPushButton *continueRunButton() const { return m_continueRun; }
    // The context menu's actions, the buttons' twins.
    QList<QAction *> journalActions() const;
    QAction *coverageAction() const { return m_coverageAction; }
    // 条件を保存… (the entry's conditions, or the window's away from any
    // entry) and 条件を読み込み…, in the list's context menu.
    QAction *saveConditionsAction() const { return m_saveConditionsAction; }
    QAction *loadConditionsAction() const { return m_loadConditionsAction; }

Q_SIGNALS:
    void entryClicked(const QModelIndex &index);
    void deleteClicked();
    // データを保存 or 続きをダウンロード for the selected entry.
    void saveRecordsClicked(const QModelIndex &index);
    void continueRunClicked(const QModelIndex &index);
    // 取得状況を表示 for the selected entry.
    void coverageClicked(const QModelIndex &index);
    // The index is invalid when the menu was opened away from any entry.
    void saveConditionsClicked(const QModelIndex &index);
    void loadConditionsClicked();

private:
    // A header click: the direction turns (so the very first sort is
    // descending) and the column becomes the key.
    void ListView_Sort(int column);
    void updateJournalActions();
    void showContextMenu(const QPoint &position);

    HistoryModel *m_model;
    HistoryView *m_list;
    QPushButton *m_saveRecords;
    QPushButton *m_continueRun;
    QPushButton *m_delete;
    QVBoxLayout *m_side;
    QAction *m_saveRecordsAction;
    QAction *m_continueRunAction;
    QAction *m_coverageAction;
    QAction *m_saveConditionsAction;
    QAction *m_loadConditionsAction;
    QPersistentModelIndex m_menuEntry;
    QSet<QDateTime> m_savable;
    QSet<QDateTime> m_continuable;
    QSet<QDateTime> m_reportable;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace narute
