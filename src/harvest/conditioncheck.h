#pragma once

#include "base/prompt.h"
#include "base/searchconditions.h"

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

// The question asked before a download starts; its title names the
// communication mode (netModeWord).
Prompt confirmationPrompt(NetMode netMode);

// The trimmed search value passed to the export: keyword, name, or the
// middle category.
QString conditionText(const SearchConditions &conditions);

// The number of category passes (checked minors, or 1).
int categoryCount(const SearchConditions &conditions);

} // namespace narute
