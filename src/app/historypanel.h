#pragma once

#include "output/historyentry.h"

#include <QModelIndex>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace narute {

class HistoryModel;
class HistoryView;

// The download history: Lsv_Rireki (the "No" column, seven visible columns
// and fifteen hidden ones that carry the stored conditions) and the button
// 履歴を削除.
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

    HistoryView *list() const { return m_list; }
    HistoryModel *model() const { return m_model; }
    QPushButton *deleteButton() const { return m_delete; }
    // Puts a widget above 履歴を削除, beside the list.
    void addSideWidget(QWidget *widget);

Q_SIGNALS:
    void entryClicked(const QModelIndex &index);
    void deleteClicked();

private:
    // A header click: the direction turns (so the very first sort is
    // descending) and the column becomes the key.
    void ListView_Sort(int column);

    HistoryModel *m_model;
    HistoryView *m_list;
    QPushButton *m_delete;
    QVBoxLayout *m_side;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace narute
