/*
 * Builds the panel that holds every search condition, as a three-row grid. The first row has the
 * search mode, the area, and a column with the options and action buttons. The output columns span
 * the second row and the history spans the third, and each section sits in a titled group box. The
 * constructor creates all child widgets, lays them out, sizes the history list and then sets the
 * Tab order last, because that step walks the window's focus chain. conditions() copies each
 * sub-panel's current values into one SearchConditions and leaves its network fields unset.
 */
#include "mainpanel.h"

#include "historypanel.h"
#include "historyview.h"

#include "conditions/areaselector.h"
#include "conditions/columnpanel.h"
#include "conditions/conditionlineedit.h"
#include "conditions/industrypanel.h"
#include "conditions/runoptionspanel.h"
#include "conditions/teamoptionsrow.h"
#include "conditions/savedstorebox.h"
#include "conditions/searchmodepanel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// Puts content in a titled group box. The box font is bold for the title, and the content is
// explicitly set back to normal weight so it does not inherit the bold from its parent. The box's
// layout takes ownership of content.
QGroupBox *group(const QString &title, QWidget *content, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    // Copied from the bold font and then unbolded, so family and size match the title and only the
    // weight differs.
    QFont normal = bold;
    normal.setBold(false);
    content->setFont(normal);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 4, 8, 6);
    layout->addWidget(content);
    return box;
}

// The widgets inside `within` that Tab stops at, in the order of the focus
// chain as it stands, leaving out those inside `except`.
QList<QWidget *> tabStops(QWidget *within, const QWidget *except = nullptr)
{
    QList<QWidget *> stops;
    // The focus chain is circular, so starting from the top-level window and stopping when it
    // comes round again visits each widget once.
    QWidget *start = within->window();
    for (QWidget *w = start->nextInFocusChain(); w != start; w = w->nextInFocusChain()) {
        // Only widgets that accept Tab focus are kept. Anything inside except is skipped even
        // though it lies inside within, so the caller can place that subtree elsewhere in the
        // order.
        if ((w->focusPolicy() & Qt::TabFocus) && within->isAncestorOf(w) && !(except && except->isAncestorOf(w)))
            stops << w;
    }
    return stops;
}

} // namespace

MainPanel::MainPanel(QWidget *parent)
    : QWidget(parent)
    , m_search(new SearchModePanel(this))
    , m_area(new AreaSelector(this))
    , m_columns(new ColumnPanel(this))
    , m_options(new RunOptionsPanel(this))
    , m_history(new HistoryPanel(this))
    , m_savedStore(new SavedStoreBox(this))
    , m_download(new QPushButton(u"ダウンロード開始"_s, this))
    , m_reset(new QPushButton(u"画面を初期化"_s, this))
    , m_network(new QPushButton(u"通信設定"_s, this))
{
    setObjectName(u"Pic1"_s);
    m_download->setObjectName(u"Cmd_DownLoad"_s);
    m_reset->setObjectName(u"cmd_Reset"_s);
    m_network->setObjectName(u"Cmd_Net"_s);
    m_download->setMinimumHeight(48);
    QFont big = m_download->font();
    big.setBold(true);
    // The caption is scaled to 1.2 times the inherited size; for example, 9 pt becomes 10.8 pt.
    big.setPointSizeF(big.pointSizeF() * 1.2);
    m_download->setFont(big);
    m_download->setAutoDefault(false);

    auto *actions = new QWidget(this);
    auto *actionLayout = new QVBoxLayout(actions);
    actionLayout->setContentsMargins(0, 0, 0, 0);
    actionLayout->addWidget(group(u"４．オプション"_s, m_options, actions));
    // The stretch pushes the download button and its two neighbours to the bottom of the column,
    // below the options.
    actionLayout->addStretch();
    actionLayout->addWidget(m_download);
    auto *small = new QHBoxLayout;
    small->addWidget(m_reset);
    small->addWidget(m_network);
    actionLayout->addLayout(small);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group(u"１．検索方法"_s, m_search, this), 0, 0);
    layout->addWidget(group(u"２．地域"_s, m_area, this), 0, 1);
    // Only the first row is split into three columns; the rows below span all three.
    layout->addWidget(actions, 0, 2);
    layout->addWidget(group(u"３．出力項目"_s, m_columns, this), 1, 0, 1, 3);
    // The store of saved listings grows with every saved file, as the
    // history does.
    m_history->addSideWidget(m_savedStore);
    layout->addWidget(group(u"ダウンロード履歴"_s, m_history, this), 2, 0, 1, 3);
    // Two entries under the header on a small screen, where the condition
    // lists need the room more; a larger window shows more of the history.
    QTreeView *historyList = m_history->list();
    // With an Ignored vertical policy the list can shrink to its minimum and take whatever height
    // is left. For example, a 24 px header, 16 px text lines and a 1 px frame give 24 + 32 + 12 +
    // 2 = 70 px.
    historyList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    historyList->setMinimumHeight(historyList->header()->sizeHint().height()
                                  + historyList->fontMetrics().height() * 2 + 12
                                  + 2 * historyList->frameWidth());
    // Extra width is split 3:2 between the search and area columns, and the actions column gets
    // none; 500 spare pixels become 300 and 200.
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);
    // Must come after every child widget exists, because tabStops reads the focus chain as it
    // stands.
    arrangeTabOrder();
}

void MainPanel::arrangeTabOrder()
{
    // As the conditions are numbered and read: the search mode, then its
    // controls, the area and the options beside them, ダウンロード開始 and its
    // two neighbours, and only then the columns and the history below.
    QWidget *pages = m_search->industry()->parentWidget();
    const QList<QWidget *> order = tabStops(m_search, pages) + tabStops(pages) + tabStops(m_area) + tabStops(m_options)
        + QList<QWidget *>{m_download, m_reset, m_network} + tabStops(m_columns) + tabStops(m_history);
    // Chains each stop to the next in turn; a list with fewer than two widgets sets nothing.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

SearchConditions MainPanel::conditions() const
{
    // Each field is read straight from the control that holds it. netMode, useProxy and proxy are
    // not set here; MainWindow::currentConditions adds them.
    SearchConditions c;
    c.mode = m_search->mode();
    c.keyword = m_search->keywordBox()->text();
    c.companyName = m_search->nameBox()->text();
    const IndustryPanel *industry = m_search->industry();
    c.majorIndex = industry->majorIndex();
    c.middleName = industry->middleName();
    c.middleId = industry->middleId();
    c.allMinors = industry->allMinors();
    c.minors = industry->minors();
    c.selectedMinor = industry->selectedMinor();
    c.prefecture = m_area->prefecture();
    c.cities = m_area->cities();
    c.columns = m_columns->columnSet();
    c.withTitle = m_columns->withTitle();
    c.faxOnly = m_columns->faxOnly();
    c.mailOnly = m_columns->mailOnly();
    c.duplicateRule = m_options->duplicateRule();
    c.highSpeed = m_options->highSpeed();
    c.fetchOnce = m_options->fetchOnce();
    c.splitOverCap = m_options->splitOverCap();
    c.politeRetry = m_options->politeRetry();
    c.skipSaved = m_options->skipSaved();
    c.exclusionFiles = m_options->exclusionFiles();
    c.dupNormalised = m_options->dupNormalised();
    c.claimDays = m_options->team()->claimDays();
    c.skipClaimed = m_options->team()->skipClaimed();
    return c;
}

} // namespace narute
