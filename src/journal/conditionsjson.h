#pragma once

#include "base/searchconditions.h"

#include <QJsonObject>

#include <optional>

namespace narute {

// The search conditions as a JSON object and back: every field, so a run
// can be continued with exactly the conditions it started with. The network
// mode is stored by its letter; an object that is not a complete set of
// conditions reads back as nothing.
QJsonObject conditionsToJson(const SearchConditions &conditions);
std::optional<SearchConditions> conditionsFromJson(const QJsonObject &object);

} // namespace narute
