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
    QStringView text;
    LineKind kind;
};

// The markers of an entry's phone, home page and mail rows, which every
// layout reads the same way.
struct ContactMarkers
{
    QStringView phoneMarkLink;  // the link that carries the line type marks
    QStringView phoneHeader;
    QStringView phoneEnd;       // where the number ends
    QStringView plainNumberStart; // last of these before the end starts an unmarked number
    QStringView urlHeader;
    QStringView mailHeader;
    QStringView valueStart;     // the URL and mail values lie between these two
    QStringView valueEnd;
    std::array<LineMark, 5> marks;
};

// Reads the line type, the number, the home page and the mail of an entry
// from position q on (the mail link anywhere in the block), moving q past
// what it reads and the checkpoint through "9" to "12".
void readContactRows(const BlockScan &block, const ContactMarkers &markers, ListingValues &values,
                     qsizetype &q, QString &checkpoint);

} // namespace narute
