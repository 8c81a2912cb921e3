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

// Where an entry's address stands.
struct AddressMarkers
{
    text::Marker header;
    text::Marker postalMark;          // the postal code lies between this and the postal end
    text::Marker postalEnd;
    text::Marker startWithoutPostal;  // the address follows this when there is no postal code
};

// The postal code and the address after the address header. The address
// starts after the postal code, or after the start marker when the header
// has no postal mark after it; addressEnd(header, from, withPostal) gives
// where it ends, searched from the address's start (with a postal code) or
// from the start marker. The cursor moves to the header, then to the end.
template <typename AddressEnd>
void readAddress(const BlockScan &block, const AddressMarkers &m, AddressEnd addressEnd, ListingValues &values,
                 qsizetype &cursor)
{
    const qsizetype header = block.find(m.header, cursor);
    if (!BlockScan::found(header))
        return;
    cursor = header;
    qsizetype from = 0;
    qsizetype start = 0;
    const qsizetype postal = block.find(m.postalMark, header);
    if (BlockScan::found(postal)) {
        const qsizetype postalEnd = block.find(m.postalEnd, postal);
        if (!BlockScan::found(postalEnd))
            return;
        values.postalCode = block.between(postal, m.postalMark, postalEnd);
        start = from = postalEnd + m.postalEnd.size();
    } else {
        from = block.find(m.startWithoutPostal, header);
        if (!BlockScan::found(from))
            return;
        start = from + m.startWithoutPostal.size();
    }
    const qsizetype end = addressEnd(header, from, BlockScan::found(postal));
    if (!BlockScan::found(end))
        return;
    values.address = block.slice(start, end);
    cursor = end;
}

} // namespace narute::entry
