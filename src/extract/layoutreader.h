#pragma once

#include "blockscan.h"
#include "listingrecord.h"
#include "pagecontent.h"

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

// What one page layout does differently: where its blocks are, how an
// entry's values are cut out of a block, and where the page keeps its
// paging. The walk over the blocks, the group listings and the error trap
// are common to every layout (readpage.h).
class LayoutReader
{
public:
    virtual ~LayoutReader() = default;

    // The procedure name reported with a cut failure.
    virtual QString tag() const = 0;
    // Whether values are stored without line breaks and surrounding blanks.
    virtual bool cleaned() const = 0;

    // The next block starting at or after from; start is kNotFound if none.
    virtual BlockSpan nextBlock(QStringView page, qsizetype from) const = 0;

    // Cuts the values of one entry; they stay empty when the block has no
    // title. A cut that cannot be made throws CutError with its stage's
    // checkpoint.
    virtual void readEntry(const BlockScan &block, ListingValues &values) const = 0;

    // The next link of the page and, on a group page, its count.
    virtual void readPager(QStringView page, const QString &baseAddress, PageContent &content) const = 0;
};

} // namespace narute
