/*
 * Sets up the twelve output positions in field order and exchanges two positions whole.
 */
#include "columnset.h"

#include <cstddef>
#include <utility>

namespace narute {

ColumnSet::ColumnSet()
{
    for (int p = 0; p < kColumnPositions; ++p)
        positions[static_cast<std::size_t>(p)] = ColumnPosition{p, true};
}

void ColumnSet::swap(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= kColumnPositions || to >= kColumnPositions)
        return;
    // Field and output switch move together, so each field stays at exactly one position.
    std::swap(positions[static_cast<std::size_t>(from)], positions[static_cast<std::size_t>(to)]);
}

} // namespace narute
