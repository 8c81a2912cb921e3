#pragma once

#include "base/prompt.h"

#include <QPointer>
#include <QWidget>

namespace narute {

// Shows each prompt as a modal QMessageBox over the parent window, with the
// prompt's text, title, icon and buttons, and the extra button of an action.
class MessageBoxPrompter final : public Prompter
{
public:
    explicit MessageBoxPrompter(QWidget *parent = nullptr);

    bool prompt(const Prompt &prompt) override;
    bool promptWithAction(const Prompt &prompt, const PromptAction &action) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace narute
