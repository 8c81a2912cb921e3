#pragma once

#include "base/searchconditions.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

namespace narute {

class ReferenceData;
class ReportList;
class TickList;

// The prefecture list Lsv_Todo and the municipality list Lsv_Cho with its
// tick boxes, the "*" header toggle, header-click sorting and the buttons
// 全てを選択 / 選択を解除. A filter box above Lsv_Cho hides the rows whose
// name and reading do not hold what was typed; hidden rows keep their ticks,
// and the "*" header and 全てを選択 tick only the rows shown.
class AreaSelector : public QWidget
{
    Q_OBJECT

public:
    using ErrorReport = std::function<void(const QString &description, const QString &tag)>;

    explicit AreaSelector(QWidget *parent = nullptr);

    // Builds the columns of both lists and disables them until filled.
    void buildColumns();

    // Fills Lsv_Todo from the prefecture table and opens the first one.
    void ListViewLoad_Todo(const ReferenceData &data);

    // Rebuilds Lsv_Cho for the prefecture of the item (its ID column).
    void Lsv_Todo_ItemClick(QTreeWidgetItem *item);

    // Header click on Lsv_Cho: column 0 toggles every box, others sort.
    void Lsv_Cho_ColumnClick(int column);
    void Cmd_All_Check_Click();
    void Cmd_All_NoCheck_Click();

    // Selects the prefecture named exactly `name` as a click would, scrolled
    // to the top; false when there is none.
    bool selectPrefecture(const QString &name);
    // Selects the first prefecture as a click would.
    void selectFirstPrefecture();

    // What the download reads (and trims itself): the selected prefecture
    // and every municipality row in display order with its tick.
    QString prefecture() const;
    QList<ConditionRow> cities() const;

    bool allCheckFlag() const { return m_allCheckFlag; }
    void setAllCheckFlag(bool on) { m_allCheckFlag = on; }

    ReportList *todoList() const { return m_todo; }
    TickList *choList() const { return m_cho; }
    QLineEdit *choFilter() const { return m_filter; }

    void setErrorReport(ErrorReport report) { m_report = std::move(report); }

private:
    void onCurrentPrefectureChanged(QTreeWidgetItem *current);
    void applyChoFilter();

    ReportList *m_todo;
    TickList *m_cho;
    QLineEdit *m_filter;
    QPushButton *m_checkAll;
    QPushButton *m_checkNone;
    const ReferenceData *m_data = nullptr;
    bool m_allCheckFlag = false; // Cho_AllCheck_Flg
    ErrorReport m_report;
};

} // namespace narute
