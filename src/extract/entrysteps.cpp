/*
 * Implements the title and memo steps that the layout readers share, cutting the text between
 * markers found in the block.
 */
#include "entrysteps.h"

#include "fieldcleanup.h"

namespace narute::entry {
namespace {

constexpr text::Marker kParagraph{u"<p>"};
constexpr text::Marker kParagraphEnd{u"</p>"};

} // namespace

bool readTitle(const BlockScan &block, qsizetype from, const text::Marker &titleStart, const text::Marker &titleEnd,
               ListingValues &values, qsizetype &cursor)
{
    const qsizetype start = block.find(titleStart, from);
    if (!BlockScan::found(start))
        return false;
    // The end is searched from the start, so a title end that stands before the start does not
    // count.
    const qsizetype end = block.find(titleEnd, start);
    // A failure leaves both values and cursor as they were.
    if (!BlockScan::found(end))
        return false;
    values.name = block.between(start, titleStart, end);
    cursor = end;
    return true;
}

// The cursor is taken by value, so later steps go on from the title or image end, not from the
// paragraph.
void readParagraph(const BlockScan &block, ListingValues &values, qsizetype cursor)
{
    const qsizetype paragraph = block.find(kParagraph, cursor);
    if (!BlockScan::found(paragraph))
        return;
    const qsizetype paragraphEnd = block.find(kParagraphEnd, cursor);
    if (BlockScan::found(paragraphEnd))
        values.memo = cleanup::memo(block.between(paragraph, kParagraph, paragraphEnd));
}

} // namespace narute::entry
