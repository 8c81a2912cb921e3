#pragma once

#include "clioptions.h"

#include "base/searchconditions.h"
#include "refdata/referencedata.h"
#include "settings/networksettings.h"

#include <QString>

namespace narute {

struct CliConditions
{
    SearchConditions conditions;
    QString error; // a name that is not in the master data
};

// Turns the command line into the conditions the window would hold: the
// prefecture's municipalities and the middle category's minors in master
// file order, the named ones ticked.
CliConditions buildCliConditions(const CliOptions &options, const ReferenceData &data,
                                 const NetworkSettings &network);

} // namespace narute
