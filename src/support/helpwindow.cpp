/*
 * Implements the help window: an exclusive group of checkable page buttons on the left and a stack
 * of panels on the right. A button's id and its panel's index are both the page number. Text pages
 * are read-only browsers filled from helpPageHtml, and page kHelpVersionPage is a HelpVersionPage
 * widget. A file-level QPointer holds the one window that showHelp creates. Because that window
 * deletes itself on close, the pointer then turns null and the next showHelp builds a fresh one.
 * Every page change goes through Opt_Help_Click, which keeps the checked button and the visible
 * panel in step.
 */
#include "helpwindow.h"

#include "helppages.h"
#include "helpversionpage.h"
#include "openurl.h"
#include "programinfo.h"
#include "windowplacement.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// QPointer clears itself when the window is deleted, which WA_DeleteOnClose makes happen on close.
// instance() then returns null.
QPointer<HelpWindow> g_helpWindow;

// Each text page's document gets this as its default style sheet. #1f3f7a is the same colour as
// the version page's heading and the checked button's rgb(31, 63, 122).
const QString kPageStyle = uR"(
h2 { color: #1f3f7a; margin-bottom: 6px; }
h3 { color: #1f3f7a; margin-top: 14px; margin-bottom: 4px; }
p, li { line-height: 150%; }
td, th { padding: 3px 8px; }
th { background-color: #e8eef7; }
.note { color: #555555; }
.warn { color: #b00000; }
.key { font-weight: bold; color: #003c8f; }
)"_s;

} // namespace

HelpWindow::HelpWindow(Prompter &prompter, int page, QWidget *owner)
    : QWidget(owner, Qt::Window)
    , m_prompter(prompter)
{
    setObjectName(u"F02_HELP"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(productTitle() + u"　ヘルプ"_s);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);

    auto *side = new QVBoxLayout;
    side->setSpacing(4);
    m_buttons = new QButtonGroup(this);
    m_buttons->setExclusive(true);
    const QStringList &captions = helpPageCaptions();
    for (int i = 0; i < kHelpPageCount; ++i) {
        auto *button = new QPushButton(captions[i], this);
        button->setObjectName(u"Opt_Help_%1"_s.arg(i));
        button->setCheckable(true);
        button->setMinimumHeight(30);
        button->setStyleSheet(u"QPushButton { text-align: left; padding: 4px 10px; }"
                              " QPushButton:checked { background-color: rgb(31, 63, 122); color: white;"
                              " font-weight: bold; }"_s);
        // The id is the page number. idClicked hands it straight to Opt_Help_Click, which also
        // uses it as the panel index.
        m_buttons->addButton(button, i);
        side->addWidget(button);
    }
    side->addStretch(1);
    auto *close = new QPushButton(u"閉じる"_s, this);
    close->setObjectName(u"Cmd_Close"_s);
    close->setMinimumHeight(32);
    side->addWidget(close);
    layout->addLayout(side);

    m_panels = new QStackedWidget(this);
    // Panels must be added in page order because the stack index is the page number: 0 to 10 here,
    // the version page as 11, then 12 onward.
    for (int i = 0; i < kHelpVersionPage; ++i)
        m_panels->addWidget(textPage(i));
    auto *version = new HelpVersionPage(m_panels);
    version->setObjectName(u"Pic_HELP_%1"_s.arg(kHelpVersionPage));
    m_panels->addWidget(version);
    for (int i = kHelpVersionPage + 1; i < kHelpPageCount; ++i)
        m_panels->addWidget(textPage(i));
    layout->addWidget(m_panels, 1);

    connect(m_buttons, &QButtonGroup::idClicked, this, &HelpWindow::Opt_Help_Click);
    connect(version, &HelpVersionPage::homePageRequested, this, &HelpWindow::txt_URL_Click);
    connect(close, &QPushButton::clicked, this, &HelpWindow::Cmd_Close_Click);

    resize(900, 640);
    // This runs last because it needs both m_buttons and m_panels filled. A page outside 0 to 12
    // falls back to the greeting page.
    Opt_Help_Click(page);
}

QWidget *HelpWindow::textPage(int index)
{
    // The browser is parented to m_panels, so textPage may only be called after m_panels exists.
    auto *browser = new QTextBrowser(m_panels);
    browser->setObjectName(u"Pic_HELP_%1"_s.arg(index));
    // Links inside the pages are for reading, not for leaving the window.
    browser->setOpenLinks(false);
    QFont font = browser->font();
    font.setPointSizeF(10.5);
    browser->setFont(font);
    browser->document()->setDocumentMargin(18);
    browser->document()->setDefaultStyleSheet(kPageStyle);
    browser->setHtml(helpPageHtml(index));
    return browser;
}

HelpWindow *HelpWindow::showHelp(Prompter &prompter, QWidget *owner)
{
    // An open window is reused as it stands, keeping its page and position, and the prompter and
    // owner of this call are not applied to it. Only a newly built window is placed over the
    // owner.
    if (!g_helpWindow) {
        g_helpWindow = new HelpWindow(prompter, 0, owner);
        // Left to itself the window system may put it in a corner, partly
        // off a small screen.
        if (owner)
            placeOver(*g_helpWindow, *owner);
    }
    g_helpWindow->show();
    g_helpWindow->raise();
    g_helpWindow->activateWindow();
    return g_helpWindow;
}

HelpWindow *HelpWindow::instance()
{
    return g_helpWindow;
}

void HelpWindow::Opt_Help_Click(int index)
{
    if (index < 0 || index >= kHelpPageCount)
        index = 0;
    // The index has been brought into 0 to 12, and every id in that range was added, so
    // button(index) is never null here.
    m_buttons->button(index)->setChecked(true);
    m_panels->setCurrentIndex(index);
}

int HelpWindow::currentPage() const
{
    return m_panels->currentIndex();
}

void HelpWindow::txt_URL_Click()
{
    Open_URL(homePageUrl(), m_prompter);
}

void HelpWindow::Cmd_Close_Click()
{
    close();
}

} // namespace narute
