#pragma once

#include "layoutreader.h"

namespace narute {

// Reads every entry block of a page through the acceptance step and returns
// the CSV lines. A trapped cut error is reported, sets the run's error flag
// and yields empty text with the counter untouched.
QString scanPage(const LayoutReader &layout, RunContext &context, QStringView page, int &counter,
                 const QString &prefecture, const QString &city, const QString &searchWord);

} // namespace narute
