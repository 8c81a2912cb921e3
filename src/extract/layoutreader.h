#pragma once

#include "blockscan.h"
#include "listingrecord.h"
#include "runcontext.h"

#include <QString>
#include <QStringView>

namespace narute {

// Where one entry block lies in a page. end is the position of the marker
// that ends the block (kNotFound: the block runs to the end of the page and
// is the last one).
struct BlockSpan
{
    qsizetype start = text::kNotFound;
    qsizetype end = text::kNotFound;
};

// What one result-page layout does differently: where its blocks are and
// how an entry's values are cut out of a block. The scan around it (the
// progress, group listings, stop checks, the acceptance step and the error
// trap) is common to every layout.
class LayoutReader
{
public:
    virtual ~LayoutReader() = default;

    // The procedure name reported with a trapped error.
    virtual QString tag() const = 0;
    // Whether values are stored without line breaks and surrounding blanks.
    virtual bool cleaned() const = 0;
    // Which walker reads the pages of a group listing.
    virtual GroupWalk groupWalk() const = 0;

    // The next block starting at or after from; start is kNotFound if none.
    virtual BlockSpan nextBlock(QStringView page, qsizetype from) const = 0;

    // Cuts the values of one entry, advancing the checkpoint through "6" to
    // "12". False when the block has no title: its values stay empty.
    virtual bool readEntry(const BlockScan &block, ListingValues &values, QString &checkpoint) const = 0;
};

} // namespace narute
