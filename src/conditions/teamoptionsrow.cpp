/*
 * Builds the claim check box with its day count and the skip-claimed check box, and reports them
 * as a claim length and a flag. The day box is enabled only while the claim is both checked and
 * enabled. The toggle handler and setStoreAvailable keep that rule, and setStoreAvailable starts
 * every box disabled.
 */
#include "teamoptionsrow.h"

#include "base/searchconditions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

constexpr int kDefaultClaimDays = 30;

} // namespace

TeamOptionsRow::TeamOptionsRow(QWidget *parent)
    : QWidget(parent)
    , m_claim(new QCheckBox(u"保存した掲載を担当にする"_s, this))
    , m_days(new QSpinBox(this))
    , m_skipClaimed(new QCheckBox(u"他のメンバーが担当中の掲載は出力しない"_s, parent))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_claim->setObjectName(u"Chk_Claim"_s);
    m_claim->setToolTip(u"ページを読んだ時点で、まだだれも担当していない掲載を指定の日数だけ自分の担当にします。"
                        u"早い者勝ちで、期限が過ぎると全員に戻ります。"_s);
    m_days->setObjectName(u"Spn_ClaimDays"_s);
    m_days->setRange(1, kMaxClaimDays);
    m_days->setValue(kDefaultClaimDays);
    m_days->setSuffix(u"日"_s);
    m_days->setEnabled(false);
    // As tall as the check boxes beside it: the options column keeps the
    // window within a small laptop's screen.
    m_days->setMaximumHeight(m_claim->sizeHint().height());
    m_skipClaimed->setObjectName(u"Chk_SkipClaimed"_s);
    m_skipClaimed->setToolTip(u"チームの他のメンバーが担当中の掲載を出力しません。自分の担当は出力します。"_s);
    layout->addWidget(m_claim);
    layout->addWidget(m_days);
    // Checking the claim while no store is set still leaves the days disabled.
    connect(m_claim, &QCheckBox::toggled, this, [this](bool on) { m_days->setEnabled(on && m_claim->isEnabled()); });
    setStoreAvailable(false);
}

int TeamOptionsRow::claimDays() const
{
    // A checked claim with 14 in the box gives 14; an unchecked claim gives 0 whatever the box
    // holds.
    return m_claim->isChecked() ? m_days->value() : 0;
}

bool TeamOptionsRow::skipClaimed() const
{
    return m_skipClaimed->isChecked();
}

void TeamOptionsRow::setOptions(int claimDays, bool skipClaimed)
{
    // The spin box clamps values over kMaxClaimDays; 0 or less only unchecks the claim.
    if (claimDays > 0)
        m_days->setValue(claimDays);
    m_claim->setChecked(claimDays > 0);
    m_skipClaimed->setChecked(skipClaimed);
}

void TeamOptionsRow::setStoreAvailable(bool available)
{
    m_claim->setEnabled(available);
    m_days->setEnabled(available && m_claim->isChecked());
    m_skipClaimed->setEnabled(available);
    // An empty tooltip clears the hint once the store is available.
    setToolTip(available ? QString() : u"「共有ストア…」でチームの共有ストアを設定すると使えます。"_s);
}

} // namespace narute
