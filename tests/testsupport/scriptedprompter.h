#pragma once

// A prompter for widget tests: records every message box and answers from a
// script (true, i.e. Yes/OK, once the script runs out), so no test ever
// blocks on a modal box.

#include "base/prompt.h"

#include <QList>

namespace narute::testing {

class ScriptedPrompter final : public Prompter
{
public:
    QList<Prompt> shown;
    QList<bool> answers;

    bool prompt(const Prompt &prompt) override
    {
        shown << prompt;
        return answers.isEmpty() ? true : answers.takeFirst();
    }
};

} // namespace narute::testing
