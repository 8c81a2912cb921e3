#pragma once

#include "blockscan.h"
#include "linetype.h"
#include "listingrecord.h"

#include <QString>
#include <QStringView>

#include <array>

namespace narute {

// A text whose presence in the block marks a phone line kind.
struct LineMark
{
    text::Marker text;
    LineKind kind;
};

// The markers of an entry's phone, home page and mail rows, which every
// layout reads the same way.
struct ContactMarkers
{
    text::Marker phoneMarkLink;    // the link that carries the line type marks
    text::Marker phoneHeader;
    text::Marker phoneEnd;         // where the number ends
    text::Marker plainNumberStart; // last of these before the end starts an unmarked number
    text::Marker urlHeader;
    text::Marker mailHeader;
    text::Marker valueStart;       // the URL and mail values lie between these two
    text::Marker valueEnd;
    std::array<LineMark, 5> marks;
};

// Reads the line type, the number, the home page and the mail of an entry
// from the cursor on (the mail link anywhere in the block), moving the
// cursor past what it reads.
void readContactRows(const BlockScan &block, const ContactMarkers &markers, ListingValues &values,
                     qsizetype &cursor);

} // namespace narute
