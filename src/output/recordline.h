#pragma once

#include "base/columnset.h"
#include "extract/listingrecord.h"

#include <QString>
#include <QStringList>

#include <optional>

// A record as one line of the CSV, in the positions and with the quoting the
// user's column set chooses, and the header and sample lines shown with it.
namespace narute {

// The caption of every record field (Col_Caption): "会社名" ... "経度".
const QStringList &Col_Caption();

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
