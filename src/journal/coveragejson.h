#pragma once

#include "base/areacoverage.h"

#include <QJsonObject>
#include <QJsonValue>

#include <optional>

namespace narute {

// An area's coverage record as the journal's area line holds it.
QJsonObject coverageToJson(const AreaCoverage &coverage);
// The record of a journal line; nullopt when the line has none or one that
// does not read as such.
std::optional<AreaCoverage> coverageOf(const QJsonValue &value);

} // namespace narute
