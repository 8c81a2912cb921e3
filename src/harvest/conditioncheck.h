#pragma once

#include "prompt.h"
#include "searchconditions.h"

#include <optional>

namespace narute {

// The control that takes the focus after a refused download.
enum class ConditionFocus { FirstColumnSwitch, Keyword, CompanyName, MinorList, CityList };

struct ConditionError
{
    Prompt prompt;
    ConditionFocus focus;
};

// The checks made when Download is pressed, in their order; the first that
// fails is returned with its message.
std::optional<ConditionError> checkConditions(const SearchConditions &conditions);

// "モードＡ" / "モードＢ" / "モードＣ" for a communication mode.
QString modeWord(int netMode);

// The question asked before a download starts.
Prompt confirmationPrompt(int netMode);

// The trimmed search value passed to the export: keyword, name, or the
// middle category.
QString conditionText(const SearchConditions &conditions);

// The number of category passes (checked minors, or 1).
int categoryCount(const SearchConditions &conditions);

} // namespace narute
