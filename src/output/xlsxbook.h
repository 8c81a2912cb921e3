#pragma once

#include "exportcontent.h"
#include "io/filewriteresult.h"

#include <QString>

namespace narute {

// Writes the records as an Excel workbook: one sheet, the chosen columns in
// the chosen order, the captions as a bold, frozen header row with an
// autofilter when chosen. Every cell is a text cell, so phone numbers and
// postal codes keep their leading zeros and nothing turns into a date or a
// formula; a value loses its "<br />" and line breaks as in the CSV line,
// but keeps its commas. The book is written under a temporary name in the
// target's folder and takes the target's name only when complete: a failed
// write leaves an existing file as it was. With replace false an existing
// file is never replaced (the write fails instead).
// The sheet is named after content.title as workbookSheetName makes it.
FileWriteResult writeXlsxFile(const QString &path, const ExportContent &content, bool replace);

// A name a spreadsheet accepts for a sheet: "[", "]", ":", "*", "?", "/"
// and "\" become "_", control characters and apostrophes at either end are
// dropped, and the name is cut to 31 characters; "Sheet1" when nothing is
// left.
QString workbookSheetName(const QString &title);

} // namespace narute
