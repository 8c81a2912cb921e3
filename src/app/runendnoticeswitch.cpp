/*
 * Keeps the run-end notice switch as a checkable action added to the run log's standard context
 * menu. load reads the switch, and store writes it back each time the user toggles it, using the
 * folder that load last received.
 */
#include "runendnoticeswitch.h"

#include "runendnotice.h"

#include "base/prompt.h"
#include "settings/settingsfile.h"
#include "support/programinfo.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace narute {

RunEndNoticeSwitch::RunEndNoticeSwitch(QPlainTextEdit &log, Prompter &prompter, QObject *parent)
    : QObject(parent)
    , m_log(log)
    , m_prompter(prompter)
    , m_action(new QAction(u"ダウンロードが終わったら通知する"_s, this))
{
    m_action->setCheckable(true);
    // On by default, which matches the "1" that load falls back to when the key is absent.
    m_action->setChecked(true);
    m_log.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_log, &QWidget::customContextMenuRequested, this, &RunEndNoticeSwitch::showMenu);
    // triggered fires only on the user's toggle, not on the setChecked in load, so loading never
    // writes the value back.
    connect(m_action, &QAction::triggered, this, &RunEndNoticeSwitch::store);
}

void RunEndNoticeSwitch::load(const QString &dataFolder)
{
    m_dataFolder = dataFolder;
    // Any stored value other than "0" turns the switch on, so "1" or "yes" both leave it checked.
    m_action->setChecked(Ini_Read(kIniNoticeSection, kIniNoticeRunEndKey, dataFolder, u"1"_s) != u"0"_s);
}

bool RunEndNoticeSwitch::isOn() const
{
    return m_action->isChecked();
}

void RunEndNoticeSwitch::showMenu(const QPoint &position)
{
    // The log's own entries (copy, select all) stay first.
    QMenu *menu = m_log.createStandardContextMenu(position);
    menu->addSeparator();
    menu->addAction(m_action);
    menu->exec(m_log.viewport()->mapToGlobal(position));
    // A new menu is built for each request and deleted after exec returns. The action survives
    // because the switch owns it.
    delete menu;
}

void RunEndNoticeSwitch::store(bool on)
{
    // The choice holds for this program run even when it cannot be kept.
    if (!Ini_Write(kIniNoticeSection, kIniNoticeRunEndKey, on ? u"1"_s : u"0"_s, m_dataFolder))
        m_prompter.prompt(Prompt{iniWriteFailureText(), productTitle(), PromptIcon::Critical, PromptButtons::Ok});
}

} // namespace narute
