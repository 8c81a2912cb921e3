#pragma once

#include "extract/listingrecord.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace narute {

inline constexpr int kColumnPositions = 12;

// The caption of every record field (Col_Caption): "会社名" ... "経度".
const QStringList &Col_Caption();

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

// One CSV line for the record, ending in CR LF; empty when no position is
// exported. A comma inside a value becomes "，", "<br />" and line breaks are
// removed, and with quoting a double quote inside a value is doubled. A value
// that then starts with "=", "+", "-", "@" or a tab gets a leading "'" (a
// spreadsheet would run it as a formula); without quoting, a value that
// starts with a double quote has its double quotes written as "＂". Fails
// (nullopt) when a position names no field.
std::optional<QString> Set_Col_Data(const ColumnSet &columns, const RecData &record);

// The record that holds the captions, for the header line.
RecData captionRecord();

// The record of the live sample line.
RecData sampleRecord();

// The header line followed by one sample line, as the sample box shows them.
QString View_Col_Sample(const ColumnSet &columns, bool withTitle);

} // namespace narute
