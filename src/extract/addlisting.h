#pragma once

#include "listingrecord.h"

#include <QString>

namespace narute {

class RunContext;

// The acceptance step every parser ends an entry with: the fax and mail
// filters, the record, the duplicate rule and the CSV line. `cleaned` strips
// line breaks and surrounding blanks from the stored fields (layouts B and C);
// the duplicate key always uses the values as cut. An emitted entry appends
// its line to rowText and advances counter.
void Add_Listing(RunContext &context, const ListingValues &values, const QString &prefecture,
                 const QString &city, bool cleaned, QString &rowText, int &counter);

} // namespace narute
