#pragma once

#include "blockscan.h"
#include "listingrecord.h"

#include <QStringView>

// Steps of an entry that every layout takes the same way, with its own
// markers.
namespace narute::entry {

// The name between the title start (searched from `from`) and the title end
// after it. False when either marker is missing: the entry then has no
// values at all. The cursor moves to the title end.
bool readTitle(const BlockScan &block, qsizetype from, const text::Marker &titleStart, const text::Marker &titleEnd,
               ListingValues &values, qsizetype &cursor);

// The memo: the first paragraph from the cursor on; the cursor stays.
void readParagraph(const BlockScan &block, ListingValues &values, qsizetype cursor);

} // namespace narute::entry
