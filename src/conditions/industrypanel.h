#pragma once

#include "base/searchconditions.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidgetItem;

namespace narute {

class ReferenceData;
class ReportList;
class TickList;

// The industry panel Pic_Step1_1: the major-category box Cbo_Gyo, the
// middle-category list Lsv_Gyo, the scope buttons 全て / 業種を指定する and
// the minor-category list Lsv_Gyo_Sub with its two buttons.
class IndustryPanel : public QWidget
{
    Q_OBJECT

public:
    explicit IndustryPanel(QWidget *parent = nullptr);

    void buildColumns();
    // Fills Cbo_Gyo with "すべて" and the major categories, without opening one.
    void fillMajorCategories(const ReferenceData &data);

    // Selects a Cbo_Gyo entry as the user would; refills Lsv_Gyo when the
    // entry changes.
    void selectMajor(int index);
    void Cbo_Gyo_Click();
    void ListViewLoad_Gyo();
    void Lsv_Gyo_ItemClick(QTreeWidgetItem *item);
    void Opt_Gyo_Chk_Click();
    void Cmd_All_Check_G_Click();
    void Cmd_All_NoCheck_G_Click();

    // Selects a middle-category item as a click would, scrolled to the top.
    void selectMiddle(QTreeWidgetItem *item);
    // The first Lsv_Gyo item with exactly this text, or null.
    QTreeWidgetItem *findMiddle(const QString &name) const;
    // 全て (true) or 業種を指定する (false), as a click would set it.
    void setAllMinors(bool all);

    // What the download and the history read.
    int majorIndex() const;
    QString middleName() const;
    QString middleId() const;
    bool allMinors() const;
    QList<ConditionRow> minors() const;
    QString selectedMinor() const;

    QComboBox *majorBox() const { return m_major; }
    ReportList *middleList() const { return m_middle; }
    TickList *minorList() const { return m_minor; }

private:
    QComboBox *m_major;
    ReportList *m_middle;
    QRadioButton *m_scopeAll;
    QRadioButton *m_scopeChosen;
    QLabel *m_info;
    TickList *m_minor;
    QPushButton *m_checkAll;
    QPushButton *m_checkNone;
    const ReferenceData *m_data = nullptr;
};

} // namespace narute
