#pragma once

#include <QString>

#include <functional>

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

// One more button a box may offer beside its own, such as opening the
// folder of a file just saved. Pressing it closes the box like OK and then
// runs `trigger`.
struct PromptAction
{
    QString caption;
    std::function<void()> trigger;
};

// Shows message boxes. True means Yes or OK.
class Prompter
{
public:
    virtual ~Prompter() = default;
    virtual bool prompt(const Prompt &prompt) = 0;

    // The box with the extra button where the prompter can show one; the
    // others (the CLI, scripted tests) show the plain box.
    virtual bool promptWithAction(const Prompt &prompt, const PromptAction &action)
    {
        (void)action;
        return this->prompt(prompt);
    }
};

} // namespace narute
