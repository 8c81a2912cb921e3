#pragma once

#include "base/duplicaterule.h"

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace narute {

class TeamOptionsRow;

// The duplicate rule Opt_Chk_0..2 with its spelling-variant switch, the
// high-speed switch Chk_HighSpeed, the switch Chk_FetchOnce that reads an
// area's first page once, the switch Chk_SplitOverCap that reads an area
// over the service's cap in parts, and what keeps listings out of a run: the
// listings saved before and the customer files of the exclusion list, and
// the button to the team's shared store with the team's options. The
// window does the work behind the buttons; the panel shows what it is told.
class RunOptionsPanel : public QWidget
{
    Q_OBJECT

public:
    explicit RunOptionsPanel(QWidget *parent = nullptr);

    DuplicateRule duplicateRule() const;
    // Selects the rule's button and sets the other two off.
    void setDuplicateRule(DuplicateRule rule);
    bool dupNormalised() const;

    bool highSpeed() const;
    bool fetchOnce() const;
    bool splitOverCap() const;
    bool politeRetry() const;

    bool skipSaved() const;
    // The switches that are no duplicate rule, off.
    void resetSwitches();
    // The switches as a saved set of conditions holds them.
    void setSwitches(bool highSpeed, bool fetchOnce, bool splitOverCap, bool skipSaved, bool dupNormalised);

    // The customer files in use, as the user chose them.
    QStringList exclusionFiles() const { return m_exclusionFiles; }
    void setExclusionFiles(const QStringList &files);

    QCheckBox *skipSavedBox() const { return m_skipSaved; }
    QCheckBox *dupNormalisedBox() const { return m_dupNormalised; }
    QLabel *exclusionLabel() const { return m_exclusionLabel; }
    QPushButton *chooseExclusionButton() const { return m_chooseExclusion; }
    QPushButton *clearExclusionButton() const { return m_clearExclusion; }
    QPushButton *sharedStoreButton() const { return m_sharedStore; }
    // The team's claims, usable once a shared store is set.
    TeamOptionsRow *team() const { return m_team; }

Q_SIGNALS:
    void chooseExclusionRequested();
    void clearExclusionRequested();
    void sharedStoreRequested();

private:
    QRadioButton *m_rules[3];
    QCheckBox *m_dupNormalised;
    QCheckBox *m_highSpeed;
    QCheckBox *m_fetchOnce;
    QCheckBox *m_splitOverCap;
    QCheckBox *m_skipSaved;
    QCheckBox *m_politeRetry;
    QPushButton *m_chooseExclusion;
    QPushButton *m_clearExclusion;
    QPushButton *m_sharedStore;
    QLabel *m_exclusionLabel;
    TeamOptionsRow *m_team;
    QStringList m_exclusionFiles;
};

} // namespace narute
