#pragma once

#include "cp932csv.h"
#include "exportcontent.h"
#include "exportformat.h"
#include "io/filewriteresult.h"

#include <QString>

#include <functional>

namespace narute {

struct ExportWriteResult
{
    FileWriteResult file;
    Cp932Loss loss; // filled by the code page 932 CSV only
    // The first records that the file held already from an earlier save of
    // the same run, and that were not written again.
    qint32 held = 0;
    // Nothing was written: the file changed since part of these records was
    // saved to it, so what it holds cannot be known.
    bool changedSinceSaved = false;
};

// How an export reaches its file; writeExport when none is given.
using ExportWriter = std::function<ExportWriteResult(const QString &path, ExportFormat format,
                                                     const ExportContent &content, bool replaceWorkbook)>;

// Writes the records in the format: the CSVs are added to the end of an
// existing file (see appendBytesToFile), the workbook replaces one only
// when replaceWorkbook is true (see writeXlsxFile).
ExportWriteResult writeExport(const QString &path, ExportFormat format, const ExportContent &content,
                              bool replaceWorkbook);

} // namespace narute
