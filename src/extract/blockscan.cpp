/*
 * Wraps one entry block with marker searches and cuts that throw CutError rather than return a
 * broken result. find refuses a negative start, so a kNotFound from an earlier search cannot
 * restart the scan from the wrong place. slice throws when text::cut rejects the range.
 */
#include "blockscan.h"

#include <string>

namespace narute {

qsizetype BlockScan::find(const text::Marker &marker, qsizetype from) const
{
    if (from < 0)
        throw CutError("search from a position that was not found");
    return text::find(m_text, marker, from);
}

bool BlockScan::contains(const text::Marker &marker) const
{
    return found(text::findExact(m_text, marker));
}

qsizetype BlockScan::lastEndingBefore(const text::Marker &marker, qsizetype pos) const
{
    return text::findLastEndingAtOrBefore(m_text, marker.text(), pos - 1);
}

QString BlockScan::between(qsizetype markerPos, const text::Marker &marker, qsizetype end) const
{
    // The cut starts after the marker itself: markerPos 10, marker "<td>" (size 4) and end 20 give
    // slice(14, 20), six characters.
    return slice(markerPos + marker.size(), end);
}

QString BlockScan::slice(qsizetype start, qsizetype end) const
{
    const auto cut = text::cut(m_text, start, end);
    if (!cut)
        throw CutError("invalid cut: " + std::to_string(start) + ".." + std::to_string(end));
    return cut->toString();
}

} // namespace narute
