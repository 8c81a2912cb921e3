/*
 * Builds step 1: a row of three mode buttons over a page stack that holds the industry panel and
 * two text pages, each page at the index of its button's id. A user click reaches Opt_Sel_Click
 * through idClicked. selectMode checks a button in code, which emits no idClicked, so it calls
 * Opt_Sel_Click itself. mode reads the buttons back.
 */
#include "searchmodepanel.h"

#include "conditionlineedit.h"
#include "industrypanel.h"
#include "modepagestack.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace narute {

SearchModePanel::SearchModePanel(QWidget *parent)
    : QWidget(parent)
    , m_pages(new ModePageStack(this))
    , m_industry(new IndustryPanel(this))
    , m_keyword(new ConditionLineEdit(this))
    , m_name(new ConditionLineEdit(this))
{
    // The caption order sets the ids 0..2, which must match the page order below and the
    // SearchMode values that selectMode and mode use.
    const QString captions[3] = {u"業　種"_s, u"キーワード"_s, u"店舗・会社名"_s};
    auto *group = new QButtonGroup(this);
    auto *modeRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_modes[i] = new QRadioButton(captions[i], this);
        m_modes[i]->setObjectName(u"Opt_Sel_"_s + QString::number(i));
        group->addButton(m_modes[i], i);
        modeRow->addWidget(m_modes[i]);
    }
    modeRow->addStretch();
    m_modes[0]->setChecked(true);

    m_keyword->setObjectName(u"Txt_Key"_s);
    m_name->setObjectName(u"txt_comp"_s);
    // Pages are added in button order: industry at 0, keyword at 1, name at 2.
    m_pages->addWidget(m_industry);
    m_pages->addWidget(makeTextPage(u"Pic_Step1_2"_s, u"キーワード"_s, m_keyword,
                                    {u"キーワードを入力してください。"_s,
                                     u"業種タグで指定した場合は、５,０００件以上検索できます。"_s,
                                     u"※一度に検索できる件数は、１市区町村 約５,０００件までです。"_s}));
    m_pages->addWidget(makeTextPage(u"Pic_Step1_3"_s, u"店舗・会社名"_s, m_name,
                                    {u"店舗・会社名を入力してください。"_s,
                                     u"業種タグで指定した場合は、５,０００件以上検索できます。"_s,
                                     u"※一度に検索できる件数は、１市区町村 約５,０００件です。"_s,
                                     u"※短い店舗・会社名をご指定されますと、結果が多く、検索に時間がかかります。"_s}));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(modeRow);
    layout->addWidget(m_pages, 1);

    connect(group, &QButtonGroup::idClicked, this, &SearchModePanel::Opt_Sel_Click);
}

QWidget *SearchModePanel::makeTextPage(const QString &objectName, const QString &heading,
                                       ConditionLineEdit *box, const QStringList &notes)
{
    auto *page = new QWidget(this);
    page->setObjectName(objectName);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(heading, page);
    title->setObjectName(objectName + u"_Heading"_s);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    // notes must not be empty: the first note becomes the prompt that labels the box, and the rest
    // wrap below it.
    auto *prompt = new QLabel(notes.first(), page);
    prompt->setBuddy(box);
    layout->addWidget(prompt);
    // Reparents the box from the panel to the page, so it is shown and laid out with its page.
    box->setParent(page);
    layout->addWidget(box);
    layout->addSpacing(8);
    for (qsizetype i = 1; i < notes.size(); ++i) {
        auto *note = new QLabel(notes[i], page);
        note->setWordWrap(true);
        note->setObjectName(u"Lbl_Note"_s);
        layout->addWidget(note);
    }
    // The stretch keeps the contents at the top of a page that the stack makes as tall as the
    // tallest page.
    layout->addStretch();
    return page;
}

void SearchModePanel::Opt_Sel_Click(int index)
{
    // Ids outside 0..2 are ignored, leaving the page and the focus as they were.
    if (index < 0 || index > 2)
        return;
    m_pages->setCurrentIndex(index);
    QWidget *input = index == 0 ? static_cast<QWidget *>(m_industry->majorBox())
                   : index == 1 ? static_cast<QWidget *>(m_keyword)
                                : static_cast<QWidget *>(m_name);
    // While the window or the input is hidden, or the input is disabled, the page still changes
    // but the focus stays where it was.
    if (window()->isVisible() && input->isVisible() && input->isEnabled())
        input->setFocus(Qt::OtherFocusReason);
}

void SearchModePanel::selectMode(SearchMode mode)
{
    const int index = int(mode);
    m_modes[index]->setChecked(true);
    Opt_Sel_Click(index);
}

SearchMode SearchModePanel::mode() const
{
    if (m_modes[1]->isChecked())
        return SearchMode::Keyword;
    if (m_modes[2]->isChecked())
        return SearchMode::CompanyName;
    // Anything but the keyword or name button being checked reads as industry.
    return SearchMode::Industry;
}

} // namespace narute
