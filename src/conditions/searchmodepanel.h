#pragma once

#include "base/searchconditions.h"

#include <QWidget>

class QRadioButton;
class QStackedWidget;

namespace narute {

class ConditionLineEdit;
class IndustryPanel;

// Step 1 of the window: the three search modes Opt_Sel_0..2 and, in one
// place, the panel of the chosen mode: the industry panel, the keyword box
// Txt_Key or the name box txt_comp.
class SearchModePanel : public QWidget
{
    Q_OBJECT

public:
    explicit SearchModePanel(QWidget *parent = nullptr);

    // Shows the panel of the checked mode and, while the window is on
    // screen, focuses its first input.
    void Opt_Sel_Click(int index);
    // Checks the mode's button as a click would.
    void selectMode(SearchMode mode);
    SearchMode mode() const;

    IndustryPanel *industry() const { return m_industry; }
    ConditionLineEdit *keywordBox() const { return m_keyword; }
    ConditionLineEdit *nameBox() const { return m_name; }

private:
    QWidget *makeTextPage(const QString &objectName, const QString &heading, ConditionLineEdit *box,
                          const QStringList &notes);

    QRadioButton *m_modes[3];
    QStackedWidget *m_pages;
    IndustryPanel *m_industry;
    ConditionLineEdit *m_keyword;
    ConditionLineEdit *m_name;
};

} // namespace narute
