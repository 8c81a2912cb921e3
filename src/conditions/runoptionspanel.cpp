/*
 * Builds the run-options column: three exclusive duplicate-rule buttons with a normalisation
 * switch that is enabled only while a rule other than none is chosen, the other switches laid out
 * two to a row beside the team options, and an exclusion row of a label and three buttons. Getters
 * read the widgets directly, so the only state the panel keeps is the exclusion file list. Button
 * clicks are only forwarded as signals; the window answers them and reports back through
 * setExclusionFiles and the other setters.
 */
#include "runoptionspanel.h"

#include "teamoptionsrow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

QPushButton *smallButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Off so that the button does not become the default button when it takes focus inside a
    // dialog.
    button->setAutoDefault(false);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

} // namespace

RunOptionsPanel::RunOptionsPanel(QWidget *parent)
    : QWidget(parent)
    , m_dupNormalised(new QCheckBox(u"表記ゆれを吸収して重複チェック"_s, this))
    , m_highSpeed(new QCheckBox(u"高速検索モードを使用"_s, this))
    , m_fetchOnce(new QCheckBox(u"同じページを二度取得しない"_s, this))
    , m_splitOverCap(new QCheckBox(u"上限を超えた地域を分けて取得"_s, this))
    , m_skipSaved(new QCheckBox(u"過去に保存した掲載は出力しない"_s, this))
    , m_politeRetry(new QCheckBox(u"サービスが混雑しているときは待って再試行"_s, this))
    , m_chooseExclusion(smallButton(u"除外リスト…"_s, u"Cmd_Exclusion"_s, this))
    , m_clearExclusion(smallButton(u"解除"_s, u"Cmd_ExclusionClear"_s, this))
    , m_sharedStore(smallButton(u"共有ストア…"_s, u"Cmd_SharedStore"_s, this))
    , m_exclusionLabel(new QLabel(this))
    , m_team(new TeamOptionsRow(this))
{
    // The order of the captions gives the button ids 0..2 that duplicateRule and setDuplicateRule
    // rely on.
    const QString captions[3] = {u"重複チェックなし"_s, u"同じ電話番号＋会社・店舗名＋住所はダウンロードしない"_s,
                                 u"同じ会社・店舗名＋住所はダウンロードしない"_s};
    // Rows sit close together: the options share their column with the
    // download button and must not make the window taller.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    auto *ruleHead = new QHBoxLayout;
    ruleHead->addWidget(new QLabel(u"重複チェック"_s, this));
    ruleHead->addSpacing(12);
    m_dupNormalised->setObjectName(u"Chk_DupNormalised"_s);
    m_dupNormalised->setToolTip(u"全角・半角、空白、株式会社・（株）などの会社の種類、ハイフンや長音の"
                                u"違いを同じとみなし、電話番号は数字だけで比べます。"_s);
    ruleHead->addWidget(m_dupNormalised);
    ruleHead->addStretch();
    layout->addLayout(ruleHead);
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_rules[i] = new QRadioButton(captions[i], this);
        m_rules[i]->setObjectName(u"Opt_Chk_"_s + QString::number(i));
        group->addButton(m_rules[i], i);
        layout->addWidget(m_rules[i]);
    }
    // Checked before the group is connected, so the handler does not run here and the switch is
    // disabled explicitly below.
    m_rules[0]->setChecked(true);
    // Spelling variants matter only where duplicates are checked.
    m_dupNormalised->setEnabled(false);
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool) {
        // Reads the checked buttons afresh, so both the old button's toggle off and the new one's
        // toggle on leave the switch matching the rule now chosen.
        m_dupNormalised->setEnabled(duplicateRule() != DuplicateRule::None);
    });
    // Two switches a row keep the column as narrow and as tall as it was:
    // the requests, then what is read, then what the team keeps.
    m_highSpeed->setObjectName(u"Chk_HighSpeed"_s);
    m_fetchOnce->setObjectName(u"Chk_FetchOnce"_s);
    m_fetchOnce->setToolTip(u"件数の確認で読んだ地域の最初のページを、もう一度取得せずにそのまま使います。"
                            u"出力は同じで、接続回数と待ち時間が減ります。"_s);
    m_politeRetry->setObjectName(u"Chk_PoliteRetry"_s);
    m_politeRetry->setToolTip(u"混雑の応答（429・503、混雑のお知らせ）には指定の時間（3秒以上10分以内）待って、"
                              u"同じページを3回まで読み直します。その後の待ち時間は2倍になります。"_s);
    m_splitOverCap->setObjectName(u"Chk_SplitOverCap"_s);
    m_splitOverCap->setToolTip(u"件数の上限を超えた地域を、業種検索「全て」は小分類ごとに、キーワード・店名検索は"
                               u"業種内訳の業種ごとに取得し直して、地域の掲載をすべて集めます。"_s);
    m_skipSaved->setObjectName(u"Chk_SkipSaved"_s);
    m_skipSaved->setToolTip(u"これまでにファイルへ保存した掲載を出力しません。"_s);
    const auto addRow = [layout](std::initializer_list<QWidget *> widgets) {
        auto *row = new QHBoxLayout;
        for (QWidget *widget : widgets) {
            // Spacing goes only between widgets, and the stretch keeps each row packed to the
            // left.
            if (row->count() > 0)
                row->addSpacing(6);
            row->addWidget(widget);
        }
        row->addStretch();
        layout->addLayout(row);
    };
    addRow({m_highSpeed, m_politeRetry});
    addRow({m_fetchOnce, m_splitOverCap});
    // The team row shares a row with the saved-listing switch; its skip box is a child of this
    // panel and gets a row of its own.
    addRow({m_skipSaved, m_team});
    addRow({m_team->skipClaimedBox()});

    auto *exclusionRow = new QHBoxLayout;
    m_exclusionLabel->setObjectName(u"lbl_Exclusion"_s);
    // An ignored width lets a long file name be cut off instead of widening the window; stretch 1
    // gives the label the room the buttons leave.
    m_exclusionLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    exclusionRow->addWidget(m_chooseExclusion);
    exclusionRow->addWidget(m_exclusionLabel, 1);
    exclusionRow->addWidget(m_clearExclusion);
    exclusionRow->addWidget(m_sharedStore);
    layout->addLayout(exclusionRow);

    connect(m_chooseExclusion, &QPushButton::clicked, this, &RunOptionsPanel::chooseExclusionRequested);
    connect(m_clearExclusion, &QPushButton::clicked, this, &RunOptionsPanel::clearExclusionRequested);
    connect(m_sharedStore, &QPushButton::clicked, this, &RunOptionsPanel::sharedStoreRequested);
    // Starts with no files: the label shows なし, there is no tooltip, and the clear button is
    // disabled.
    setExclusionFiles({});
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
    // Indexes by the enum's integer value, so it expects None, SamePhoneNameAddress and
    // SameNameAddress to be 0, 1 and 2 as duplicateRule reads them; the exclusive group unchecks
    // the other buttons, and the toggle updates the normalisation switch.
    m_rules[int(rule)]->setChecked(true);
}

bool RunOptionsPanel::dupNormalised() const
{
    return m_dupNormalised->isChecked();
}

bool RunOptionsPanel::highSpeed() const
{
    return m_highSpeed->isChecked();
}

bool RunOptionsPanel::fetchOnce() const
{
    return m_fetchOnce->isChecked();
}

bool RunOptionsPanel::splitOverCap() const
{
    return m_splitOverCap->isChecked();
}

bool RunOptionsPanel::politeRetry() const
{
    return m_politeRetry->isChecked();
}

bool RunOptionsPanel::skipSaved() const
{
    return m_skipSaved->isChecked();
}

void RunOptionsPanel::resetSwitches()
{
    // The high-speed switch keeps its state; the team row turns its claim off, leaving the days as
    // they were, and turns its skip box off.
    m_dupNormalised->setChecked(false);
    m_fetchOnce->setChecked(false);
    m_splitOverCap->setChecked(false);
    m_politeRetry->setChecked(false);
    m_skipSaved->setChecked(false);
    m_team->setOptions(0, false);
}

void RunOptionsPanel::setSwitches(bool highSpeed, bool fetchOnce, bool splitOverCap, bool skipSaved,
                                  bool dupNormalised)
{
    // The polite-retry switch and the team options are not touched here.
    m_highSpeed->setChecked(highSpeed);
    m_fetchOnce->setChecked(fetchOnce);
    m_splitOverCap->setChecked(splitOverCap);
    m_skipSaved->setChecked(skipSaved);
    m_dupNormalised->setChecked(dupNormalised);
}

void RunOptionsPanel::setExclusionFiles(const QStringList &files)
{
    m_exclusionFiles = files;
    QStringList names;
    QStringList paths;
    for (const QString &file : files) {
        names << QFileInfo(file).fileName();
        paths << QDir::toNativeSeparators(file);
    }
    // The first name says which list it is; the tip names every file.
    QString shown = names.value(0, u"なし"_s);
    if (names.size() > 1)
        shown += u" ほか"_s + QString::number(names.size() - 1) + u"件"_s;
    m_exclusionLabel->setText(shown);
    m_exclusionLabel->setToolTip(paths.join(u'\n'));
    // Clearing is possible only while some file is chosen.
    m_clearExclusion->setEnabled(!files.isEmpty());
}

} // namespace narute
