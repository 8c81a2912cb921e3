#pragma once

#include "base/prompt.h"

namespace narute {

// A prompter that passes every box on to another one, which may be replaced
// at any time; the window hands this to the parts it creates early.
class PrompterSlot final : public Prompter
{
public:
    explicit PrompterSlot(Prompter *target = nullptr) : m_target(target) {}

    void setTarget(Prompter *target) { m_target = target; }
    Prompter *target() const { return m_target; }

    bool prompt(const Prompt &prompt) override { return m_target && m_target->prompt(prompt); }
    bool promptWithAction(const Prompt &prompt, const PromptAction &action) override
    {
        return m_target && m_target->promptWithAction(prompt, action);
    }

private:
    Prompter *m_target;
};

} // namespace narute
