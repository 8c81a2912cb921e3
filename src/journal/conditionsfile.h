#pragma once

#include "base/searchconditions.h"

#include <QString>

#include <optional>

namespace narute {

// A run's conditions kept in a file of their own, to run them again later
// (by hand or from a timer): {"version":1,"conditions":{...}} with the
// conditions as the run journal holds them.
inline constexpr int kConditionsFileVersion = 1;
// A conditions file is a few kilobytes; anything near this is not one.
inline constexpr qint64 kConditionsFileMaxBytes = 1024 * 1024;

struct ConditionsFileRead
{
    std::optional<SearchConditions> conditions;
    QString error; // names the file and the reason; empty when read
};

// Refuses a file of a newer version and fields this program does not know
// (at the top and inside the conditions): what it would leave out is a
// condition the user set.
ConditionsFileRead readConditionsFile(const QString &path);

// Replaces the file whole; returns the message naming the file and the
// reason, empty when written.
QString writeConditionsFile(const QString &path, const SearchConditions &conditions);

} // namespace narute
