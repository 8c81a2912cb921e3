#pragma once

#include "output/historyentry.h"

#include <QWidget>

class QPushButton;
class QTreeWidgetItem;

namespace narute {

class ReportList;

// The download history: Lsv_Rireki (the "No" column, seven visible columns
// and fifteen hidden ones that carry the stored conditions) and the button
// 履歴を削除.
class HistoryPanel : public QWidget
{
    Q_OBJECT

public:
    explicit HistoryPanel(QWidget *parent = nullptr);

    void buildColumns();

    // Rebuilds the list from the history file of the data folder, newest
    // entry first. False with the reason when the file cannot be read.
    bool Rireki_Load(const QString &dataFolder, QString *error = nullptr);

    // The entry an item shows (its 22 stored fields).
    static HistoryEntry entryOf(const QTreeWidgetItem *item);

    ReportList *list() const { return m_list; }
    QPushButton *deleteButton() const { return m_delete; }

Q_SIGNALS:
    void entryClicked(QTreeWidgetItem *item);
    void deleteClicked();

private:
    ReportList *m_list;
    QPushButton *m_delete;
};

} // namespace narute
