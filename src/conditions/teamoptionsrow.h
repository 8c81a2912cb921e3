#pragma once

#include <QWidget>

class QCheckBox;
class QSpinBox;

namespace narute {

// The team's options of a run: 保存した掲載を担当にする for a number of days
// (Chk_Claim, Spn_ClaimDays) and 他のメンバーが担当中の掲載は出力しない
// (Chk_SkipClaimed). Without a shared store they are shown disabled. The row
// holds the claim and its days; the skip box belongs to the parent, which
// lays it out beside the other switches that leave listings out.
class TeamOptionsRow : public QWidget
{
    Q_OBJECT

public:
    explicit TeamOptionsRow(QWidget *parent = nullptr);

    // The days a run claims what it keeps; 0 when the option is off.
    int claimDays() const;
    bool skipClaimed() const;
    // 0 days sets the claim off and leaves the spin box as it was.
    void setOptions(int claimDays, bool skipClaimed);
    void setStoreAvailable(bool available);

    QCheckBox *claimBox() const { return m_claim; }
    QSpinBox *daysBox() const { return m_days; }
    QCheckBox *skipClaimedBox() const { return m_skipClaimed; }

private:
    QCheckBox *m_claim;
    QSpinBox *m_days;
    QCheckBox *m_skipClaimed;
};

} // namespace narute
