#pragma once

#include "base/prompt.h"

#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QStackedWidget;

namespace narute {

// F02_HELP: the help pages, one page button Opt_Help_<i> and one panel
// Pic_HELP_<i> per page, the version page with the link to the maker's home
// page, and Cmd_Close. Non-modal; at most one is open at a time.
class HelpWindow final : public QWidget
{
    Q_OBJECT

public:
    // A window opened on `page`; unloaded (deleted) when closed.
    explicit HelpWindow(Prompter &prompter, int page = 0, QWidget *owner = nullptr);

    // cmd_help_Click: shows the help window without blocking the owner. A
    // new window opens on the greeting page, centred on the owner; one that
    // is already open is brought forward as it is.
    static HelpWindow *showHelp(Prompter &prompter, QWidget *owner);
    // The open help window, if any.
    static HelpWindow *instance();

    // Shows page `index` and only that page.
    void Opt_Help_Click(int index);
    int currentPage() const;

    // txt_URL_Click: the maker's home page in the user's browser.
    void txt_URL_Click();
    void Cmd_Close_Click();

private:
    QWidget *textPage(int index);

    Prompter &m_prompter;
    QButtonGroup *m_buttons = nullptr;
    QStackedWidget *m_panels = nullptr;
};

} // namespace narute
