#pragma once

#include <array>

namespace narute {

inline constexpr int kColumnPositions = 12;

// One output position: the field it shows (its button's Tag) and whether it
// is exported (its "出力" switch).
struct ColumnPosition
{
    int field = 0;
    bool output = true;

    bool operator==(const ColumnPosition &) const = default;
};

// The twelve output positions, left to right, and the quoting option.
class ColumnSet
{
public:
    // Position p shows field p, every position exported, no quoting.
    ColumnSet();

    std::array<ColumnPosition, kColumnPositions> positions;
    bool quote = false; // 出力データをダブルクォーテーションで囲む

    // Exchanges two positions (field and switch together), as a drop of one
    // column button onto another does. Same position or out of range: no-op.
    void swap(int from, int to);

    bool operator==(const ColumnSet &) const = default;
};

} // namespace narute
