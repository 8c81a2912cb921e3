#pragma once

#include "extract/duplicaterule.h"

#include <QWidget>

class QCheckBox;
class QRadioButton;

namespace narute {

// The duplicate rule Opt_Chk_0..2 and the high-speed switch Chk_HighSpeed.
class RunOptionsPanel : public QWidget
{
    Q_OBJECT

public:
    explicit RunOptionsPanel(QWidget *parent = nullptr);

    DuplicateRule duplicateRule() const;
    // Selects the rule's button and sets the other two off.
    void setDuplicateRule(DuplicateRule rule);

    bool highSpeed() const;

private:
    QRadioButton *m_rules[3];
    QCheckBox *m_highSpeed;
};

} // namespace narute
