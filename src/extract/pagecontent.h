#pragma once

#include "listingrecord.h"

#include <QList>
#include <QString>

#include <optional>

namespace narute {

// One entry block of a page.
struct PageEntry
{
    // What the block gave for the Listing record; all empty when its title
    // markers are missing, and for a group listing.
    ListingValues values;
    // The first page of a group listing ("複数掲載あり"), base address in
    // front and "&amp;" separators plain; empty for an ordinary entry.
    QString groupUrl;

    bool isGroup() const { return !groupUrl.isEmpty(); }

    bool operator==(const PageEntry &) const = default;
};

// A block the reader could not cut.
struct CutFailure
{
    QString tag;         // the reader's procedure name, as the error report names it
    QString description;
    QString checkpoint;  // the stage of the entry where the cut failed

    bool operator==(const CutFailure &) const = default;
};

// What one page holds, as a reader returns it.
struct PageContent
{
    QList<PageEntry> entries;   // every entry block, in page order
    // Values of this layout are stored without line breaks and surrounding
    // blanks (layouts B and C); the duplicate keys use them as cut.
    bool cleaned = false;
    // The number of listings a group page announces: 0 when it shows none or
    // the page is a result page, nullopt when the text is not a number.
    std::optional<qint32> groupCount = 0;
    QString nextLink;           // the next page of the same paging; empty on the last page
    // Set when a block could not be cut: the page then gives nothing else.
    std::optional<CutFailure> failure;
};

} // namespace narute
