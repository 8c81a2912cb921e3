#include "runoptionspanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace narute {

RunOptionsPanel::RunOptionsPanel(QWidget *parent)
    : QWidget(parent)
    , m_highSpeed(new QCheckBox(u"高速検索モードを使用"_s, this))
{
    const QString captions[3] = {u"重複チェックなし"_s, u"同じ電話番号＋会社・店舗名＋住所はダウンロードしない"_s,
                                 u"同じ会社・店舗名＋住所はダウンロードしない"_s};
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(u"重複チェック"_s, this));
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_rules[i] = new QRadioButton(captions[i], this);
        m_rules[i]->setObjectName(u"Opt_Chk_"_s + QString::number(i));
        group->addButton(m_rules[i], i);
        layout->addWidget(m_rules[i]);
    }
    m_rules[0]->setChecked(true);
    layout->addSpacing(6);
    m_highSpeed->setObjectName(u"Chk_HighSpeed"_s);
    layout->addWidget(m_highSpeed);
}

DuplicateRule RunOptionsPanel::duplicateRule() const
{
    if (m_rules[1]->isChecked())
        return DuplicateRule::SamePhoneNameAddress;
    if (m_rules[2]->isChecked())
        return DuplicateRule::SameNameAddress;
    return DuplicateRule::None;
}

void RunOptionsPanel::setDuplicateRule(DuplicateRule rule)
{
    m_rules[int(rule)]->setChecked(true);
}

bool RunOptionsPanel::highSpeed() const
{
    return m_highSpeed->isChecked();
}

} // namespace narute
