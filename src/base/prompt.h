#pragma once

#include <QString>

namespace narute {

enum class PromptIcon { None, Critical, Question, Information, Exclamation };
enum class PromptButtons { Ok, YesNo, OkCancel };

// One message box: its text, title, icon and buttons, exactly as the user
// sees it. The window shows it with QMessageBox, the CLI prints it, tests
// answer it from a script.
struct Prompt
{
    QString text;
    QString title;
    PromptIcon icon = PromptIcon::None;
    PromptButtons buttons = PromptButtons::Ok;

    bool operator==(const Prompt &) const = default;
};

// Shows message boxes. True means Yes or OK.
class Prompter
{
public:
    virtual ~Prompter() = default;
    virtual bool prompt(const Prompt &prompt) = 0;
};

} // namespace narute
